/*
 * Prints and stores each line under one mutex, so both outputs share one order.
 */
#include "runtime/trace.h"

#include <cstdio>
#include <mutex>

namespace rt {

namespace {
std::vector<std::string>& lines() {
    static std::vector<std::string> log;
    return log;
}
}  // namespace

void trace(std::string_view line) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    // The precision bounds the read, since a string_view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    lines().emplace_back(line);
}

const std::vector<std::string>& traceLog() { return lines(); }

}  // namespace rt
