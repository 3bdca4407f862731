// What went wrong while the pages were set: each problem is written to standard error at
// once, and the generator fails at the end if there was any.
#pragma once

#include <string>

namespace pages {

void complain(const std::string& problem);
bool anyComplaints();

}  // namespace pages
