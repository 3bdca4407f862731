// Where the program's code lies in a page: the program's files lie at the root of the
// page's file system, where the site's data package puts them, and every module there; the
// loader knows modules by name only.
#include "runtime/module.h"

namespace rt {

std::filesystem::path codeFolder(const void*) { return programFolder(); }

std::filesystem::path systemProgramFolder() { return "/"; }

}  // namespace rt
