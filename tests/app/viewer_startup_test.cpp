// The viewer's start-up in the shipped programs. The standalone viewer does not link the
// text engine: its preloader fetches the layout library from the remote location (here a
// server on the loopback interface), falls back to the file beside the viewer, loads the
// copy that matches the digest from memory, and only then opens the viewer screen; without
// a matching copy it shows its notice and writes one trace line. The lesson links the
// engine for its own screens, and its viewers check the file it was loaded from.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "loopback_server.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kSetting = "LESSON_LAYOUT_LIBRARY_URL=";

// A runnable tree for one test: the programs copied, since they take the folder of their
// own file for theirs, and every other file of the build's tree linked, but those that the
// test lays down itself.
class Tree {
public:
    explicit Tree(const std::set<std::string>& laidDown) {
        fs::create_directories(path);
        for (const auto& entry : fs::directory_iterator(DIST_DIR)) {
            const std::string name = entry.path().filename();
            if (laidDown.contains(name)) continue;
            if (name == "lesson" || name == "book_u3_l2")
                fs::copy_file(entry.path(), path / name);
            else
                fs::create_symlink(entry.path(), path / name);
        }
    }
    ~Tree() { fs::remove_all(path); }
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path / name, std::ios::binary) << bytes;
    }

    const fs::path path = fs::temp_directory_path() / ("viewer_startup_" + std::to_string(::getpid()));
};

std::string layoutLibrary() { return slurp(fs::path(DIST_DIR) / "libtext.so"); }

// The files that process `pid` maps copies of the layout library from.
std::set<std::string> mappedLayoutLibraries(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);)
        if (line.find("libtext.so") != std::string::npos) files.insert(line.substr(line.find('/')));
    return files;
}

