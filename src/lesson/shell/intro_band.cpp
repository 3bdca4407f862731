#include "lesson/shell/intro_band.h"

#include "lesson/common/lesson_text.h"
#include "lesson/shell/section_layout.h"
#include "lesson/shell/wheel.h"
#include "runtime/shape.h"
#include "text/block_builder.h"

namespace lesson {

namespace {

constexpr double kMiddle = layout::kIntroBand.h / 2;
constexpr double kWheelInset = 26;  // from each end of the band to a wheel's centre
constexpr double kWheelTurn = 300;  // degrees

// The double rule between a wheel and the cartouche, fed out in pieces.
constexpr int kRulePieces = 10;
constexpr double kRulePiece = 28;
constexpr double kRuleFromWheel = 24;  // from a wheel's centre to the rule's outer end
constexpr int kFirstPieceFrame = 5;
constexpr double kFramesPerPiece = 2.2;
constexpr int kPieceFadeFrames = 3;

// The cartouche that the captions stand on, in the middle of the band.
constexpr rt::Rect kCartouche{(layout::kIntroBand.w - 280) / 2, 6, 280, 44};
constexpr int kCartoucheFrom = 22;
constexpr int kCartoucheSettled = 34;
constexpr double kCartoucheRise = 6;

std::shared_ptr<rt::Shape> art(const char* file, rt::Rect box) {
    return std::make_shared<rt::Shape>(std::string("art/") + file, box);
}

rt::Transform faded(double x, double y, double alpha) { return {x, y, 1, 1, 0, alpha}; }

// A piece that is hidden until `from` and then fades in over `frames` where it stands.
void fadeIn(rt::PlacementSetup placement, rt::Point at, int from, int frames) {
    placement.key(1, faded(at.x, at.y, 0)).key(from, faded(at.x, at.y, 0)).key(from + frames, faded(at.x, at.y, 1));
}

}  // namespace

void placeIntroBand(rt::Clip& intro) {
    const double width = layout::kIntroBand.w;
    const rt::FrameRange all{1, kIntroFrames};
    for (int side = 0; side < 2; ++side) {
        // side 0 is the left end, whose wheel turns clockwise to feed the rule rightwards.
        const double wheelX = side == 0 ? kWheelInset : width - kWheelInset;
        const double inwards = side == 0 ? 1 : -1;
        const double turn = kWheelTurn * inwards;
        intro.place(all, [turn] { return std::make_shared<Wheel>(turn); })
            .key(1, faded(wheelX, kMiddle, 0))
            .key(6, faded(wheelX, kMiddle, 1));
        for (int piece = 0; piece < kRulePieces; ++piece) {
            const double outer = wheelX + inwards * (kRuleFromWheel + piece * kRulePiece);
            const double left = side == 0 ? outer : outer - kRulePiece;
            const int from = kFirstPieceFrame + int(piece * kFramesPerPiece);
            fadeIn(intro.place(all, [] { return art("intro_rule.drawing", {0, 0, kRulePiece, 8}); }),
                   {left, kMiddle - 4}, from, kPieceFadeFrames);
        }
    }
    intro.place(all, [] { return art("intro_cartouche.drawing", {0, 0, kCartouche.w, kCartouche.h}); })
        .key(1, faded(kCartouche.x, kCartouche.y + kCartoucheRise, 0))
        .key(kCartoucheFrom, faded(kCartouche.x, kCartouche.y + kCartoucheRise, 0))
        .key(kCartoucheSettled, faded(kCartouche.x, kCartouche.y, 1));
}

void declareIntroCaptions(rt::Clip& intro, double size) {
    constexpr std::uint32_t kPurple = 0x663399;
    constexpr double kInset = 2;        // of a text block's box
    constexpr double kFromMiddle = 14;  // from the cartouche's diamond to each caption
    const double height = oneLineHeight(size);
    const double top = kCartouche.y + (kCartouche.h - height) / 2;
    const double middle = kCartouche.x + kCartouche.w / 2;
    // Both captions are end-aligned in boxes as wide as their text, one on each side of the
    // diamond: the unit to its right, the lesson to its left.
    const auto caption = [&](const char* name, const char* words, bool rightOfMiddle) {
        text::BlockBuilder block(name, {0, top, 0, height});
        block.text({.align = text::Align::End}, textStyle(kTraditionalBold, size, kPurple), words);
        const double width = block.firstLine().width() + 2 * kInset;
        const double left = rightOfMiddle ? middle + kFromMiddle - kInset : middle - kFromMiddle + kInset - width;
        block.resize(width, height).moveTo(left, top).declareIn(intro, {kIntroFrames, kIntroFrames}, true);
    };
    caption("unit_caption", "الوحدة الثالثة", true);
    caption("lesson_caption", "الدرس الثانى", false);
}

}  // namespace lesson
