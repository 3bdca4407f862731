// The folder of a loaded object, as the dynamic loader tells it.
#include <dlfcn.h>

#include "runtime/module.h"

namespace rt {

std::filesystem::path codeFolder(const void* code) {
    Dl_info info{};
    if (dladdr(code, &info) && info.dli_fname) return std::filesystem::absolute(info.dli_fname).parent_path();
    return programFolder();
}

}  // namespace rt
