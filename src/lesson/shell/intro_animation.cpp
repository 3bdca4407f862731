#include "lesson/shell/intro_animation.h"

#include <array>

#include "lesson/common/lesson_text.h"
#include "lesson/shell/intro_band.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"

namespace lesson {

namespace {

struct IntroData {
    const char* symbol;
    double captionSize;
};

// Rows must keep IntroClip's order, because data() indexes by enumerator value: book_61 is 2 and
// so gets size 20.
constexpr std::array<IntroData, 3> kIntros{{{"summary_15", 22}, {"question_22", 22}, {"book_61", 20}}};

const IntroData& data(IntroClip which) { return kIntros[static_cast<std::size_t>(which)]; }

}  // namespace

IntroAnimation::IntroAnimation(IntroClip which) : rt::Clip(data(which).symbol, kIntroFrames) {
    addFrameAction(kIntroFrames, [this] { stopOnLastFrame(); });
    placeIntroBand(*this);
    text::registerOwnFontsWhenAvailable(*this, {kTraditionalBold});
    declareIntroCaptions(*this, data(which).captionSize);
    text::finishDeclarations(*this, text::BlockKind::Static);
}

void IntroAnimation::stopOnLastFrame() { stop(); }

}  // namespace lesson
