// Where things stand on the question sheet's pages, in the sheet's own coordinates. The
// multiple-choice items stand at the sheet's origin, so these places serve them too: the
// sheet draws each option's plate and letter, and the item puts its option text and button
// on the same row.
//
// A page reads from the right: the heading at the top right, then the statement or the stem,
// then on multiple-choice pages the three options one under another, (أ) on top, each with
// its letter at the right-hand end of its row and the feedback message to their left. The
// paging buttons and the row of page marks stand along the bottom.
#pragma once

#include <array>

#include "lesson/shell/section_layout.h"
#include "runtime/geometry.h"

namespace lesson::quiz {

// The sheet's pages fill the main screen's rectangle for paged content; the paging buttons
// stand where that layout puts them.
inline constexpr double kSheetWidth = layout::kPagedContent.w;

// The right-hand edge of the headings, statements and stems.
inline constexpr double kTextRight = kSheetWidth - 22;
inline constexpr double kHeadingTop = 0;

// True/false pages: the statement's row, with the answer widget beside the sentence's end,
// on a card.
inline constexpr double kStatementRowCentre = 212;
inline constexpr double kWidgetGap = 14;
inline constexpr rt::Rect kStatementCard{12, 134, 928, 156};

// Multiple-choice pages.
inline constexpr double kStemTop = 60;
inline constexpr double kOptionRowWidth = 300;
inline constexpr double kOptionRowHeight = 50;
inline constexpr double kOptionRowsLeft = kTextRight - kOptionRowWidth;
inline constexpr std::array<rt::Rect, 3> kOptionRows{{{kOptionRowsLeft, 160, kOptionRowWidth, kOptionRowHeight},
                                                      {kOptionRowsLeft, 216, kOptionRowWidth, kOptionRowHeight},
                                                      {kOptionRowsLeft, 272, kOptionRowWidth, kOptionRowHeight}}};
// In each row, from its left edge: the option text ends at kOptionTextRight; the letter
// stands centred on kLetterCentre.
inline constexpr double kOptionTextRight = 238;
inline constexpr double kLetterCentre = 272;
// The feedback field (144 x 42) stands beside the middle row.
inline constexpr rt::Point kFeedbackAt{kOptionRowsLeft - 24 - 144, 220};

// The marks of the twenty pages along the bottom between the paging buttons, the first
// page's at the right.
inline constexpr double kPageMarksY = layout::kNextButtonAt.y + 26;
inline constexpr double kPageMarkFirstX = 694;
inline constexpr double kPageMarkStep = 22;
inline constexpr double kPageMarkGroupGap = 18;
inline constexpr double pageMarkX(int page) {
    return kPageMarkFirstX - (page - 1) * kPageMarkStep - (page > 10 ? kPageMarkGroupGap : 0);
}

}  // namespace lesson::quiz
