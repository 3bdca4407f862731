#include "lesson/shell/book_prompt.h"

#include "lesson/common/lesson_text.h"
#include "runtime/loader.h"
#include "runtime/shape.h"
#include "text/block_builder.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"

namespace lesson {

namespace {

constexpr std::uint32_t kPromptBlue = 0x003399;
constexpr std::uint32_t kDarkGreen = 0x1f4a27;
constexpr std::uint32_t kPurple = 0x663399;

std::shared_ptr<rt::Shape> art(const std::string& file, rt::Rect box) {
    return std::make_shared<rt::Shape>("art/" + file, box);
}

// The cover's title and grade stand on their plates, which sit lower in the artwork of the
// resting face than in the lifted one and lower still in the pressed one.
void declareCover(rt::Button& button, rt::FaceState state, const char* suffix, double drop) {
    const std::string s = suffix;
    const text::ParagraphStyle centred{.align = text::Align::Centre};
    text::BlockBuilder("cover_title_" + s, {36, 33 + drop, 82, 42})
        .text(centred, textStyle(kTraditionalBold, 26, kDarkGreen), "جغرافيا")
        .declareOn(button, state, 1);
    text::BlockBuilder("cover_grade_" + s, {36, 155 + drop, 82, 22})
        .text(centred, textStyle(kSimplifiedBold, 11, kPurple), "الصف الأول الثانوى")
        .declareOn(button, state, 2);
}

}  // namespace

std::shared_ptr<rt::Button> makeBookButton() {
    auto button = std::make_shared<rt::Button>("BookButton");
    const rt::Rect box{0, 0, 168, 236};
    button->addFacePart(rt::FaceState::Up, art("book_up.drawing", box));
    button->addFacePart(rt::FaceState::Over, art("book_over.drawing", box));
    button->addFacePart(rt::FaceState::Down, art("book_down.drawing", box));
    button->addFacePart(rt::FaceState::Hit, art("book_hit.drawing", box));
    text::registerOwnFontsWhenAvailable(*button, {kTraditionalBold, kSimplifiedBold});
    declareCover(*button, rt::FaceState::Up, "up", 8);
    declareCover(*button, rt::FaceState::Over, "over", 4);
    declareCover(*button, rt::FaceState::Down, "down", 11);
    text::finishDeclarations(*button, text::BlockKind::Static);
    return button;
}

Symbol7_62::Symbol7_62() : rt::Clip("Symbol7_62", 1) {
    addFrameAction(1, [this] { frame1(); });
    placeInstances();
    text::registerOwnFontsWhenAvailable(*this, {kTraditionalBold});
    text::BlockBuilder("prompt_caption", kCaption)
        .text({.align = text::Align::End}, textStyle(kTraditionalBold, 35, kPromptBlue), "اضغط على الكتاب لاستعراض المحتوى")
        .declareIn(*this);
    text::finishDeclarations(*this, text::BlockKind::Static);
}

// A dotted arrow leads the eye from the caption up and round to the book. The veil lies
// over the arrow and under the book: hidden until a viewer shows, then it quiets the card
// under the viewers, the half-size viewer among them, while the book and the caption stay
// clear beside them.
void Symbol7_62::placeInstances() {
    place({1, 1}, [] { return art("book_prompt_arrow.drawing", {0, 0, 270, 214}); }).at({-120, 111});
    place(veil, "veil", {1, 1}, [] {
        auto veil = art("book_prompt_veil.drawing", {0, 0, kVeil.w, kVeil.h});
        veil->setVisible(false);
        return veil;
    }).at({kVeil.x, kVeil.y});
    place(bok, "bok", {1, 1}, makeBookButton).at({kBook.x, kBook.y});
}

void Symbol7_62::frame1() { bok->onClick(this, &Symbol7_62::loadViewerOnBookClick); }

void Symbol7_62::loadViewerOnBookClick() {
    auto loader = std::make_shared<rt::Loader>();
    loader->load("book_u3_l2");
    addChild(loader);
    loader->setPosition(kViewerAt.x, kViewerAt.y);
    loader->setShownListener([veil = std::weak_ptr(veil)] {
        if (const auto shown = veil.lock()) shown->setVisible(true);
    });
}

}  // namespace lesson
