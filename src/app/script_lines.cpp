#include "app/script_lines.h"

#include <limits>
#include <string_view>

namespace app {

namespace {
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
}  // namespace

ScriptLines::Read ScriptLines::next(std::string& line) {
    line.assign(kLongestLine + 1, '\0');
    // Stores at most kLongestLine bytes; a line feed is taken from the stream, not stored.
    in_.getline(line.data(), static_cast<std::streamsize>(line.size()));
    const auto taken = static_cast<std::size_t>(in_.gcount());
    if (in_.bad() || (in_.fail() && taken == 0)) {
        line.clear();
        return Read::End;
    }
    ++number_;
    if (in_.fail()) {
        // Full without a line feed: the rest of the line is read and dropped.
        in_.clear();
        in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        line.clear();
        return in_.bad() ? Read::End : Read::TooLong;
    }
    line.resize(in_.eof() ? taken : taken - 1);
    if (number_ == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    return Read::Line;
}

}  // namespace app
