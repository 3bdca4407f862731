// The lesson worked through its driver, as tests and scripts work it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "run_program.h"

namespace {

using nlohmann::json;

// The script has no tick before the dump, so these are the values before the first frame passes.
// Later tests rely on some of them, such as full screen being on at the start.
TEST(Driver, TheDumpDescribesTheStartingState) {
    const auto run = runProgram("lesson", "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto docs = run.dumps();
    ASSERT_EQ(docs.size(), 1u);
    const json& d = docs[0];
    EXPECT_EQ(d["tick"], 0);
    EXPECT_EQ(d["fullScreen"], true);
    EXPECT_EQ(d["cursor"], "auto");
    EXPECT_TRUE(d["exit"].is_null());
    EXPECT_TRUE(d["sounds"].is_array());
    EXPECT_TRUE(d["trace"].is_array());
    const json& root = d["root"];
    EXPECT_EQ(root["name"], "root");
    EXPECT_EQ(root["class"], "MainScreen");
    EXPECT_EQ(root["type"], "clip");
    EXPECT_EQ(root["frame"], 1);
    EXPECT_EQ(root["totalFrames"], 41);
    EXPECT_EQ(root["label"], "rr");
    EXPECT_EQ(root["playing"], false);
    EXPECT_EQ(root["bounds"], json::array({0, 0, 1024, 768}));
    const json* menu = find(root, "button_1");
    // find gives a pointer into the dump, null when nothing matches, so the test must stop here
    // before it is dereferenced.
    ASSERT_TRUE(menu);
    EXPECT_EQ((*menu)["type"], "button");
    EXPECT_EQ((*menu)["class"], "Symbol6_10");
    EXPECT_EQ((*menu)["state"], "up");
    // Only the presence of these fields is checked; their values may change with the layout.
    for (const char* field : {"x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible", "bounds", "children"})
        EXPECT_TRUE(menu->contains(field)) << field;
}

// Each case starts a fresh program, so no case depends on where another one ended. The fourth goes
// to the textbook from inside another section, and the last comes back from it to frame 1.
TEST(Driver, ReachesEverySectionAndTheTextbookLoadsTheViewer) {
    struct Case { std::string script; int frame; std::string label; };
    const Case cases[] = {
        {"click button_1\ntick 2\n", 3, "rr1"},
        {"click button_2\ntick 2\n", 5, "rr2"},
        {"click button_3\ntick 2\n", 7, "rr3"},
        {"click button_1\ntick 2\nclick button_4\ntick 2\n", 41, "rr4"},
        {"click button_4\ntick 2\nclick ret\n", 1, "rr"},
    };
    for (const Case& c : cases) {
        const auto run = runProgram("lesson", c.script + "dump\n");
        ASSERT_EQ(run.status, 0) << c.script << run.err;
        const json root = run.dumps().at(0)["root"];
        EXPECT_EQ(root["frame"], c.frame) << c.script;
        EXPECT_EQ(root["label"], c.label) << c.script;
    }
    // A separate run looks inside the textbook section, since the cases above check only the frame
    // and its label. The documents stay in a variable because loader points into them.
    const auto docs = runProgram("lesson", "click button_4\nloads\ntick\ndump\n").dumps();
    const json* loader = find(docs.at(0)["root"], "mbk");
    ASSERT_TRUE(loader);
    // The search narrows in two steps, first to mbk and then to the Loader inside it, so a Loader
    // elsewhere in the tree could not satisfy the checks.
    loader = find(*loader, "Loader");
    ASSERT_TRUE(loader);
    EXPECT_EQ((*loader)["source"], "book_u3_l2");
    EXPECT_EQ((*loader)["loaded"], true);
    EXPECT_EQ((*loader)["scaleX"], 0.5);
    EXPECT_EQ((*loader)["children"].at(0)["class"], "StartupWrapper");
    EXPECT_TRUE(find(*loader, "ViewerScreen")) << "the wrapper went on to the viewer screen";
}

TEST(Driver, ExitEndsTheRunWithTheWaySelectedByTheSystemName) {
    struct Case { const char* system; const char* said; };
    // The inner quotes are for the shell, which would otherwise split the name at its space. The
    // whole output is compared, so a dump printed after the exit would fail the test.
    for (const Case c : {Case{"'Windows 10'", "exit: quit\n"}, Case{"Linux", "exit: exit 0\n"}}) {
        const auto run = runProgram("lesson", "click ext\ndump\n", std::string("--system-name ") + c.system);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.said) << "nothing runs after the exit";
    }
}

// The error lines of a run, by the line number they name.
std::map<int, std::vector<std::string>> errorLines(const std::string& err) {
    // Lines without the prefix are left out. The number is read from offset 7, the length of
    // "error: ", and atoi stops at the colon: "error: 12: ..." is filed under 12. A message with
    // no number lands under 0. Each entry holds a list, so that two errors for one line can be
    // told from one.
    std::map<int, std::vector<std::string>> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("error: ", 0) == 0) lines[std::atoi(line.c_str() + 7)].push_back(line);
    return lines;
}

