// What the driver makes of a script's bytes before any command runs: its lines, read with
// bounded memory, and input quoted back in an error line as one line of well-formed text.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/echo.h"
#include "app/script_lines.h"

namespace {

using app::ScriptLines;

std::vector<std::string> readAll(const std::string& script) {
    std::istringstream in(script);
    ScriptLines lines(in);
    std::vector<std::string> out;
    for (std::string line;;) {
        const auto read = lines.next(line);
        if (read == ScriptLines::Read::End) break;
        out.push_back(read == ScriptLines::Read::TooLong ? "<too long>" : line);
        EXPECT_EQ(lines.number(), static_cast<int>(out.size()));
    }
    return out;
}

TEST(ScriptLines, DropTheByteOrderMarkAtTheStartAndPassOverLongLines) {
    const std::string longest(ScriptLines::kLongestLine, 'a');
    const std::string bom = "\xef\xbb\xbf";
    const struct {
        const char* what;
        std::string script;
        std::vector<std::string> lines;
    } cases[] = {
        {"plain", "tick\n\ndump", {"tick", "", "dump"}},
        {"a mark at the start", bom + "tick 2\n", {"tick 2"}},
        {"a mark further on is the line's own", "tick\n" + bom + "dump\n", {"tick", bom + "dump"}},
        {"the longest line, with and without a line feed", longest + "\n" + longest, {longest, longest}},
        {"one byte too long", "tick\n" + longest + "a\ndump\n", {"tick", "<too long>", "dump"}},
        {"ten million slashes at the end", "click " + std::string(10'000'000, '/'), {"<too long>"}},
        {"a nul byte", std::string("ti\0ck\n", 6), {std::string("ti\0ck", 5)}},
    };
    for (const auto& c : cases) EXPECT_EQ(readAll(c.script), c.lines) << c.what;
}

TEST(Echo, EscapesControlsAndBytesOfNoCharacterAndNeverCutsACharacter) {
    const std::string arabic = "\xd8\xb5";  // ص, two bytes
    const struct {
        const char* what;
        std::string input;
        std::string shown;
    } cases[] = {
        {"text", "q1a " + arabic, "q1a " + arabic},
        {"ASCII controls", "\x1b[31m\x7f", "\\x1b[31m\\x7f"},
        {"a C1 control", "a\xc2\x85z", "a\\u0085z"},
        {"a stray continuation byte", "a\x80z", "a\\x80z"},
        {"a byte that starts nothing", "\xff\xfe", "\\xff\\xfe"},
        {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"a character cut short", "\xd8", "\\xd8"},
        {"a character cut short before text", "\xe2\x82z", "\\xe2\\x82z"},
        {"the longest echo", std::string(80, 'q'), std::string(80, 'q')},
        {"a cut between characters", std::string(79, 'q') + arabic + "z", std::string(79, 'q') + "…"},
    };
    for (const auto& c : cases) EXPECT_EQ(app::echoed(c.input), c.shown) << c.what;
}

}  // namespace
