#include "lesson/shell/main_screen.h"

#include "lesson/shell/faces.h"
#include "runtime/shape.h"
#include "runtime/window_services.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"

namespace lesson {

namespace {

constexpr int kTotalFrames = 41;
constexpr double kMenuRowY = 680;

// The menu row runs right to left in menu order, as an Arabic page reads.
constexpr double menuSlotX(int number) { return 798 - (number - 1) * 210; }

rt::Transform at(double x, double y) { return {x, y}; }

const text::FontName kSimplifiedBold{"Simplified Arabic", text::Weight::Bold};
const text::FontName kArialBold{"Arial", text::Weight::Bold};
constexpr double kCaptionLineHeight = 137.272727;

// A one-line caption, centred in a box as wide as the header plate it sits on, shown on
// every frame but the textbook section's.
void declareCaption(MainScreen& screen, std::string name, std::string caption, text::FontName font, double size,
                    std::uint32_t colour, rt::Point at, double width) {
    text::TextStyle style;
    style.font = std::move(font);
    style.size = size;
    style.colour = {colour};
    style.lineHeightPercent = kCaptionLineHeight;
    text::BlockRecord record;
    record.owner = &screen;
    record.name = std::move(name);
    record.kind = text::BlockKind::Static;
    record.box = {width, size * kCaptionLineHeight / 100 + 4};
    record.layout = text::LayoutType::Point;
    text::ParagraphStyle centred;
    centred.align = text::Align::Centre;
    record.content = {text::ParagraphBuilder(centred).add(style, caption).build()};
    record.placement = rt::FrameRange{1, 39};
    record.scene = "Scene 1";
    record.frameVarying = true;
    record.presentAtStart = true;
    text::declareBlock(std::move(record), nullptr, at);
}

std::shared_ptr<rt::DisplayObject> artwork(const std::string& file, rt::Rect box) {
    return std::make_shared<rt::Shape>("art/" + file, box);
}

}  // namespace

MainScreen::MainScreen() : rt::Clip("MainScreen", kTotalFrames) {
    addFrameAction(1, [this] { frame1(); });
    addFrameAction(3, [this] { frame3(); });
    addFrameAction(5, [this] { frame5(); });
    addFrameAction(7, [this] { frame7(); });
    addFrameAction(40, [this] { frame40(); });
    addFrameAction(41, [this] { frame41(); });
    addLabel(1, "rr");
    addLabel(2, "rr1");
    addLabel(4, "rr2");
    addLabel(6, "rr3");
    addLabel(40, "rr4");
    placeInstances();
    text::registerOwnFontsWhenAvailable(*this, {kSimplifiedBold, kArialBold});
    declareTexts();
    text::finishDeclarations(*this, text::BlockKind::Static);
}

void MainScreen::placeInstances() {
    place({1, kTotalFrames}, [] { return artwork("paper.svg", {0, 0, 1024, 768}); });
    place({2, 7}, [] { return artwork("section_ground.svg", {0, 0, 1000, 560}); }).at(at(12, 90));

    // Each menu button stays the same instance from the home frame up to its own section,
    // so the sections before it keep it on screen and live.
    place(button_1, "button_1", {1, 1}, [] { return makeMenuButton("Symbol6_10", "icon_summary.svg"); })
        .at(at(menuSlotX(1), kMenuRowY));
    place(button_2, "button_2", {1, 3}, [] { return makeMenuButton("Symbol7_11", "icon_questions.svg"); })
        .at(at(menuSlotX(2), kMenuRowY));
    place(button_3, "button_3", {1, 5}, [] { return makeMenuButton("Symbol8_12", "icon_instructions.svg"); })
        .at(at(menuSlotX(3), kMenuRowY));
    place(button_4, "button_4", {1, 7}, [] { return makeMenuButton("Symbol9_13", "icon_textbook.svg"); })
        .at(at(menuSlotX(4), kMenuRowY));
    place(ext, "ext", {1, 1}, makeExitButton).at(at(28, kMenuRowY + 2));

    place({40, 41}, [] { return artwork("viewer_panel.svg", {0, 0, 440, 340}); }).at(at(292, 180));
    place(mbk, "mbk", {40, 41}, [] { return std::make_shared<rt::Clip>("EmptyClip", 1); }).at(at(312, 170));
    place(ret, "ret", {40, 41}, makeHomeButton).at(at(40, 674));
}

// The subject and the grade on the right-hand header plate, where an Arabic page begins;
// the publisher on the left-hand one.
void MainScreen::declareTexts() {
    declareCaption(*this, "subject_caption", "جغرافيا", kSimplifiedBold, 20, 0x006600, {776, 21}, 226);
    declareCaption(*this, "grade_caption", "الصف الأول الثانوى", kSimplifiedBold, 20, 0x663399, {776, 48}, 226);
    declareCaption(*this, "publisher_caption", "دار المعرفة التعليمية", kArialBold, 18, 0x990000, {22, 23},
                   234);
    declareCaption(*this, "department_caption", "قسم المناهج الرقمية", kArialBold, 18, 0x663399, {22, 49}, 234);
}

void MainScreen::frame1() {
    button_1->onClick(this, &MainScreen::goSummary);
    button_2->onClick(this, &MainScreen::goQuestions);
    button_3->onClick(this, &MainScreen::goInstructions);
    button_4->onClick(this, &MainScreen::goTextbook);
    ext->onClick(this, &MainScreen::exitApplication);
    rt::WindowServices::instance().setFullScreen(true);
    stop();
}

void MainScreen::frame3() {
    button_2->onClick(this, &MainScreen::goQuestions);
    button_3->onClick(this, &MainScreen::goInstructions);
    button_4->onClick(this, &MainScreen::goTextbook);
    stop();
}

void MainScreen::frame5() {
    button_3->onClick(this, &MainScreen::goInstructions);
    button_4->onClick(this, &MainScreen::goTextbook);
    stop();
}

void MainScreen::frame7() {
    button_4->onClick(this, &MainScreen::goTextbook);
    stop();
}

void MainScreen::frame40() {
    ret->onClick(this, &MainScreen::returnHome);
    myLoader = std::make_shared<rt::Loader>();
    myLoader->load("book_u3_l2");
    mbk->addChild(myLoader);
    myLoader->setPosition(0, 30);
    myLoader->setScale(0.5, 0.5);
    rt::WindowServices::instance().setFullScreen(true);
}

void MainScreen::frame41() { stop(); }

void MainScreen::goSummary() { gotoAndPlay("rr1"); }
void MainScreen::goQuestions() { gotoAndPlay("rr2"); }
void MainScreen::goInstructions() { gotoAndPlay("rr3"); }
void MainScreen::goTextbook() { gotoAndPlay("rr4"); }
void MainScreen::returnHome() { gotoAndPlay(1); }

// On a system that names itself Windows the host that runs the lesson is asked to quit;
// elsewhere the runtime itself exits. The match is case-sensitive, as the name reports it.
void MainScreen::exitApplication() {
    auto& services = rt::WindowServices::instance();
    if (services.systemName().find("Windows") != std::string::npos)
        services.hostCommand("quit");
    else
        services.exit(0);
}

}  // namespace lesson