TEST(Driver, EachBadLineGivesOneErrorLineAndTheRunGoesOn) {
    // Comments, blank lines of any white space, and a command spaced by form feeds and a
    // vertical tab, which runs.
    const std::string fine = "# a comment\n\n  \t\n\f\n\v\r\n\f\vtick\f2\n";
    // "tick 1e3" is whole by value and is refused for its spelling; 1e400 is beyond what a double
    // can hold.
    const std::vector<std::string> bad = {
        "fly away", "click nothing_here", "key NoSuchKey",
        // tick counts that are no whole number of frames in range
        "tick x", "tick nan", "tick inf", "tick -inf", "tick 1e3", "tick 2.5", "tick -1", "tick 1000001",
        "tick 99999999999999999999999", "tick 1e400",
        // pointer coordinates that are not finite
        "move nan 10", "clickat inf 0", "down 10 -inf", "up 1e400 1",
    };
    std::string script = fine;
    for (const std::string& line : bad) script += line + "\n";
    const auto run = runProgram("lesson", script + "dump\n");
    // The run reaches its last line and still ends with status 1, so a script can tell that
    // something in it failed.
    EXPECT_EQ(run.status, 1);
    const auto errors = errorLines(run.err);
    const int firstBad = 7;
    EXPECT_EQ(errors.size(), bad.size()) << run.err;
    // The equal sizes above and exactly one message per expected number together rule out errors
    // for any other line. The count is asked first because at would throw on a number that is
    // absent.
    for (std::size_t i = 0; i < bad.size(); ++i) {
        const int number = firstBad + static_cast<int>(i);
        EXPECT_EQ(errors.count(number) ? errors.at(number).size() : 0u, 1u) << bad[i] << "\n" << run.err;
    }
    const auto docs = run.dumps();
    ASSERT_EQ(docs.size(), 1u) << "the run went on to its last line";
    EXPECT_EQ(docs[0]["tick"], 2) << "the two ticks of the line spaced by form feeds, and no other";
}

// Control characters must come out as visible text, or an escape sequence in a script could
// recolour the terminal that shows the error.
TEST(Driver, AnErrorLineQuotesItsInputShortAndEscaped) {
    const std::string longName(500, 'q');
    const auto run = runProgram("lesson", "click \x1b[31mred\x7f\nclick " + longName + "\n");
    const auto errors = errorLines(run.err);
    ASSERT_EQ(errors.size(), 2u) << run.err;
    const std::string& escaped = errors.at(1).front();
    EXPECT_NE(escaped.find("\\x1b[31mred\\x7f"), std::string::npos) << escaped;
    const std::string& cut = errors.at(2).front();
    // The limit is in bytes, and the ellipsis alone takes three in UTF-8. The next check wants at
    // least 40 characters of the name right before it, so the cut must leave enough to recognize.
    EXPECT_LT(cut.size(), 140u) << cut;
    EXPECT_NE(cut.find(std::string(40, 'q') + "…"), std::string::npos) << cut;
}

