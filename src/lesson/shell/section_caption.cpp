#include "lesson/shell/section_caption.h"

#include <array>

#include "lesson/common/lesson_text.h"
#include "lesson/shell/section_layout.h"
#include "runtime/shape.h"
#include "text/block_builder.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"

namespace lesson {

namespace {

struct CaptionData {
    const char* symbol;
    const char* caption;
    int frames;
    bool handOver;  // the caption is two blocks: one up to the frame before the last, one on the last
};

constexpr std::array<CaptionData, 5> kCaptions{{
    {"Symbol4_9", "عنوان الدرس", 10, false},
    {"Symbol15_21", "ملخص الدرس", 15, true},
    {"Symbol2_55", "أسئلة", 15, false},
    {"Symbol33_57", "تعليمات", 15, false},
    {"Symbol37_64", " الكتاب المدرسى", 17, false},
}};

constexpr std::uint32_t kGreen = 0x006600;
// How far the caption travels as it moves in, from the side where Arabic begins.
constexpr double kTravel = 28;
// The flourishes at the plate's two ends open outwards as the caption comes in.
constexpr double kFlourishTravel = 14;

const CaptionData& data(CaptionClip which) { return kCaptions[static_cast<std::size_t>(which)]; }

}  // namespace

SectionCaption::SectionCaption(CaptionClip which) : rt::Clip(data(which).symbol, data(which).frames) {
    const CaptionData& d = data(which);
    const int last = d.frames;
    // The motion settles two frames before the end, so the caption rests a moment before
    // the clip stops; a second block, if any, takes over once the first stands still.
    const int settled = last - 2;
    addFrameAction(last, [this] { stopOnLastFrame(); });

    const rt::Rect plate = layout::kCaptionPlate;
    const double flourishY = (plate.h - 12) / 2;
    place({1, last}, [] { return std::make_shared<rt::Shape>("art/caption_flourish_right.drawing", rt::Rect{0, 0, 40, 12}); })
        .key(1, {plate.w - 54 - kFlourishTravel, flourishY, 1, 1, 0, 0})
        .key(settled, {plate.w - 54, flourishY});
    place({1, last}, [] { return std::make_shared<rt::Shape>("art/caption_flourish_left.drawing", rt::Rect{0, 0, 40, 12}); })
        .key(1, {14 + kFlourishTravel, flourishY, 1, 1, 0, 0})
        .key(settled, {14, flourishY});

    text::registerOwnFontsWhenAvailable(*this, {kArialBold});
    const auto caption = [&d, &plate](const char* name) {
        text::BlockBuilder block(name, {0, 0, plate.w, 32});
        block.text({.align = text::Align::Centre}, textStyle(kArialBold, 20, kGreen), d.caption);
        return block;
    };
    const rt::FrameRange moving = d.handOver ? rt::FrameRange{1, last - 1} : rt::FrameRange{1, last};
    if (auto placement = caption("caption").declareIn(*this, moving, d.handOver)) {
        placement->key(1, {kTravel, 0, 1, 1, 0, 0});
        placement->key(settled, {0, 0});
    }
    if (d.handOver) caption("caption_resting").declareIn(*this, {last, last}, true);
    text::finishDeclarations(*this, text::BlockKind::Static);
}

void SectionCaption::stopOnLastFrame() { stop(); }

}  // namespace lesson
