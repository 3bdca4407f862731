// Whole-program measurements, each over several runs of a program in a process of its own:
//
//   process_bench start RUNS PROGRAM ARGS...
//       from just before the process is started to the moment it writes on standard
//       output (the monotonic clock's reading in nanoseconds, as `first_frame_probe` does);
//   process_bench peak RUNS SCRIPT PROGRAM ARGS...
//       the peak resident memory of the program run with SCRIPT on its standard input;
//   process_bench whole RUNS SCRIPT PROGRAM ARGS...
//       from just before the process is started with SCRIPT on its standard input to its end;
//   process_bench now
//       writes the monotonic clock's reading: `process_bench start RUNS process_bench now`
//       is the reference, a bare process started and ended.
//
// Prints the median, the least and the most of the runs.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

// A run that takes longer than this is ended and counts as failed: a benchmark must not
// hang CI.
constexpr int kLongestRunMs = 60'000;

struct Run {
    bool ok = false;
    std::string out;   // what the program wrote on standard output
    long peakKb = 0;   // its peak resident memory
};

Run runOnce(char** argv, const char* stdinFile) {
    Run run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    if (stdinFile) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, stdinFile, O_RDONLY, 0);
    pid_t pid;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "process_bench: cannot start %s: %s\n", argv[0], std::strerror(spawned));
        close(pipeFds[0]);
        return run;
    }
    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongestRunMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{pipeFds[0], POLLIN, 0};
        const int polled = left.count() > 0 ? poll(&ready, 1, int(left.count())) : 0;
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 0) {
            std::fprintf(stderr, "process_bench: %s took longer than %d s and is ended\n", argv[0], kLongestRunMs / 1000);
            kill(pid, SIGKILL);
            break;
        }
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        run.out.append(buffer, std::size_t(n));
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakKb = usage.ru_maxrss;
    if (!run.ok) std::fprintf(stderr, "process_bench: %s ended with status %d\n", argv[0], status);
    return run;
}

long long monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void report(const char* what, std::vector<double> values, const char* unit) {
    if (values.empty()) {
        std::printf("%s: no run succeeded\n", what);
        return;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    std::printf("%s: median %.1f %s (least %.1f, most %.1f, %zu runs)\n", what, median, unit, values.front(),
                values.back(), n);
}

int usage() {
    std::fprintf(stderr, "usage: process_bench start RUNS PROGRAM ARGS...\n"
                         "       process_bench peak RUNS SCRIPT PROGRAM ARGS...\n"
                         "       process_bench whole RUNS SCRIPT PROGRAM ARGS...\n"
                         "       process_bench now\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "now") {
        std::printf("%lld\n", monotonicNs());
        return 0;
    }
    if (argc < 4) return usage();
    const std::string_view mode = argv[1];
    const int runs = std::atoi(argv[2]);
    if (runs < 1) return usage();
    std::vector<double> values;
    if (mode == "start") {
        for (int i = 0; i < runs; ++i) {
            const long long started = monotonicNs();
            const Run run = runOnce(argv + 3, nullptr);
            if (run.ok && !run.out.empty()) values.push_back(double(std::atoll(run.out.c_str()) - started) / 1e6);
        }
        report("start-up", values, "ms");
    } else if (mode == "peak" && argc >= 5) {
        for (int i = 0; i < runs; ++i) {
            const Run run = runOnce(argv + 4, argv[3]);
            if (run.ok) values.push_back(double(run.peakKb) / 1024);
        }
        report("peak resident", values, "MB");
    } else if (mode == "whole" && argc >= 5) {
        for (int i = 0; i < runs; ++i) {
            const long long started = monotonicNs();
            const Run run = runOnce(argv + 4, argv[3]);
            if (run.ok) values.push_back(double(monotonicNs() - started) / 1e6);
        }
        report("start to end", values, "ms");
    } else {
        return usage();
    }
    return values.size() == std::size_t(runs) ? 0 : 1;
}
