// Which effect a page turn plays: the one that the setting names, or under "Random" one
// drawn by its number.
#pragma once

#include <optional>
#include <string_view>

#include "runtime/transition.h"

namespace viewer {

// The effect that `name` names, compared exactly and case-sensitively; none for "Random"
// and for any other text.
std::optional<rt::Effect> effectNamed(std::string_view name);

// The number, 1 to 10, that a draw u in [0, 1) picks: 9 × u rounded to the nearest whole
// number, halves upward, plus 1. So 1 and 10 come from intervals of u half as wide as the
// others.
int randomTransitionNumber(double u);
// The effect of a number: 1 blinds, 2 fade, ... 10 zoom, in the order of the names.
rt::Effect effectNumbered(int number);

}  // namespace viewer
