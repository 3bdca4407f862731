// The programs write nothing and connect nowhere they should not: a walk through every
// section of the lesson, with three visits to the textbook and so three viewers, and a walk
// through the viewer on its own, each under strace. Every file opened for writing must be a
// screenshot the walk asked for, and nothing may be created, renamed or removed. The lesson,
// which holds the layout library from its start, connects nowhere; the viewer on its own
// connects only to the library's remote location, which the test points at a server on the
// loopback interface.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <regex>
#include <set>

#include "loopback_server.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;

// Every section, each screen's buttons and the paged screens' pages, answers of both
// kinds, and three textbook visits with page turns, zoom, a drag and a tile.
const char* const kLessonWalk = R"(tick 12
shot {shots}/home.png
click button_1
tick 30
click LessonSummary/button_22
click LessonSummary/button_22
click LessonSummary/button_23
tick 10
click button_2
tick 45
click btwr
key PageDown
click bterr
key PageDown
key PageDown
key PageDown
key PageDown
key PageDown
key PageDown
key PageDown
key PageDown
key PageDown
click q1b
click q1a
shot {shots}/questions.png
click button_3
tick 45
click button_4
loads
tick 20
loads
click next_btn
loads
tick 8
click zoomin
down 767 320
move 700 300
up 700 300
click imageTiles/ThumbnailTile
loads
shot {shots}/textbook.png
click ret
tick 5
click button_4
loads
tick 20
click button_14
tick 20
click button_4
loads
tick 20
loads
click prev_btn
loads
tick 8
dump {shots}/state.json
)";

const char* const kViewerWalk = R"(loads
tick
loads
click next_btn
loads
click zoomin
click zoomout2
press normals
release normals
shot {shots}/viewer.png
)";

std::string withShots(std::string script, const fs::path& shots) {
    for (std::size_t at; (at = script.find("{shots}")) != std::string::npos;) script.replace(at, 7, shots.string());
    return script;
}

struct Calls {
    std::vector<std::string> broken;  // strace's line of each call that breaks a rule
    int toRemote = 0;                 // connections to the remote location
};

// Reads strace's output, one file per thread, for writes and connections. `remotePort` is
// the loopback port of the remote location, 0 for none.
Calls tracedCalls(const fs::path& traces, const std::set<std::string>& allowedWrites, int remotePort) {
    static const std::regex open(R"re(^open(at)?\((AT_FDCWD, )?"([^"]*)", ([A-Z_|]+))re");
    static const std::regex changesFiles(R"(^(creat|truncate|rename|renameat2?|link|linkat|symlink|symlinkat|unlink|unlinkat|mkdir|mkdirat|rmdir|mknod|mknodat)\()");
    static const std::regex inet(R"(sa_family=AF_INET, sin_port=htons\((\d+)\), sin_addr=inet_addr\("127\.0\.0\.1"\))");
    Calls calls;
    std::vector<std::string>& broken = calls.broken;
    for (const auto& entry : fs::directory_iterator(traces)) {
        std::istringstream lines(slurp(entry.path()));
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_search(line, m, open)) {
                const std::string flags = m[4];
                const bool writes = flags.find("O_WRONLY") != std::string::npos || flags.find("O_RDWR") != std::string::npos ||
                                    flags.find("O_CREAT") != std::string::npos || flags.find("O_TRUNC") != std::string::npos;
                if (writes && !allowedWrites.contains(m[3])) broken.push_back(line);
            } else if (std::regex_search(line, changesFiles)) {
                broken.push_back(line);
            } else if (line.starts_with("connect(") || line.starts_with("sendto(") || line.starts_with("sendmsg(") ||
                       line.starts_with("bind(")) {
                const bool toRemote = line.starts_with("connect(") && std::regex_search(line, m, inet) &&
                                      remotePort != 0 && m[1] == std::to_string(remotePort);
                const bool unaddressed = !line.starts_with("connect(") && line.find("sa_family=") == std::string::npos;
                calls.toRemote += toRemote;
                if (!toRemote && !unaddressed) broken.push_back(line);
            }
        }
    }
    return calls;
}

struct Walk {
    const char* program;
    const char* script;
    std::vector<std::string> shots;  // the files the script asks to write
    bool fetches;                     // whether it fetches the layout library's remote copy
};

TEST(WritesAndConnections, OnlyTheAskedScreenshotsAreWrittenAndNothingIsReached) {
    int status = 0;
    runCommand("strace -V >/dev/null 2>&1", status);
    ASSERT_EQ(status, 0) << "strace is missing: scripts/setup.sh installs it";
    const fs::path work = fs::temp_directory_path() / ("writes_" + std::to_string(::getpid()));
    LoopbackServer remote({{"/libtext.so", {200, {}, slurp(fs::path(DIST_DIR) / "libtext.so")}}});
    for (const Walk& walk :
         {Walk{"lesson", kLessonWalk, {"home.png", "questions.png", "textbook.png", "state.json"}, false},
          Walk{"book_u3_l2", kViewerWalk, {"viewer.png"}, true}}) {
        SCOPED_TRACE(walk.program);
        fs::remove_all(work);
        fs::create_directories(work / "shots");
        fs::create_directories(work / "traces");
        std::ofstream(work / "script.txt") << withShots(walk.script, work / "shots");
        // The leak check at the end cannot run under a tracer, in the sanitizer build.
        const std::string command =
            "ASAN_OPTIONS=detect_leaks=0 LESSON_LAYOUT_LIBRARY_URL=" + remote.url("/libtext.so") + " strace -f -ff -qq -o " + (work / "traces" / "t").string() +
            " -e trace=open,openat,creat,truncate,rename,renameat,renameat2,link,linkat,symlink,symlinkat,unlink,"
            "unlinkat,mkdir,mkdirat,rmdir,mknod,mknodat,connect,bind,sendto,sendmsg " +
            std::string(DIST_DIR) + "/" + walk.program + " --headless --drive " + (work / "script.txt").string() +
            " >" + (work / "out.txt").string() + " 2>&1";
        runCommand(command, status);
        EXPECT_EQ(status, 0) << slurp(work / "out.txt");
        std::set<std::string> allowed;
        for (const std::string& shot : walk.shots) {
            allowed.insert((work / "shots" / shot).string());
            EXPECT_TRUE(fs::is_regular_file(work / "shots" / shot)) << shot << " was asked for";
        }
        const Calls calls = tracedCalls(work / "traces", allowed, remote.port());
        for (const std::string& line : calls.broken) ADD_FAILURE() << line;
        EXPECT_EQ(calls.toRemote, walk.fetches ? 1 : 0);
        EXPECT_EQ(std::distance(fs::directory_iterator(work / "shots"), {}), long(walk.shots.size()));
    }
    fs::remove_all(work);
}

}  // namespace
