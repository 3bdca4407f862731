// The navigation strips: a plate that rises into the footer's right-hand end with two
// buttons on it, the back button, which names the section before this one, and an emblem
// that leads nowhere. On its last frame the strip stops and binds the back button, which
// then sends the main screen back one section; until then neither button does anything,
// and the emblem never does.
//
// The clip's origin is the plate's top-left corner; the plate is 200 x 56, the size of a
// menu plate, and stands in the menu row's first slot.
#pragma once

#include <memory>
#include <string>

#include "runtime/button.h"
#include "runtime/clip.h"

namespace lesson {

enum class StripClip {
    Symbol11_19,  // summary: back button_8 to "rr", other button_7; stops on 10
    Symbol16_53,  // questions: back button_9 to "rr1", other button_11; stops on 11
    Symbol35_58,  // instructions: back button_15 to "rr2", other button_12; stops on 11
    Symbol39_65,  // textbook: back button_14 to "rr3", other tt; stops on 15
};

class NavigationStrip : public rt::Clip {
public:
    // Constructing one only declares its frames, so it may be made ahead of its frame.
    static constexpr bool kConstructedWithoutEffects = true;

    explicit NavigationStrip(StripClip which);

    std::shared_ptr<rt::Button> back;   // button_8, button_9, button_15 or button_14
    std::shared_ptr<rt::Button> other;  // button_7, button_11, button_12 or tt

    // The last frame's action: binds the back button and stops.
    void bindBackAndStop();
    // The back button's click: the main screen jumps to the section before and plays.
    void goBack();

private:
    std::string backLabel_;
};

}  // namespace lesson
