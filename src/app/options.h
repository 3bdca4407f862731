// Command-line options shared by the lesson and the viewer.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;                  // no window, no audio device
    std::optional<std::string> driveFile;   // driver commands; "-" for standard input
    std::optional<std::string> systemName;  // the operating system's name to report
    unsigned long seed = 0;                 // seed of the random choices
    int fps = 24;                           // display frames a second
    bool help = false;                      // print the usage and end
    bool version = false;                   // print the name and version and end
};

// Reads the options; on a mistake returns nothing and says what is wrong in `error`.
// `--help` or `--version` ends the reading: what follows them is not looked at.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);

// A name that --help explains: an option or an environment variable.
struct HelpEntry {
    const char* name;
    const char* description;
};

// What `--help` and `--version` tell of a program.
struct About {
    const char* command;                // the name the program is installed under
    const char* summary;                // what it is, in a sentence or two
    std::vector<HelpEntry> environment; // the environment variables it reads
};

// Answers `--help`, `--version` and a mistake of use, on standard output or standard error:
// the exit status then, or nothing when the program is to run. Looks at nothing but the
// command line, so it can come before anything that might fail.
std::optional<int> answerCommandLine(int argc, char** argv, const About& about);

}  // namespace app
