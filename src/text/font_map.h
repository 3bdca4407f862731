// The map from the font families the texts name to the font files the program carries,
// read from the data file font_map.txt of the program's font folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "text/format.h"

namespace text {

struct FontMapEntry {
    FontName font;
    std::string file;
    std::string fallbackFile;  // empty when the entry has none
};

// Lines that cannot be read are reported in `problems`, one each, and skipped.
std::vector<FontMapEntry> readFontMap(const std::filesystem::path& mapFile, std::vector<std::string>& problems);
// The same for the map's text.
std::vector<FontMapEntry> parseFontMap(const std::string& text, std::vector<std::string>& problems);

}  // namespace text