// A script saved by an editor that marks its text as UTF-8 runs from its first line; a
// line of ten million slashes is refused as it is read; bytes of no character are escaped.
TEST(Driver, AMarkedScriptRunsAndAnOverlongLineOrBadBytesGiveOneReadableLine) {
    const auto run = runProgram("lesson", "\xef\xbb\xbftick 2\nclick " + std::string(10'000'000, '/') +
                                              "\nclick \xff\xc0\xafq1a\ndump\n");
    EXPECT_EQ(run.status, 1);
    const auto errors = errorLines(run.err);
    ASSERT_EQ(errors.size(), 2u) << run.err.substr(0, 400);
    EXPECT_NE(errors.at(2).front().find("longer than 8192 bytes"), std::string::npos) << errors.at(2).front();
    EXPECT_NE(errors.at(3).front().find("\\xff\\xc0\\xafq1a"), std::string::npos) << errors.at(3).front();
    EXPECT_EQ(run.err.find('\xff'), std::string::npos) << "no byte of the script is echoed raw";
    const auto docs = run.dumps();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(docs[0]["tick"], 2);
}

// Writing to /dev/full fails as on a full disk, though it opens normally; the last case fails
// already at opening. Each expected text ends before the system's own reason, which is not
// compared. The number 1 in it means that the failure is noticed at the command itself and not at
// the end of the run.
TEST(Driver, AWriteThatFailsIsAnErrorOfTheRun) {
    struct Case { std::string script; std::string redirect; std::string said; };
    const Case cases[] = {
        {"dump /dev/full\n", "", "error: 1: cannot write /dev/full: "},
        {"glyphs grade_caption /dev/full\n", "", "error: 1: cannot write /dev/full: "},
        {"dump\n", ">/dev/full", "error: 1: cannot write standard output: "},
        {"glyphs grade_caption\n", ">/dev/full", "error: 1: cannot write standard output: "},
        {"dump /no/such/folder/state.json\n", "", "error: 1: cannot write /no/such/folder/state.json: "},
    };
    for (const Case& c : cases) {
        // A good command follows the failed one, so the status shows that a later success does not
        // wipe out the error.
        const auto run = runProgram("lesson", c.script + "tick\n", c.redirect);
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.script << run.err;
    }
}

// Driven, or worked by a person, whose lesson is built while the window opens. The one line
// is all: where X11 has no display, SDL asks the Wayland client library, which would add
// one of its own about XDG_RUNTIME_DIR.
TEST(Driver, WithoutADisplayAWindowedRunSaysSoInOneLineAndFails) {
    for (const std::string display : {"-u DISPLAY", "DISPLAY=:9999"})
        for (const std::string options : {" --drive /dev/null", ""}) {
            const std::string command = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR " + display +
                                        " timeout 30 " + std::string(DIST_DIR) + "/lesson" + options + " 2>&1";
            int status = 0;
            const std::string said = runCommand(command, status);
            EXPECT_EQ(status, 1) << display << options << ": " << said;
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find("no display found"), std::string::npos) << said;
            EXPECT_NE(said.find("DISPLAY"), std::string::npos) << said;
            EXPECT_NE(said.find("--headless"), std::string::npos) << said;
        }
}

// The device opens in the background; once it has failed, answers still start and stop
// sounds. ALSA, asked for a device that is not there, would write lines of its own.
TEST(Driver, WithoutAnAudioDeviceAWindowedRunSaysSoOnceAndGoesOnSilent) {
    namespace fs = std::filesystem;
    const fs::path script = fs::temp_directory_path() / ("no_audio_" + std::to_string(::getpid()));
    std::ofstream(script) << "loads\ntick\nclick button_2\ntick 30\nclick btwr\nkey PageDown\nclick bterr\ndump\n";
    for (const std::string audio : {"SDL_AUDIODRIVER=no-such-device", "SDL_AUDIODRIVER=alsa AUDIODEV=no-such-device"}) {
        const std::string command = "env -u XDG_RUNTIME_DIR SDL_VIDEODRIVER=offscreen " + audio + " timeout 60 " +
                                    std::string(DIST_DIR) + "/lesson --drive " + script.string() + " 2>&1";
        int status = 0;
        const std::string said = runCommand(command, status);
        EXPECT_EQ(status, 0) << said;
        std::istringstream lines(said);
        std::vector<std::string> traced;
        json dump;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("{"))
                dump = json::parse(line);
            else
                traced.push_back(line);
        }
        ASSERT_EQ(traced.size(), 1u) << audio << ": " << said;
        EXPECT_TRUE(traced[0].starts_with("No audio device (")) << traced[0];
        EXPECT_NE(traced[0].find("goes on without sound"), std::string::npos) << traced[0];
        EXPECT_EQ(dump["root"]["frame"], 5);
        std::vector<std::string> ops;
        for (const json& record : dump["sounds"]) ops.push_back(record["op"]);
        EXPECT_EQ(ops, (std::vector<std::string>{"stopAll", "start", "stopAll", "start"})) << "both answers still sound";
    }
    fs::remove(script);
}

