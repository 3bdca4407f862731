// The folder of a loaded object in a page: every module of the program lies in the
// program's folder, and the loader knows modules by name only.
#include "runtime/module.h"

namespace rt {

std::filesystem::path codeFolder(const void*) { return programFolder(); }

}  // namespace rt
