// The driver's reading of script lines: any bytes give, line by line, a line of bounded
// length or one refused as too long, and each line nothing, a command whose arguments are in
// range, or one line that says why not.
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/command.h"
#include "app/script_lines.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    app::ScriptLines lines(script);
    for (std::string line;;) {
        const auto read = lines.next(line);
        if (read == app::ScriptLines::Read::End) break;
        FUZZ_CHECK(line.size() <= app::ScriptLines::kLongestLine);
        if (read == app::ScriptLines::Read::TooLong) continue;
        app::Command command;
        std::string error;
        switch (app::readCommand(line, command, error)) {
            case app::LineKind::Nothing: break;
            case app::LineKind::Mistake:
                FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos && error.size() < 400);
                break;
            case app::LineKind::Command:
                FUZZ_CHECK(std::isfinite(command.at.x) && std::isfinite(command.at.y) && std::isfinite(command.notches));
                FUZZ_CHECK(command.count >= 0 && command.count <= app::kMostTicksAtOnce);
                FUZZ_CHECK(command.kind != app::Command::Kind::Key || !command.key.name.empty());
                break;
        }
    }
    return 0;
}
