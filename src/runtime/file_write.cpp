#include "runtime/file_write.h"

namespace rt {

std::FILE* openOutputFile(const std::filesystem::path& file) { return std::fopen(file.c_str(), "wb"); }

}  // namespace rt
