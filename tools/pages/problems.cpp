/*
 * Prints each problem at once and sets a process-wide flag that nothing here clears.
 */
#include "problems.h"

#include <cstdio>

namespace pages {

namespace {
bool complained = false;
}

void complain(const std::string& problem) {
    std::fprintf(stderr, "make_pages: %s\n", problem.c_str());
    complained = true;
}

bool anyComplaints() { return complained; }

}  // namespace pages
