// The reading of the font map: any text gives entries with a family and a file, and one
// line for each line it cannot read.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "text/font_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> problems;
    const auto entries = text::parseFontMap(std::string(reinterpret_cast<const char*>(data), size), problems);
    for (const auto& entry : entries) FUZZ_CHECK(!entry.font.family.empty() && !entry.file.empty());
    for (const auto& problem : problems) FUZZ_CHECK(problem.find('\n') == std::string::npos);
    return 0;
}
