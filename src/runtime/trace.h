// Debug trace output: every line goes to standard error and is kept for the state dump.
// Lines may come from two threads at once: a window's first frame is built beside the
// window's opening.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

void trace(std::string_view line);
const std::vector<std::string>& traceLog();

}  // namespace rt
