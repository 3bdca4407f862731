// Everything a person does at a program besides pointing with the mouse: keys, touch and
// the mute. The window and the driver hand their events to one Controls, so that both
// take the same paths.
//
// Keys: Escape leaves full screen and F11 toggles it; M mutes or unmutes. On the paged
// screen drawn on top, Page Down, Space and Left act as its next button, Page Up and Right
// as its previous one (the arrows follow the Arabic reading direction), and in the viewer
// + and - act as the zoom buttons and 0 as the normal view. Tab and Shift+Tab move the
// focus through the buttons on the stage, and Enter presses the one that has it.
#pragma once

#include <memory>

#include "app/keys.h"
#include "app/speaker_button.h"
#include "app/touch.h"
#include "runtime/stage.h"

namespace app {

enum class PointerPhase { Down, Move, Up };

class Controls {
public:
    // With `speaker`, the program shows its mute button over the stage.
    Controls(rt::Stage& stage, bool speaker);

    void key(const KeyPress& key);
    void finger(PointerPhase phase, long finger, rt::Point at);
    // A mouse event; those that the system makes from a touch are left out, since the
    // touch itself has been handled.
    void mouse(PointerPhase phase, rt::Point at, bool fromTouch);

    void toggleMute();

private:
    rt::Stage& stage_;
    std::shared_ptr<SpeakerButton> speaker_;
    Touch touch_;
};

}  // namespace app
