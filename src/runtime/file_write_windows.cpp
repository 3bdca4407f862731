#include <stdio.h>

#include "runtime/file_write.h"

namespace rt {

std::FILE* openOutputFile(const std::filesystem::path& file) { return _wfopen(file.c_str(), L"wb"); }

}  // namespace rt
