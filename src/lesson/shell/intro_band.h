// The band across the top of a section's card in which an intro animation plays
// (layout::kIntroBand, 952 x 56; the intro's origin is the band's top-left corner).
//
// Its motion: two wheels fade in at the band's two ends and turn, and as they turn they
// feed out a double rule towards the middle, piece by piece; then the cartouche in the
// middle rises into place, and on frame 40 the unit and the lesson stand on it, the unit
// to the right, where an Arabic line begins. Nothing moves after frame 36.
#pragma once

#include "runtime/clip.h"

namespace lesson {

inline constexpr int kIntroFrames = 40;

// Places the band's artwork and its two wheels in `intro`.
void placeIntroBand(rt::Clip& intro);

// Declares the unit and the lesson captions on the cartouche, in Traditional Arabic bold of
// `size`, for frame 40 only.
void declareIntroCaptions(rt::Clip& intro, double size);

}  // namespace lesson
