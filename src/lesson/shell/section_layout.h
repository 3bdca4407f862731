// Where things stand on the main screen, in stage coordinates (1024 x 768).
//
// The stage reads as one page: the header band (y 16 to 84) with its three plates, the
// publisher on the left, the subject and grade on the right and the section's caption in
// the centre; the footer band (y 660 to 752) with the menu row, the navigation strip at its
// right-hand end and the exit or the way home at its left-hand end; and between them the
// section's card (section_ground, x 20 to 1004, y 92 to 648), on which each section's
// content clip stands.
//
// Inside a section's card, the intro animation plays in a band across the card's top
// (kIntroBand) and, once stopped, keeps showing the unit and the lesson there as the
// section's sub-heading. The content stands below that band from its first frame, so that
// neither covers the other at any moment. The instructions screen is both the intro and the
// content of its section and fills the card.
//
// Nothing that the shell adds (captions, intros, strips, menu) ever enters the content
// rectangles below, in motion or at rest.
#pragma once

#include "runtime/geometry.h"

namespace lesson::layout {

// The header's centre plate, where each section's caption moves in and stays.
inline constexpr rt::Rect kCaptionPlate{372, 31, 280, 40};

// The band across the top of a section's card where its intro animation plays.
inline constexpr rt::Rect kIntroBand{36, 98, 952, 56};

// Home frame: the title-and-map screen, on the open paper between the bands (there is no
// card and no intro on the home frame).
inline constexpr rt::Rect kTitleAndMap{28, 96, 968, 552};

// Summary section (frames 2 and 3) and questions section (frames 4 and 5): the paged
// summary and the question sheet each stand with their clip's origin at the corner of this
// rectangle and keep their pages inside it ...
inline constexpr rt::Rect kPagedContent{36, 160, 952, 420};
// ... and their next and previous buttons (128 x 52 each, faces flatgreyplay_17 and
// flatgreyback_16) stand at these points, in the clip's own coordinates: next at the left,
// where an Arabic page reads on, previous at the right. They lie inside kPagedContent.
inline constexpr rt::Point kNextButtonAt{8, 366};
inline constexpr rt::Point kPreviousButtonAt{816, 366};

// Textbook section (frames 40 and 41): the half-size viewer panel with `mbk` on the right of
// the card, the book prompt on the left. The book prompt (Symbol7_62) is placed with its
// origin at kBookPromptOrigin, so that the full-size viewer (800 x 600) that each click on
// `bok` loads at (-130, -125) of the prompt stands at x 204 to 1004 and y 84 to 684, over
// the card's right-hand part and the half-size viewer; the book stays to its left, in the
// column x 24 to 204 where that viewer draws nothing. The prompt's caption, its book and
// the arrow between them lie inside kBookPromptArea (stage coordinates).
inline constexpr rt::Point kBookPromptOrigin{334, 209};
inline constexpr rt::Rect kBookPromptArea{36, 208, 452, 404};
inline constexpr rt::Rect kViewerPanel{548, 176, 440, 340};

}  // namespace lesson::layout
