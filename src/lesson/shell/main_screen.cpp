#include "lesson/shell/main_screen.h"

#include "lesson/common/lesson_text.h"
#include "lesson/content/lesson_summary.h"
#include "lesson/content/title_map_screen.h"
#include "lesson/quiz/question_sheet.h"
#include "lesson/shell/book_prompt.h"
#include "lesson/shell/faces.h"
#include "lesson/shell/instructions_screen.h"
#include "lesson/shell/intro_animation.h"
#include "lesson/shell/navigation_strip.h"
#include "lesson/shell/section_caption.h"
#include "lesson/shell/section_layout.h"
#include "runtime/shape.h"
#include "runtime/window_services.h"
#include "text/block_builder.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"

namespace lesson {

namespace {

constexpr int kTotalFrames = 41;
constexpr double kMenuRowY = 680;

// The menu row runs right to left in menu order, as an Arabic page reads.
constexpr double menuSlotX(int number) { return 798 - (number - 1) * 210; }

rt::Transform at(double x, double y) { return {x, y}; }

std::shared_ptr<rt::Shape> artwork(const std::string& file, rt::Rect box) {
    return std::make_shared<rt::Shape>("art/" + file, box);
}

// A one-line caption on a header plate, shown on every frame but the textbook section's. The
// blocks of the lesson's outermost clip belong to its scene.
void declareHeaderCaption(MainScreen& screen, std::string name, std::string text, text::FontName font, double size,
                          std::uint32_t colour, rt::Point at, double width) {
    text::BlockBuilder(std::move(name), {at.x, at.y, width, oneLineHeight(size)})
        .scene("Scene 1")
        .text({.align = text::Align::Centre}, textStyle(font, size, colour), text)
        .declareIn(screen, {1, 39}, true);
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
    // The textbook section's viewer goes with the section: a loader kept past it would keep
    // that viewer, with its pages, alive off the screen.
    addFrameListener([this](int frame) {
        if (frame < 40) myLoader.reset();
    });
    placeInstances();
    text::registerOwnFontsWhenAvailable(*this, {kSimplifiedBold, kArialBold});
    declareTexts();
    text::finishDeclarations(*this, text::BlockKind::Static);
}

// Placements stack in the order they are declared, the first at the back:
//   1. the paper, with the section's card on it outside the home frame;
//   2. the section's content clip, on its card;
//   3. the shell's animations: the intro in its band on the card, the caption on the
//      header's centre plate, the navigation strip at the footer's right-hand end;
//   4. the textbook section's viewer panel and `mbk`, then the book prompt above them, so
//      that the full-size viewers it loads stand over the half-size one, then the textbook
//      section's strip, so that no viewer covers its back button;
//   5. the buttons of the footer, `ret` among them;
//   6. the header's captions, declared after the placements (declareTexts).
// The content clips stand in the rectangles of section_layout.h; nothing of the shell enters
// them. Each section's clips are placed on both of its frames, so that they are created
// when the section is entered and stay the same instances while it rests.
void MainScreen::placeInstances() {
    // The sections' paper has their card drawn on it, so that one opaque picture is copied
    // for both.
    place({1, 1}, [] { return artwork("paper.drawing", {0, 0, 1024, 768}); });
    place({2, kTotalFrames}, [] { return artwork("paper_section.drawing", {0, 0, 1024, 768}); });

    // Content clips.
    // Home (frame 1): the title-and-map screen, at layout::kTitleAndMap.
    place({1, 1}, [] { return std::make_shared<TitleMapScreen>(); })
        .at(at(layout::kTitleAndMap.x, layout::kTitleAndMap.y));
    // Summary (frames 2 and 3): the paged summary, at layout::kPagedContent.
    place({2, 3}, [] { return std::make_shared<LessonSummary>(); })
        .at(at(layout::kPagedContent.x, layout::kPagedContent.y));
    // Questions (frames 4 and 5): the question sheet, at layout::kPagedContent.
    place({4, 5}, [] { return std::make_shared<Question_23>(); })
        .at(at(layout::kPagedContent.x, layout::kPagedContent.y));
    // Instructions (frames 6 and 7): the instructions screen is the section's content and its
    // intro at once; it is placed with the shell's animations below.

    // Shell animations: each section's caption on the header's centre plate and, outside
    // the home frame, its intro in the band across the top of its card and its navigation
    // strip in the menu row's first slot, which the section's own menu button has left.
    const rt::Transform captionPlate = at(layout::kCaptionPlate.x, layout::kCaptionPlate.y);
    const rt::Transform introBand = at(layout::kIntroBand.x, layout::kIntroBand.y);
    const rt::Transform stripSlot = at(menuSlotX(1), kMenuRowY);
    const auto caption = [](CaptionClip which) { return [which] { return std::make_shared<SectionCaption>(which); }; };
    const auto intro = [](IntroClip which) { return [which] { return std::make_shared<IntroAnimation>(which); }; };
    const auto strip = [](StripClip which) { return [which] { return std::make_shared<NavigationStrip>(which); }; };
    place({1, 1}, caption(CaptionClip::Symbol4_9)).at(captionPlate);
    place({2, 3}, intro(IntroClip::summary_15)).at(introBand);
    place({2, 3}, caption(CaptionClip::Symbol15_21)).at(captionPlate);
    place({2, 3}, strip(StripClip::Symbol11_19)).at(stripSlot);
    place({4, 5}, intro(IntroClip::question_22)).at(introBand);
    place({4, 5}, caption(CaptionClip::Symbol2_55)).at(captionPlate);
    place({4, 5}, strip(StripClip::Symbol16_53)).at(stripSlot);
    place({6, 7}, [] { return std::make_shared<InstructionsScreen>(); }).at(introBand);
    place({6, 7}, caption(CaptionClip::Symbol33_57)).at(captionPlate);
    place({6, 7}, strip(StripClip::Symbol35_58)).at(stripSlot);
    place({40, 41}, intro(IntroClip::book_61)).at(introBand);
    place({40, 41}, caption(CaptionClip::Symbol37_64)).at(captionPlate);

    // Textbook section (frames 40 and 41): its strip stands above the viewers, which cover
    // the footer's top edge.
    place({40, 41}, [] { return artwork("viewer_panel.drawing", {0, 0, 440, 340}); })
        .at(at(layout::kViewerPanel.x, layout::kViewerPanel.y));
    place(mbk, "mbk", {40, 41}, [] { return std::make_shared<rt::Clip>("EmptyClip", 1); })
        .at(at(layout::kViewerPanel.x + 20, layout::kViewerPanel.y - 10));
    place({40, 41}, [] { return std::make_shared<Symbol7_62>(); })
        .at(at(layout::kBookPromptOrigin.x, layout::kBookPromptOrigin.y));
    place({40, 41}, strip(StripClip::Symbol39_65)).at(stripSlot);

    // Footer. Each menu button stays the same instance from the home frame up to its own
    // section, so the sections before it keep it on screen and live.
    place(button_1, "button_1", {1, 1}, [] { return makeButton(Face::Symbol6_10); }).at(at(menuSlotX(1), kMenuRowY));
    place(button_2, "button_2", {1, 3}, [] { return makeButton(Face::Symbol7_11); }).at(at(menuSlotX(2), kMenuRowY));
    place(button_3, "button_3", {1, 5}, [] { return makeButton(Face::Symbol8_12); }).at(at(menuSlotX(3), kMenuRowY));
    place(button_4, "button_4", {1, 7}, [] { return makeButton(Face::Symbol9_13); }).at(at(menuSlotX(4), kMenuRowY));
    place(ext, "ext", {1, 1}, [] { return makeButton(Face::ext_14); }).at(at(28, kMenuRowY + 2));
    place(ret, "ret", {40, 41}, makeHomeButton).at(at(36, 664));
}

// The subject and the grade on the right-hand header plate, where an Arabic page begins;
// the publisher on the left-hand one.
void MainScreen::declareTexts() {
    declareHeaderCaption(*this, "subject_caption", "جغرافيا", kSimplifiedBold, 20, 0x006600, {776, 21}, 226);
    declareHeaderCaption(*this, "grade_caption", "الصف الأول الثانوى", kSimplifiedBold, 20, 0x663399, {776, 48}, 226);
    declareHeaderCaption(*this, "publisher_caption", "دار المعرفة التعليمية", kArialBold, 18, 0x990000, {22, 23},
                         234);
    declareHeaderCaption(*this, "department_caption", "قسم المناهج الرقمية", kArialBold, 18, 0x663399, {22, 49},
                         234);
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
