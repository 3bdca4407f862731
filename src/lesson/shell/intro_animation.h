// The intro animations of the summary, questions and textbook sections: 40 frames in the
// band across the top of the section's card (intro_band.h), ending on the unit and the
// lesson, where the clip stops and stays as the section's sub-heading.
#pragma once

#include "runtime/clip.h"

namespace lesson {

enum class IntroClip {
    summary_15,   // Traditional Arabic 22 bold
    question_22,  // Traditional Arabic 22 bold
    book_61,      // Traditional Arabic 20 bold
};

class IntroAnimation : public rt::Clip {
public:
    // Constructing one only declares its frames, so it may be made ahead of its frame.
    static constexpr bool kConstructedWithoutEffects = true;

    explicit IntroAnimation(IntroClip which);

    void stopOnLastFrame();
};

}  // namespace lesson
