// What the programs answer to their command line before they start: the usage, the
// version, mistakes of use, and a file of driver commands that cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;

struct Answer {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a program of the build with `arguments`, without a display: nothing here may need one.
Answer ask(const std::string& program, const std::string& arguments, const std::string& prefix = "") {
    const fs::path errFile = fs::temp_directory_path() / ("command-line-" + std::to_string(::getpid()));
    Answer answer;
    answer.out = runCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + prefix + " timeout 30 " + std::string(DIST_DIR) +
                                "/" + program + " " + arguments + " 2>" + errFile.string(),
                            answer.status);
    answer.err = slurp(errFile);
    fs::remove(errFile);
    return answer;
}

TEST(CommandLine, HelpShowsEveryOptionOnLinesThatFitATerminal) {
    for (const std::string program : {"lesson", "book_u3_l2"}) {
        const Answer a = ask(program, "--seed 3 --help --no-such-option");
        EXPECT_EQ(a.status, 0) << program << a.err;
        EXPECT_EQ(a.err, "") << program;
        EXPECT_TRUE(a.out.starts_with("usage: ")) << a.out;
        for (const char* option : {"--headless", "--drive FILE", "--system-name TEXT", "--seed N", "--fps N", "--help",
                                   "--version"})
            EXPECT_NE(a.out.find("\n  " + std::string(option) + " "), std::string::npos) << program << ": " << option;
        std::istringstream lines(a.out);
        for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
    }
}

TEST(CommandLine, VersionNamesTheInstalledCommandAndTheProjectVersion) {
    for (const auto& [program, command] : {std::pair{"lesson", "egypt-climate-lesson"},
                                           std::pair{"book_u3_l2", "egypt-climate-textbook"}}) {
        const Answer a = ask(program, "--version");
        EXPECT_EQ(a.status, 0) << a.err;
        EXPECT_TRUE(std::regex_match(a.out, std::regex(std::string(command) + " [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << a.out;
    }
}

TEST(CommandLine, AMistakeOfUseNamesItselfAndPointsToHelp) {
    struct Case {
        std::string arguments;
        std::string said;
    };
    const Case cases[] = {
        {"--fullscreen", "unknown option --fullscreen"},
        {"-h", "unknown option -h"},
        {"--drive", "option --drive needs a value"},
        {"--fps 0", "--fps takes a whole number from 1 to 240"},
        {"--headless", "--headless needs --drive"},
    };
    for (const Case& c : cases) {
        const Answer a = ask("lesson", c.arguments);
        EXPECT_EQ(a.status, 2) << c.arguments;
        EXPECT_EQ(a.out, "") << c.arguments;
        EXPECT_NE(a.err.find(c.said), std::string::npos) << c.arguments << ": " << a.err;
        EXPECT_NE(a.err.find("/lesson --help'"), std::string::npos) << a.err;
    }
}

// Said before any window is looked for: these runs have no display.
TEST(CommandLine, ADriverFileThatCannotBeReadSaysWhy) {
    const fs::path dir = fs::temp_directory_path() / ("drive-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "locked") << "tick\n";
    fs::permissions(dir / "locked", fs::perms::none);
    // Root reads any file: the locked one is tried without the rights that let it.
    const std::string asUser = ::geteuid() == 0 ? "setpriv --bounding-set -dac_override,-dac_read_search" : "";
    struct Case {
        fs::path file;
        std::string prefix;
        std::string why;
    };
    const Case cases[] = {
        {dir / "missing", "", "there is no such file"},
        {dir / "missing" / "below", "", "there is no such file"},
        {dir, "", "it is a folder"},
        {dir / "locked", asUser, "permission to read it is denied"},
    };
    for (const Case& c : cases)
        for (const std::string options : {"--headless --drive ", "--drive "}) {
            const Answer a = ask("lesson", options + c.file.string(), c.prefix);
            EXPECT_EQ(a.status, 1) << c.file;
            EXPECT_EQ(a.err, "error: cannot read driver commands from " + c.file.string() + ": " + c.why + "\n");
        }
    fs::remove_all(dir);
}

}  // namespace
