// The faces of the quiz's buttons.
#pragma once

#include <memory>

#include "runtime/button.h"

namespace lesson {

enum class Mark { Tick, Cross };

// A round plate with the tick or the cross, 56 x 56 with its shadow below: lighter with a
// blue ring under the pointer, sunk when pressed; hit anywhere on the plate.
std::shared_ptr<rt::Button> makeMarkButton(Mark mark);
inline constexpr double kMarkPlateSize = 56;

// An option button of a multiple-choice item. The option's plate, its letter and its text
// are drawn below the button, so that the letter and the text read on a calm ground: the
// button itself shows nothing at rest, a blue ring and a faint tint under the pointer and a
// deeper one when pressed. It covers one option row of the sheet, and its hit area the
// whole row, letter and text alike.
std::shared_ptr<rt::Button> makeOptionButton();

}  // namespace lesson
