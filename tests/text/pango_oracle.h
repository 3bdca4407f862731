// Pango as a second opinion on visual order: the same paragraph laid out by Pango from
// the same font file, in a left-to-right paragraph.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace text::test {

// The code-point indices of the first line's clusters, left to right.
std::vector<int> pangoClusterOrder(const std::filesystem::path& fontFile, double size, const std::string& utf8);

}  // namespace text::test
