// Runs one of the built programs headless with a driver script and collects what it says.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;

    // The JSON documents that `dump` wrote to standard output, one a line.
    std::vector<nlohmann::json> dumps() const {
        std::vector<nlohmann::json> docs;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] == '{') docs.push_back(nlohmann::json::parse(line));
        return docs;
    }
};

// The first node of a dump, depth first, whose instance or class name is `name`.
inline const nlohmann::json* find(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", nlohmann::json()) == name || node["class"] == name) return &node;
    for (const nlohmann::json& child : node["children"])
        if (const nlohmann::json* hit = find(child, name)) return hit;
    return nullptr;
}

inline std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs a shell command line; its standard output, and its exit status (-1 for a signal).
inline std::string runCommand(const std::string& command, int& status) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int ended = ::pclose(pipe);
    status = WIFEXITED(ended) ? WEXITSTATUS(ended) : -1;
    return out;
}

// The setting under which the programs that the tests start fetch nothing: the viewer's
// remote copy of the layout library is off.
inline const std::string kNoRemoteCopy = "LESSON_LAYOUT_LIBRARY_URL=off";

// `extra` is added to the command line as it stands (quote what needs quoting), and
// `environment`, assignments of the shell, comes before it. The program is the one in
// `tree`, a runnable tree such as the build's own.
inline ProgramRun runProgramIn(const std::filesystem::path& tree, const std::string& program, const std::string& script,
                               const std::string& extra = "", const std::string& environment = kNoRemoteCopy) {
    const auto dir = std::filesystem::temp_directory_path() / ("drive-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto scriptFile = dir / "script.txt", errFile = dir / "stderr.txt";
    std::ofstream(scriptFile) << script;
    const std::string command = environment + " " + (tree / program).string() + " --headless --drive " + scriptFile.string() +
                                " " + extra + " 2>" + errFile.string();
    ProgramRun run;
    run.out = runCommand(command, run.status);
    run.err = slurp(errFile);
    std::filesystem::remove_all(dir);
    return run;
}

inline ProgramRun runProgram(const std::string& program, const std::string& script, const std::string& extra = "") {
    return runProgramIn(DIST_DIR, program, script, extra);
}
