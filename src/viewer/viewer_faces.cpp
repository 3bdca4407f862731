#include "viewer/viewer_faces.h"

#include <string>

#include "runtime/shape.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"

namespace viewer {

namespace {

// Hit is left out: it gets a plate but no icon, and the text registry takes no caption for it.
constexpr rt::FaceState kShownStates[] = {rt::FaceState::Up, rt::FaceState::Over, rt::FaceState::Down};
constexpr double kCaptionLineHeight = 137.272727;
constexpr rt::Rect kToolPlate{0, 0, 84, 64};
constexpr rt::Rect kArrowPlate{0, 0, 56, 60};
// Leaves 14 on both sides of the 56 wide plate, but 12 above and 20 below.
constexpr rt::Rect kArrowIcon{14, 12, 28, 28};

std::shared_ptr<rt::Shape> art(const std::string& file, rt::Rect box) {
    return std::make_shared<rt::Shape>("art/" + file, box);
}

// The results are parts of artwork file names, so they must match the files.
const char* suffix(rt::FaceState state) {
    switch (state) {
        case rt::FaceState::Up: return "up";
        case rt::FaceState::Over: return "over";
        case rt::FaceState::Down: return "down";
        case rt::FaceState::Hit: return "hit";
    }
    // Reached only by a value outside the four enumerators.
    return "";
}

// Plates `<plate>_up.drawing` ... `<plate>_hit.drawing` in `box`, and on each state the icon: in
// `iconUp` when the face shows no caption, in `iconCaptioned` when it does, a step lower
// when pressed.
std::shared_ptr<rt::Button> plateButton(std::string symbol, const std::string& plate, rt::Rect box,
                                        const std::string& icon, rt::Rect iconUp, rt::Rect iconCaptioned) {
    auto button = std::make_shared<rt::Button>(std::move(symbol));
    for (const rt::FaceState state : kShownStates) {
        button->addFacePart(state, art(plate + "_" + suffix(state) + ".drawing", box));
        rt::Rect at = state == rt::FaceState::Up ? iconUp : iconCaptioned;
        if (state == rt::FaceState::Down) at.y += 1.5;
        button->addFacePart(state, art(icon, at));
    }
    button->addFacePart(rt::FaceState::Hit, art(plate + "_hit.drawing", box));
    return button;
}

// The makers fill this by position, so the order of the fields matters. `at` is the top-left
// corner of `box` in the button's coordinates.
struct Caption {
    std::string name;
    std::string text;
    text::FontName font;
    double size;
    std::uint32_t colour;
    text::BoxSize box;
    rt::Point at;
    // Last and with a default, so that a caption without extra space can omit it.
    double spaceBefore = 0;
};

// Declares one caption, centred in its box, on each of `states`, in front of the face's
// other parts.
void declareCaption(rt::Button& button, const Caption& caption, std::initializer_list<rt::FaceState> states) {
    text::TextStyle style;
    style.font = caption.font;
    style.size = caption.size;
    style.colour = {caption.colour};
    style.lineHeightPercent = kCaptionLineHeight;
    text::ParagraphStyle centred;
    centred.align = text::Align::Centre;
    centred.spaceBefore = caption.spaceBefore;
    for (const rt::FaceState state : states) {
        text::BlockRecord record;
        record.owner = &button;
        record.name = caption.name;
        record.kind = text::BlockKind::Static;
        record.box = caption.box;
        record.layout = text::LayoutType::Paragraph;
        record.content = {text::ParagraphBuilder(centred).add(style, caption.text).build()};
        // On a plate button this is 2, after plate and icon; on the zoom heading it is 1. The
        // caption lands in front either way.
        record.placement = text::StatePlacement{state, int(button.faceParts(state).size())};
        text::declareBlock(std::move(record), nullptr, caption.at);
    }
    // Closes the button's static texts, so this function is called once per button, after its
    // artwork is complete.
    text::finishDeclarations(button, text::BlockKind::Static);
}

const text::FontName kTraditionalBold{"Traditional Arabic", text::Weight::Bold};
const text::FontName kMiriamFixed{"Miriam Fixed", text::Weight::Regular};

}  // namespace

std::shared_ptr<rt::Button> makeSymbol2_6() {
    auto button = plateButton("Symbol2_6", "viewer_tool", kToolPlate, "viewer_icon_enlarge.drawing", {24, 10, 36, 36},
                              {31, 4, 22, 22});
    text::registerOwnFontsWhenAvailable(*button, {kTraditionalBold});
    declareCaption(*button, {"enlarge_caption", "تكبير", kTraditionalBold, 20, 0x000000, {60.4, 28.55}, {11.8, 10}, 12},
                   {rt::FaceState::Over, rt::FaceState::Down});
    return button;
}

std::shared_ptr<rt::Button> makeSymbol3_8() {
    auto button = plateButton("Symbol3_8", "viewer_tool", kToolPlate, "viewer_icon_reduce.drawing", {24, 10, 36, 36},
                              {31, 4, 22, 22});
    text::registerOwnFontsWhenAvailable(*button, {kMiriamFixed});
    declareCaption(*button, {"reduce_caption", "تصغير", kMiriamFixed, 20, 0x000000, {72.15, 20.25}, {5.9, 19}},
                   {rt::FaceState::Over, rt::FaceState::Down});
    return button;
}

std::shared_ptr<rt::Button> makeZv_11() {
    auto button = std::make_shared<rt::Button>("zv_11");
    for (const rt::FaceState state : {rt::FaceState::Up, rt::FaceState::Over, rt::FaceState::Down, rt::FaceState::Hit})
        button->addFacePart(state, art("viewer_zoom_heading.drawing", {0, 0, 149.7, 158.75}));
    button->setUseHandCursor(false);
    text::registerOwnFontsWhenAvailable(*button, {kMiriamFixed});
    declareCaption(*button, {"zoom_caption", "zoom", kMiriamFixed, 55, 0x00cc00, {149.7, 158.75}, {0, 0}},
                   {rt::FaceState::Up, rt::FaceState::Over, rt::FaceState::Down});
    return button;
}

std::shared_ptr<rt::Button> makeNormalViewFace() {
    return plateButton("NormalViewFace", "viewer_tool", kToolPlate, "viewer_icon_normal.drawing", {24, 12, 36, 36},
                       {24, 12, 36, 36});
}

std::shared_ptr<rt::Button> makeNextPageFace() {
    return plateButton("NextPageFace", "viewer_arrow", kArrowPlate, "viewer_icon_next.drawing", kArrowIcon, kArrowIcon);
}

std::shared_ptr<rt::Button> makePreviousPageFace() {
    return plateButton("PreviousPageFace", "viewer_arrow", kArrowPlate, "viewer_icon_previous.drawing", kArrowIcon,
                       kArrowIcon);
}

std::shared_ptr<rt::Button> makeEmblemFace() {
    auto button = std::make_shared<rt::Button>("EmblemFace");
    for (const rt::FaceState state : {rt::FaceState::Up, rt::FaceState::Over, rt::FaceState::Down, rt::FaceState::Hit})
        button->addFacePart(state, art("viewer_emblem.drawing", {0, 0, 64, 64}));
    button->setUseHandCursor(false);
    return button;
}

}  // namespace viewer
