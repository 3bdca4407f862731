// Where the program's code lies, as the dynamic loader and the system tell it.
#include <dlfcn.h>

#include <system_error>

#include "runtime/module.h"

namespace rt {

std::filesystem::path codeFolder(const void* code) {
    Dl_info info{};
    if (dladdr(code, &info) && info.dli_fname) return std::filesystem::absolute(info.dli_fname).parent_path();
    return programFolder();
}

std::filesystem::path systemProgramFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace rt
