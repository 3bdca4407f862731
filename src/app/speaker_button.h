// The program's mute control: a small round plate with a speaker that sounds or is
// crossed out. A click mutes or unmutes every sound of the program.
#pragma once

#include <array>
#include <memory>

#include "runtime/button.h"
#include "runtime/clip.h"

namespace app {

class SpeakerButton : public rt::Button {
public:
    static constexpr double kSize = 30;

    // Binds its own click, so make it with std::make_shared and use it from then on.
    static std::shared_ptr<SpeakerButton> make();

    // Mutes the program if it sounds, makes it sound if muted, and shows which.
    void toggle();

    SpeakerButton();

private:
    void showMuted(bool muted);

    std::array<std::shared_ptr<rt::Clip>, 3> glyphs_;  // one for each of up, over and down
};

// The clip of the program's own controls, which the stage draws over every movie.
std::shared_ptr<rt::Clip> makeProgramControls(std::shared_ptr<SpeakerButton> speaker);

}  // namespace app
