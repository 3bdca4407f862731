// Command-line options shared by the lesson and the viewer.
#pragma once

#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;                  // no window, no audio device
    std::optional<std::string> driveFile;   // driver commands; "-" for standard input
    std::optional<std::string> systemName;  // the operating system's name to report
    unsigned long seed = 0;                 // seed of the random choices
    int fps = 24;                           // display frames a second
};

// Reads the options; on a mistake returns nothing and says what is wrong in `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

}  // namespace app
