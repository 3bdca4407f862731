#include "app/options.h"

#include <charconv>
#include <cstdio>
#include <span>
#include <string_view>

#include "app/echo.h"

namespace app {

namespace {

template <class T>
bool parseNumber(std::string_view text, T& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

// Each option as --help shows it: the option with its value, then its description.
const HelpEntry kOptionHelp[] = {
    {"--headless", "run without a window and without the audio device: frames are drawn offscreen and "
                   "sounds recorded instead of played; needs --drive"},
    {"--drive FILE", "work the program by the driver commands in FILE, one a line ('-' reads them from "
                     "standard input), on a virtual clock; the program ends after the last command, with "
                     "status 0 if every command succeeded and 1 otherwise"},
    {"--system-name TEXT", "the operating system's name that the program reports to itself (by default "
                           "the real one)"},
    {"--seed N", "seed of the random choices, such as the random page-turn effect (by default 0)"},
    {"--fps N", "display frames a second, from 1 to 240 (by default 24)"},
    {"--help", "print this help and end"},
    {"--version", "print the program's name and version and end"},
};

constexpr int kHelpWidth = 79;
constexpr int kDescriptionColumn = 23;

// `text` from `column` on, broken between words into lines of at most kHelpWidth columns
// (a word longer than a line stands alone), each further line starting at `column` too.
void printWrapped(std::string_view text, int column) {
    int at = column;
    bool lineStart = true;
    while (!text.empty()) {
        const std::size_t end = text.find(' ');
        const std::string_view word = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!lineStart && at + 1 + int(word.size()) > kHelpWidth) {
            std::printf("\n%*s", column, "");
            at = column;
            lineStart = true;
        }
        std::printf("%s%.*s", lineStart ? "" : " ", int(word.size()), word.data());
        at += int(word.size()) + (lineStart ? 0 : 1);
        lineStart = false;
    }
    std::printf("\n");
}

// Each name, then its description from a column of its own; a name too long for its place
// has the description start on the next line.
void printEntries(std::span<const HelpEntry> entries) {
    for (const HelpEntry& e : entries) {
        const int width = kDescriptionColumn - 3;
        if (int(std::string_view(e.name).size()) > width)
            std::printf("  %s\n%*s", e.name, kDescriptionColumn, "");
        else
            std::printf("  %-*s ", width, e.name);
        printWrapped(e.description, kDescriptionColumn);
    }
}

void printHelp(const char* program, const About& about) {
    std::printf("usage: %s [OPTION]...\n", program);
    printWrapped(about.summary, 0);
    std::printf("\nOptions:\n");
    printEntries(kOptionHelp);
    if (!about.environment.empty()) {
        std::printf("\nEnvironment:\n");
        printEntries(about.environment);
    }
    std::printf("\n");
    printWrapped("In the window, F11 toggles full screen and Escape leaves it.", 0);
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesValue = arg == "--drive" || arg == "--system-name" || arg == "--seed" || arg == "--fps";
        if (takesValue && i + 1 == argc) {
            error = "option " + std::string(arg) + " needs a value";
            return std::nullopt;
        }
        if (arg == "--help") {
            options.help = true;
            return options;
        } else if (arg == "--version") {
            options.version = true;
            return options;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--drive") {
            options.driveFile = argv[++i];
        } else if (arg == "--system-name") {
            options.systemName = argv[++i];
        } else if (arg == "--seed") {
            if (!parseNumber(argv[++i], options.seed)) {
                error = "--seed takes a whole number";
                return std::nullopt;
            }
        } else if (arg == "--fps") {
            if (!parseNumber(argv[++i], options.fps) || options.fps < 1 || options.fps > 240) {
                error = "--fps takes a whole number from 1 to 240";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + echoed(arg);
            return std::nullopt;
        }
    }
    // Without a window only driver commands can work the program.
    if (options.headless && !options.driveFile) {
        error = "--headless needs --drive";
        return std::nullopt;
    }
    return options;
}

std::optional<int> answerCommandLine(int argc, char** argv, const About& about) {
    std::string error;
    const auto options = parseOptions(argc, argv, error);
    const char* program = argc > 0 ? argv[0] : about.command;
    if (!options) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for the options.\n", program, error.c_str(), program);
        return 2;
    }
    if (options->help) {
        printHelp(program, about);
        return 0;
    }
    if (options->version) {
        std::printf("%s %s\n", about.command, LESSON_VERSION);
        return 0;
    }
    return std::nullopt;
}

}  // namespace app
