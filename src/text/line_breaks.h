// Line-break opportunities of a paragraph through libunibreak.
#pragma once

#include <string>
#include <vector>

namespace text {

enum class BreakAfter : char { Must, Allow, None };

// One entry per character: whether a line may or must end after it.
std::vector<BreakAfter> lineBreakOpportunities(const std::u32string& paragraph, const std::string& locale);

}  // namespace text
