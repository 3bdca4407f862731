// The title-and-map screen of the home frame: the lesson's title in two lines, the unit and
// lesson captions, and the map of Egypt's climatic regions with its legend and kilometre
// scale. It takes no input; its 25 frames loop and show the same on each of them.
#pragma once

#include "runtime/clip.h"

namespace lesson {

class TitleMapScreen : public rt::Clip {
public:
    TitleMapScreen();

    // The room the screen fills, from its origin.
    static constexpr double kWidth = 968;
    static constexpr double kHeight = 552;
    // Where the map's own top-left corner stands.
    static constexpr rt::Point kMapAt{8, 16};

private:
    void placeArtwork();
    void declareTexts();
};

}  // namespace lesson
