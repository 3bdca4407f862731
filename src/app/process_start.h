// What a program's main does first on each system: its arguments in UTF-8, and its standard
// streams made to carry bytes as they are (process_start.cpp, process_start_windows.cpp).
#pragma once

#include <string>
#include <vector>

namespace app {

class ProcessStart {
public:
    ProcessStart(int argc, char** argv);
    ProcessStart(const ProcessStart&) = delete;
    ProcessStart& operator=(const ProcessStart&) = delete;

    int argc() const { return static_cast<int>(values_.size()) - 1; }
    // argv[argc] is null, as main's is.
    char** argv() { return values_.data(); }

private:
    std::vector<std::string> arguments_;
    std::vector<char*> values_;
};

}  // namespace app