TEST(Driver, KeysLeaveAndToggleFullScreen) {
    // The lesson starts in full screen, so Escape has something to leave, and F11 then has to
    // bring it back.
    const auto run = runProgram("lesson", "key Escape\ndump\nkey F11\ndump\n");
    const auto docs = run.dumps();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0]["fullScreen"], false);
    EXPECT_EQ(docs[1]["fullScreen"], true);
}

// One dump after each stage of a click: the pointer over the plate, the button held down, and the
// release. The point (900, 700) lies well inside the plate, and the end is the same frame 3 that
// "click button_1" reaches.
TEST(Driver, PointerCommandsReachButtonsByPosition) {
    // button_1's plate lies at x 798..998, y 680..736.
    const auto run = runProgram("lesson", "move 900 700\ndump\ndown 900 700\ndump\nup 900 700\ntick 2\ndump\n");
    const auto docs = run.dumps();
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ((*find(docs[0]["root"], "button_1"))["state"], "over");
    EXPECT_EQ(docs[0]["cursor"], "hand");
    EXPECT_EQ((*find(docs[1]["root"], "button_1"))["state"], "down");
    EXPECT_EQ(docs[2]["root"]["frame"], 3);
}

TEST(Driver, ShotWritesAPicture) {
    const auto file = std::filesystem::temp_directory_path() / "driver-shot-test.png";
    const auto run = runProgram("lesson", "shot " + file.string() + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // Compares the eight bytes that open every PNG file; the picture itself is not looked at.
    EXPECT_EQ(slurp(file).substr(0, 8), "\x89PNG\r\n\x1a\n");
    std::filesystem::remove(file);
}

TEST(Driver, GlyphsReportsACaptionAsDrawn) {
    const auto run = runProgram("lesson", "glyphs grade_caption\nglyphs button_1\n");
    EXPECT_EQ(run.status, 1) << "a button is no text block";
    EXPECT_NE(run.err.find("error: 2: "), std::string::npos);
    // Parsing the whole output as one document also shows that the refused second command printed
    // nothing there.
    const json report = json::parse(run.out);
    EXPECT_EQ(report["text"], "الصف الأول الثانوى");
    const json& line = report["lines"].at(0);
    EXPECT_EQ(line["missing"], 0);
    // Arabic reads right to left: the first character's cluster is the rightmost.
    EXPECT_EQ(line["clusters"].back()["index"], 0);
    EXPECT_GT(line["left"].get<double>(), 776);
    EXPECT_LT(line["left"].get<double>() + line["width"].get<double>(), 1002) << "inside the header plate";
}

// The wrapper is the root here, while in the lesson it is the first child of the Loader. One tick
// after the loads it stands on frame 2 with the viewer screen inside it.
TEST(Driver, TheViewerRunsOnItsOwn) {
    const auto run = runProgram("book_u3_l2", "loads\ntick\ndump\n", "--fps 30 --seed 7");
    ASSERT_EQ(run.status, 0) << run.err;
    const json root = run.dumps().at(0)["root"];
    EXPECT_EQ(root["class"], "StartupWrapper");
    EXPECT_EQ(root["frame"], 2);
    EXPECT_TRUE(find(root, "ViewerScreen"));
}

}  // namespace
