#include "lesson/shell/faces.h"

#include <array>

#include "lesson/common/lesson_text.h"
#include "runtime/shape.h"
#include "text/block_builder.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"

namespace lesson {

namespace {

constexpr std::uint32_t kDarkRed = 0x990000;
constexpr std::uint32_t kBlue = 0x0000cc;
constexpr std::uint32_t kDarkBlue = 0x000099;

// Chooses the dressing function. Next and Previous share one and differ in artwork prefix and
// caption box.
enum class Kind { Menu, Back, Exit, Next, Previous };

// One row of kFaces. A Menu row needs an icon, because dressMenu turns the pointer into a
// std::string, which must not be built from null; the other kinds never read it.
struct FaceData {
    const char* symbol;
    Kind kind;
    const char* caption;
    const char* icon;  // menu faces only
};

constexpr std::array<FaceData, 11> kFaces{{
    {"Symbol6_10", Kind::Menu, "ملخص الدرس", "icon_summary.drawing"},
    {"Symbol7_11", Kind::Menu, "أسئلة", "icon_questions.drawing"},
    {"Symbol8_12", Kind::Menu, "تعليمات", "icon_instructions.drawing"},
    {"Symbol9_13", Kind::Menu, " الكتاب المدرسى", "icon_textbook.drawing"},
    {"Symbol12_20", Kind::Back, "عنوان الدرس", nullptr},
    {"Symbol18_54", Kind::Back, "ملخص الدرس", nullptr},
    {"Symbol36_59", Kind::Back, "أسئلة", nullptr},
    {"Symbol40_66", Kind::Back, "تعليمات", nullptr},
    {"ext_14", Kind::Exit, "خروج", nullptr},
    {"flatgreyplay_17", Kind::Next, "تالى", nullptr},
    {"flatgreyback_16", Kind::Previous, "السابق", nullptr},
}};

std::shared_ptr<rt::Shape> art(const std::string& file, rt::Rect box) {
    return std::make_shared<rt::Shape>("art/" + file, box);
}

// A plate in the three states, `<plate>_up.drawing` to `<plate>_down.drawing`, with `icon` on top;
// the pressed plate carries the icon one step lower, as the plate itself sinks.
// The hit area `<plate>_hit.drawing` fills `hitBox`.
void addPlates(rt::Button& button, const std::string& plate, rt::Rect box, const std::string& icon, rt::Rect iconBox,
               rt::Rect hitBox) {
    const std::pair<rt::FaceState, const char*> states[] = {
        {rt::FaceState::Up, "up"}, {rt::FaceState::Over, "over"}, {rt::FaceState::Down, "down"}};
    for (const auto& [state, suffix] : states) {
        button.addFacePart(state, art(plate + "_" + suffix + ".drawing", box));
        if (icon.empty()) continue;
        rt::Rect at = iconBox;
        if (state == rt::FaceState::Down) at.y += 2;
        button.addFacePart(state, art(icon, at));
    }
    button.addFacePart(rt::FaceState::Hit, art(plate + "_hit.drawing", hitBox));
}

// The menu and back-button faces change the caption's colour under the pointer: one block
// in dark red for the up state, one in blue shared by over and down.
void declareTwoColourCaption(rt::Button& button, const char* caption, rt::Rect box, int upPosition, int overPosition) {
    const text::ParagraphStyle centred{.align = text::Align::Centre};
    text::BlockBuilder("caption_up", box)
        .text(centred, textStyle(kArialBold, 20, kDarkRed), caption)
        .declareOn(button, rt::FaceState::Up, upPosition);
    // This block needs a name apart from the up state's, since one name declared for several
    // states is one caption and so has one colour.
    text::BlockBuilder over("caption_over", box);
    over.text(centred, textStyle(kArialBold, 20, kBlue), caption);
    over.declareOn(button, rt::FaceState::Over, overPosition);
    over.declareOn(button, rt::FaceState::Down, overPosition);
}

void dressMenu(rt::Button& button, const FaceData& face) {
    // The icon spans x 156.5 to 188.5, and the caption box below ends at 8 + 140 = 148, so text
    // that fits its box stays clear of the icon.
    addPlates(button, "menu", {0, 0, 200, 56}, face.icon, {156.5, 10, 32, 32}, {0, 0, 200, 56});
    // As in the other dressing functions, the font is registered before the caption that uses it
    // is declared.
    text::registerOwnFontsWhenAvailable(button, {kArialBold});
    declareTwoColourCaption(button, face.caption, {8, 7.5, 140, 32}, 1, 1);
}

void dressBack(rt::Button& button, const FaceData& face) {
    const rt::Rect box{0, 0, 154, 52};
    button.addFacePart(rt::FaceState::Over, art("back_over.drawing", box));
    button.addFacePart(rt::FaceState::Down, art("back_down.drawing", box));
    button.addFacePart(rt::FaceState::Hit, art("back_hit.drawing", box));
    text::registerOwnFontsWhenAvailable(button, {kArialBold});
    declareTwoColourCaption(button, face.caption, {2, 8, 128, 32}, -1, 0);
}

void dressExit(rt::Button& button, const FaceData& face) {
    addPlates(button, "exit", {0, 0, 130, 52}, "icon_exit.drawing", {94, 10, 28, 28}, {0, 0, 130, 52});
    text::registerOwnFontsWhenAvailable(button, {kSimplifiedBold});
    text::BlockBuilder caption("caption", {6, 3, 82, 38});
    caption.text({.align = text::Align::End}, textStyle(kSimplifiedBold, 25, 0x000000), face.caption);
    for (auto state : {rt::FaceState::Up, rt::FaceState::Over, rt::FaceState::Down}) caption.declareOn(button, state, 1);
}

// Next and previous are mirror images: `prefix` names the artwork, the disc stands at
// `discCentre`, and the caption stands on the side of the pill away from the disc. The
// pointer reaches the disc only, the button's shape at rest, so that the pill that opens
// under it is a label, not a larger target.
void dressPager(rt::Button& button, const FaceData& face, const std::string& prefix, rt::Point discCentre,
                rt::Rect captionBox, text::Align align) {
    const rt::Rect box{0, 0, 128, 52};
    button.addFacePart(rt::FaceState::Up, art(prefix + "_up.drawing", box));
    button.addFacePart(rt::FaceState::Up, art(prefix + "_arrow.drawing", box));
    button.addFacePart(rt::FaceState::Over, art(prefix + "_shadow.drawing", box));
    button.addFacePart(rt::FaceState::Over, art(prefix + "_over.drawing", box));
    button.addFacePart(rt::FaceState::Over, art(prefix + "_arrow_over.drawing", box));
    button.addFacePart(rt::FaceState::Down, art(prefix + "_down.drawing", box));
    button.addFacePart(rt::FaceState::Down, art(prefix + "_arrow_over.drawing", {box.x, box.y + 1, box.w, box.h}));
    constexpr double kDiscRadius = 24;
    const rt::Rect disc{discCentre.x - kDiscRadius, discCentre.y - kDiscRadius, 2 * kDiscRadius, 2 * kDiscRadius};
    button.addFacePart(rt::FaceState::Hit, art(prefix + "_hit.drawing", disc));
    text::registerOwnFontsWhenAvailable(button, {kSimplifiedBold});
    text::BlockBuilder caption("caption", captionBox);
    caption.kind(text::BlockKind::NamedField).text({.align = align}, textStyle(kSimplifiedBold, 22, kDarkBlue), face.caption);
    caption.declareOn(button, rt::FaceState::Over, 3);
    caption.declareOn(button, rt::FaceState::Down, 2);
}

}  // namespace

std::shared_ptr<rt::Button> makeButton(Face which) {
    const FaceData& face = kFaces[static_cast<std::size_t>(which)];
    auto button = std::make_shared<rt::Button>(face.symbol);
    switch (face.kind) {
        case Kind::Menu: dressMenu(*button, face); break;
        case Kind::Back: dressBack(*button, face); break;
        case Kind::Exit: dressExit(*button, face); break;
        case Kind::Next: dressPager(*button, face, "next", {26, 24}, {50, 6, 64, 36}, text::Align::End); break;
        case Kind::Previous: dressPager(*button, face, "prev", {102, 24}, {12, 6, 64, 36}, text::Align::End); break;
    }
    const bool named = face.kind == Kind::Next || face.kind == Kind::Previous;
    text::finishDeclarations(*button, named ? text::BlockKind::NamedField : text::BlockKind::Static);
    return button;
}

std::shared_ptr<rt::Clip> makeHomeLabel() {
    auto label = std::make_shared<rt::Clip>("HomeLabel", 1);
    text::registerOwnFontsWhenAvailable(*label, {kArialRegular});
    text::BlockBuilder("home_caption", {0, 0, 80, 24})
        .text({.align = text::Align::Centre}, textStyle(kArialRegular, 14, 0x666666), "الرئيسية")
        .declareIn(*label);
    text::finishDeclarations(*label, text::BlockKind::Static);
    return label;
}

// The button declares no text itself: the caption belongs to the label clip, which registers its
// font and finishes its declarations on its own.
std::shared_ptr<rt::Button> makeHomeButton() {
    auto button = std::make_shared<rt::Button>("HomeButton");
    addPlates(*button, "home", {10, 0, 60, 60}, "", {}, {0, 0, 80, 84});
    // One label under the disc, the same instance in every state.
    auto label = makeHomeLabel();
    // The disc ends at y 60 and the label is 24 high, so together they fill the 84-high hit area.
    label->setPosition(0, 60);
    label->start();
    for (auto state : {rt::FaceState::Up, rt::FaceState::Over, rt::FaceState::Down}) button->addFacePart(state, label);
    return button;
}

std::shared_ptr<rt::Button> makeStripEmblem() {
    auto button = std::make_shared<rt::Button>("StripEmblem");
    addPlates(*button, "badge", {-20, -20, 40, 40}, "wheel.drawing", {-13, -14, 26, 26}, {-20, -20, 40, 40});
    button->setUseHandCursor(false);
    return button;
}

}  // namespace lesson
