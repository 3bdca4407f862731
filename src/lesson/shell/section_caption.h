// The section captions: the name of the section moving in on the header's centre plate,
// then standing still on the clip's last frame, where the clip stops. They carry no button.
//
// The clip's origin is the plate's top-left corner (layout::kCaptionPlate); everything it
// draws stays on the plate.
#pragma once

#include "runtime/clip.h"

namespace lesson {

enum class CaptionClip {
    Symbol4_9,    // "عنوان الدرس", home, 10 frames
    Symbol15_21,  // "ملخص الدرس", summary, 15 frames: one block on 1 to 14, another on 15
    Symbol2_55,   // "أسئلة", questions, 15 frames
    Symbol33_57,  // "تعليمات", instructions, 15 frames
    Symbol37_64,  // " الكتاب المدرسى" (with its leading space), textbook, 17 frames
};

class SectionCaption : public rt::Clip {
public:
    // Constructing one only declares its frames, so it may be made ahead of its frame.
    static constexpr bool kConstructedWithoutEffects = true;

    explicit SectionCaption(CaptionClip which);

    void stopOnLastFrame();
};

}  // namespace lesson
