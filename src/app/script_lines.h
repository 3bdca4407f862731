// The lines of a driver script, read one at a time with bounded memory: a UTF-8 byte-order
// mark that starts the script is no part of its first line, and a line longer than
// kLongestLine bytes is passed over to its end without being kept.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace app {

class ScriptLines {
public:
    // Room for any command with a file name as long as the system allows, many times over.
    static constexpr std::size_t kLongestLine = 8192;

    explicit ScriptLines(std::istream& in) : in_(in) {}

    enum class Read { Line, TooLong, End };
    // The next line, without its line feed, into `line`; TooLong for a line over the
    // limit, which leaves `line` empty; End once the script has no more, or cannot be read.
    Read next(std::string& line);
    // The number of the line last read, from 1.
    int number() const { return number_; }
    // Whether the script could not be read on.
    bool bad() const { return in_.bad(); }

private:
    std::istream& in_;
    int number_ = 0;
};

}  // namespace app
