// Where the program's code lies, as Windows tells it of its loaded modules.
#include <windows.h>

#include "runtime/module.h"
#include "runtime/windows_calls.h"

namespace rt {

std::filesystem::path codeFolder(const void* code) {
    HMODULE module = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<const wchar_t*>(code), &module))
        if (const auto file = windows::moduleFile(module)) return file->parent_path();
    return programFolder();
}

std::filesystem::path systemProgramFolder() {
    const auto file = windows::moduleFile(nullptr);
    return file ? file->parent_path() : std::filesystem::current_path();
}

}  // namespace rt