// The standalone viewer of `tree`, following driver commands that the test sends one at a
// time, so that the test can look at the process between them.
class LiveViewer {
public:
    LiveViewer(const fs::path& tree, const std::string& setting) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> environment{setting};
        for (char** e = environ; *e; ++e)
            if (!std::string_view(*e).starts_with(kSetting)) environment.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = (tree / "book_u3_l2").string();
        std::string arguments[] = {program, "--headless", "--drive", "-"};
        char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(), arguments[3].data(), nullptr};
        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        input_ = in[1];
        output_ = ::fdopen(out[0], "r");
        if (spawned != 0) throw std::runtime_error("the viewer cannot be started");
    }
    ~LiveViewer() {
        if (input_ >= 0) end();
    }
    LiveViewer(const LiveViewer&) = delete;
    LiveViewer& operator=(const LiveViewer&) = delete;

    pid_t pid() const { return pid_; }

    // Sends `commands` and reads the `lines` lines of output they give.
    std::vector<std::string> send(const std::string& commands, int lines) {
        if (::write(input_, commands.data(), commands.size()) != static_cast<ssize_t>(commands.size())) return {};
        std::vector<std::string> said;
        char* line = nullptr;
        std::size_t size = 0;
        while (int(said.size()) < lines && ::getline(&line, &size, output_) > 0) said.emplace_back(line);
        std::free(line);
        return said;
    }

    // Ends the input; the exit status, -1 for a signal.
    int end() {
        ::close(input_);
        input_ = -1;
        std::fclose(output_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    FILE* output_ = nullptr;
};

TEST(ViewerStartup, OnlyTheLessonLinksTheLayoutLibrary) {
    struct Case { const char* file; bool links; };
    for (const Case c : {Case{"book_u3_l2", false}, Case{"book_u3_l2.so", false}, Case{"lesson", true}}) {
        int status = 0;
        const std::string libraries = runCommand("ldd " + (fs::path(DIST_DIR) / c.file).string(), status);
        ASSERT_EQ(status, 0) << c.file;
        EXPECT_EQ(libraries.find("libtext.so") != std::string::npos, c.links) << c.file << ":\n" << libraries;
    }
}

// The remote copy first, then the file beside the viewer; a copy that fails the digest,
// cut short or with one byte changed, is never loaded, and the notice shows as its artwork.
TEST(ViewerStartup, TheStandaloneViewerTakesTheFirstMatchingCopyOrShowsItsNotice) {
    const std::string right = layoutLibrary();
    std::string tampered = right;
    tampered[tampered.size() / 2] ^= 0x20;
    const std::string truncated = right.substr(0, right.size() / 2);
    LoopbackServer server({{"/right", {200, {}, right}}, {"/tampered", {200, {}, tampered}}});
    const std::string none = server.url("/none");

    struct Case {
        const char* what;
        std::string remote;          // the setting's value
        const std::string* local;    // the file beside the viewer, or none
        bool viewer;                 // whether the viewer screen shows, or the notice
        std::vector<std::string> account;  // parts of the trace line
    };
    const Case cases[] = {
        {"a right remote copy and no file", server.url("/right"), nullptr, true, {}},
        {"nothing remote and the right file", none, &right, true, {}},
        {"a tampered remote copy and a truncated file", server.url("/tampered"), &truncated, false,
         {server.url("/tampered") + ": does not match the digest", "libtext.so: does not match the digest"}},
        {"nothing remote and a tampered file", none, &tampered, false, {none + ": ", "libtext.so: does not match the digest"}},
        {"the remote copy off and no file", "off", nullptr, false, {"libtext.so: missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Tree tree({"libtext.so"});
        if (c.local) tree.write("libtext.so", *c.local);
        const auto run = runProgramIn(tree.path, "book_u3_l2", "loads\ntick\ndump\n", "", kSetting + c.remote);
        ASSERT_EQ(run.status, 0) << run.err;
        const json dump = run.dumps().at(0);
        const json& wrapper = dump["root"];
        ASSERT_EQ(wrapper["class"], "StartupWrapper");
        EXPECT_EQ(wrapper["frame"], c.viewer ? 2 : 1);
        EXPECT_EQ(find(wrapper, "ViewerScreen") != nullptr, c.viewer);
        if (c.viewer) {
            EXPECT_TRUE(dump["trace"].empty()) << dump["trace"];
            continue;
        }
        const json* notice = find(wrapper, "notice");
        ASSERT_TRUE(notice);
        EXPECT_EQ((*notice)["type"], "shape") << "no text engine is in the process";
        ASSERT_EQ(dump["trace"].size(), 1u) << dump["trace"];
        const std::string line = dump["trace"][0];
        for (const std::string& part : c.account) EXPECT_NE(line.find(part), std::string::npos) << line;
        if (c.remote == "off") {
            EXPECT_EQ(line.find("http"), std::string::npos) << "nothing is fetched: " << line;
        }
    }
}

// While the remote copy is on its way the viewer shows its loading animation and holds no
// copy of the library; once the copy has come, the one copy mapped is the memory file it
// was verified in, and the viewer screen's texts are laid out by it.
TEST(ViewerStartup, TheStandaloneViewerMapsTheLayoutLibraryOnlyOnceItsPreloaderLoadedIt) {
    LoopbackServer server({{"/held", {200, {}, layoutLibrary(), false, false, true}}});
    const Tree tree({"libtext.so"});
    LiveViewer viewer(tree.path, kSetting + server.url("/held"));

    const auto starting = viewer.send("tick\ndump\n", 1);
    ASSERT_EQ(starting.size(), 1u);
    const json waiting = json::parse(starting[0]);
    EXPECT_EQ(waiting["root"]["frame"], 1);
    EXPECT_TRUE(find(waiting["root"], "LoadingAnimation"));
    for (int i = 0; i < 1000 && server.requests() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(server.requests(), 1) << "the preloader fetches the remote copy";
    EXPECT_TRUE(mappedLayoutLibraries(viewer.pid()).empty()) << *mappedLayoutLibraries(viewer.pid()).begin();

    server.release();
    const auto started = viewer.send("loads\ntick\ndump\nglyphs title_txt\n", 2);
    ASSERT_EQ(started.size(), 2u);
    const json shown = json::parse(started[0]);
    EXPECT_EQ(shown["root"]["frame"], 2);
    EXPECT_TRUE(find(shown["root"], "ViewerScreen"));
    EXPECT_TRUE(shown["trace"].empty()) << shown["trace"];
    EXPECT_EQ(mappedLayoutLibraries(viewer.pid()), std::set<std::string>{"/memfd:libtext.so (deleted)"});
    const json glyphs = json::parse(started[1]);
    EXPECT_EQ(glyphs["text"], "ص 85");
    ASSERT_FALSE(glyphs["lines"].empty());
    EXPECT_EQ(glyphs["lines"][0]["missing"], 0);
    EXPECT_EQ(viewer.end(), 0);
}

// A copy of the text engine's library where the viewer screen's object belongs is refused,
// with one trace line, and leaves nothing of itself in the process: the notice shows in the
// viewer's place, drawn by the engine that the program brought in on purpose.
TEST(ViewerStartup, ALibraryInPlaceOfTheViewerScreenIsRefusedAndLeavesNothingBehind) {
    const Tree tree({"book_u3_l2_screen.so"});
    fs::copy_file(fs::path(DIST_DIR) / "libtext.so", tree.path / "book_u3_l2_screen.so");
    struct Case { const char* program; const char* script; };
    for (const Case c : {Case{"book_u3_l2", "loads\ntick\ndump\nglyphs notice\n"},
                         Case{"lesson", "click button_4\nloads\ntick\ndump\n"}}) {
        SCOPED_TRACE(c.program);
        const auto run = runProgramIn(tree.path, c.program, c.script);
        ASSERT_EQ(run.status, 0) << run.err;
        const json dump = run.dumps().at(0);
        const json* wrapper = find(dump["root"], "StartupWrapper");
        ASSERT_TRUE(wrapper);
        EXPECT_EQ((*wrapper)["frame"], 1);
        EXPECT_FALSE(find(*wrapper, "ViewerScreen"));
        const json* notice = find(*wrapper, "notice");
        ASSERT_TRUE(notice);
        EXPECT_EQ((*notice)["type"], "text");
        EXPECT_EQ((*notice)["text"].get<std::string>().rfind("تعذّر فتح عارض الكتاب\n", 0), 0u);
        ASSERT_EQ(dump["trace"].size(), 1u) << dump["trace"];
        EXPECT_NE(dump["trace"][0].get<std::string>().find("book_u3_l2_screen.so has no entry point"), std::string::npos);
        if (std::string(c.program) == "book_u3_l2") {
            const json glyphs = json::parse(run.out.substr(run.out.find('\n') + 1));
            for (const json& line : glyphs["lines"]) EXPECT_EQ(line["missing"], 0);
        }
    }
}

// The lesson's own copy of the library, loaded with the program, is checked too: a file
// that fails the digest gives the notice, drawn by the engine, in place of the viewer.
TEST(ViewerStartup, TheLessonsLoadedLibraryThatFailsTheDigestGivesTheNotice) {
    const Tree tree({"libtext.so"});
    // Bytes after its end leave the library loadable but change its digest.
    tree.write("libtext.so", layoutLibrary() + "appended");
    const auto run = runProgramIn(tree.path, "lesson", "click button_4\nloads\ntick\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const json dump = run.dumps().at(0);
    const json* wrapper = find(dump["root"], "StartupWrapper");
    ASSERT_TRUE(wrapper);
    EXPECT_FALSE(find(*wrapper, "ViewerScreen"));
    const json* notice = find(*wrapper, "notice");
    ASSERT_TRUE(notice);
    EXPECT_EQ((*notice)["type"], "text");
    ASSERT_EQ(dump["trace"].size(), 1u) << dump["trace"];
    EXPECT_NE(dump["trace"][0].get<std::string>().find("does not match the digest"), std::string::npos);
}

}  // namespace
