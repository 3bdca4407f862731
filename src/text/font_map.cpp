/*
 * Turns the font map's text into entries, one per usable line. readFontMap loads the file and
 * hands its content to parseFontMap, which skips blank lines and lines that begin with '#', splits
 * the rest at the bars and checks the fields. A bad line does not stop the reading: its problem is
 * appended to the caller's list, and the entries keep the order of the file.
 */
#include "text/font_map.h"

#include <sstream>

#include "runtime/file_read.h"

namespace text {

namespace {

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto bar = line.find('|', start);
        // At the last field `bar` is npos, so the length is far too large and substr cuts it off
        // at the end of the line. "a|" gives two fields, the second empty.
        out.push_back(trimmed(line.substr(start, bar - start)));
        if (bar == std::string::npos) return out;
        start = bar + 1;
    }
}

}  // namespace

std::vector<FontMapEntry> readFontMap(const std::filesystem::path& mapFile, std::vector<std::string>& problems) {
    std::string error;
    const auto content = rt::readFile(mapFile, error);
    if (!content) {
        problems.push_back("Font map " + mapFile.string() + " is " + error);
        return {};
    }
    return parseFontMap(*content, problems);
}

std::vector<FontMapEntry> parseFontMap(const std::string& text, std::vector<std::string>& problems) {
    std::vector<FontMapEntry> entries;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string content = trimmed(line);
        if (content.empty() || content.front() == '#') continue;
        const auto f = fields(content);
        const bool weightKnown = f.size() >= 3 && (f[1] == "bold" || f[1] == "regular");
        if (f.size() < 3 || f.size() > 4 || f[0].empty() || f[2].empty() || !weightKnown) {
            problems.push_back("Font map line " + std::to_string(number) + " is not \"family | weight | file | fallback\"");
            continue;
        }
        // Repeated fonts are all kept; the registry's lookup takes the first match, so the earlier
        // line wins.
        entries.push_back({{f[0], f[1] == "bold" ? Weight::Bold : Weight::Regular}, f[2], f.size() == 4 ? f[3] : ""});
    }
    return entries;
}

}  // namespace text
