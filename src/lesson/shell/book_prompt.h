// The book prompt of the textbook section: a caption that asks the student to click on the
// book, and the book button `bok`. Each click on the book loads a further viewer into the
// prompt, at full size and on top of everything the prompt holds, the viewers of earlier
// clicks included; each viewer keeps its own page and zoom.
//
// The clip's origin is the corner of the viewers it loads, less (-130, -125). The book
// stands to the left of that corner and the caption below the viewer's tools (kBook,
// kCaption), where a viewer at that place draws nothing in its normal view, so that both
// stay in sight and the book in reach beside the viewers it opened.
#pragma once

#include <memory>

#include "runtime/button.h"
#include "runtime/clip.h"
#include "runtime/geometry.h"

namespace lesson {

class Symbol7_62 : public rt::Clip {
public:
    Symbol7_62();

    std::shared_ptr<rt::Button> bok;
    // Quiets the card under the viewers once one shows.
    std::shared_ptr<rt::DisplayObject> veil;

    void frame1();
    void loadViewerOnBookClick();

    // Where each viewer stands in the prompt.
    static constexpr rt::Point kViewerAt{-130, -125};
    // The book button's box, the caption's and the veil's, in the prompt's coordinates.
    static constexpr rt::Rect kBook{-294, 5, 168, 236};
    static constexpr rt::Rect kCaption{-253, 331, 389.05, 57.6};
    static constexpr rt::Rect kVeil{-122, -113, 790, 550};

private:
    void placeInstances();
};

// The book button: a closed textbook that rises under the pointer and sinks when pressed,
// its title on the cover. 168 x 236, its box's corner at its origin.
std::shared_ptr<rt::Button> makeBookButton();

}  // namespace lesson
