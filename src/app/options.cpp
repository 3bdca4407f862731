/*
 * Walks the arguments once, filling an Options that starts from its defaults, and stops at the
 * first mistake with a message in `error`. An option given twice keeps its last value. Rules that
 * span several options are checked after the walk, so the order of the arguments does not matter.
 */
#include "app/options.h"

#include <charconv>
#include <string_view>

#include "app/echo.h"

namespace app {

namespace {
template <class T>
bool parseNumber(std::string_view text, T& out) {
    // The whole text must be used up: "24x" stops at the x and fails, as do an empty text and a
    // number too large for T.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}
}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option that lacks its value matches no branch below and ends in the last one, whose
        // message covers both mistakes.
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--drive" && hasValue) {
            options.driveFile = argv[++i];
        } else if (arg == "--system-name" && hasValue) {
            options.systemName = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            if (!parseNumber(argv[++i], options.seed)) {
                error = "--seed takes a whole number";
                return std::nullopt;
            }
        } else if (arg == "--fps" && hasValue) {
            // The range is tested only after a successful parse: "300" parses but is refused.
            if (!parseNumber(argv[++i], options.fps) || options.fps < 1 || options.fps > 240) {
                error = "--fps takes a whole number from 1 to 240";
                return std::nullopt;
            }
        } else {
            error = "unknown option or missing value: " + echoed(arg);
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

}  // namespace app
