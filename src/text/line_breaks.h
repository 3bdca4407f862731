// Where lines may and must end: the line-breaking rules of Unicode (UAX #14, through ICU's
// line BreakIterator; ICU 72 follows Unicode 15.0). Every break opportunity of the engine
// comes from here.
#pragma once

#include <string>
#include <vector>

namespace text {

enum class BreakAfter : char { Must, Allow, None };

// One entry per character: whether a line may or must end after it. `locale` is the
// text's locale, such as "ar_EG", which may tailor the rules.
std::vector<BreakAfter> lineBreakOpportunities(const std::u32string& paragraph, const std::string& locale);

// Whether a line must end after `c`: line feed, carriage return, vertical tab, form feed,
// next line, line separator and paragraph separator. Such a character takes no room.
bool endsLine(char32_t c);

}  // namespace text
