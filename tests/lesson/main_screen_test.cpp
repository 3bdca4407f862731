// The main screen's sections, navigation and exit.
#include <gtest/gtest.h>

#include <string>

#include "lesson/shell/main_screen.h"
#include "runtime/background.h"
#include "runtime/module.h"
#include "runtime/stage.h"
#include "runtime/window_services.h"
#include "text/font_registry.h"
#include "text/text_block.h"

namespace {

// Depth-first search that tests the node itself before its children, so a match at any depth
// counts. The viewer test needs this because it does not fix how many levels lie between the
// start-up wrapper and the screen it finally shows.
bool holdsClass(const rt::DisplayObject& node, const std::string& className) {
    if (node.className() == className) return true;
    for (const auto& child : node.children())
        if (holdsClass(*child, className)) return true;
    return false;
}

struct MainScreenTest : ::testing::Test {
    rt::Stage stage{1024, 768};
    std::shared_ptr<lesson::MainScreen> screen = std::make_shared<lesson::MainScreen>();

    void SetUp() override {
        auto& services = rt::WindowServices::instance();
        // Assigning a default object through the reference wipes full screen, system name and exit
        // request left by an earlier test. It must come before setRoot: frame 1 sets full screen,
        // and a later reset would erase that again.
        services = rt::WindowServices();
        rt::setProgramFolder(DIST_DIR);
        stage.setRoot(screen);
    }

    void click(const std::shared_ptr<rt::Button>& button) {
        ASSERT_TRUE(button) << "the button is not on this frame";
        const rt::Point at = button->hitBounds().centre();
        ASSERT_EQ(stage.targetAt(at), button.get()) << button->name() << " is covered";
        stage.pointerDown(at);
        stage.pointerUp(at);
    }

    // Ticks until the main screen stands still, as a person waits for a section to open.
    void settle() {
        // The bound of five ticks makes a screen that does not stop fail the checks that follow
        // instead of hanging the run. One tick is enough for the sections tested here.
        for (int i = 0; i < 5 && screen->isPlaying(); ++i) stage.tick();
    }

    // Jumps by label instead of clicking, so a test can also reach a section that has no button on
    // the current frame, such as going from "rr3" back to "rr".
    void enter(const std::string& label) {
        screen->gotoAndPlay(label);
        settle();
    }
};

// No tick runs between SetUp and these checks, so they describe the state that placing the screen
// on the stage produces by itself.
TEST_F(MainScreenTest, StartsStoppedOnTheHomeFrameInFullScreen) {
    EXPECT_EQ(screen->currentFrame(), 1);
    EXPECT_EQ(screen->totalFrames(), 41);
    EXPECT_FALSE(screen->isPlaying());
    EXPECT_EQ(screen->currentLabel(), "rr");
    EXPECT_TRUE(rt::WindowServices::instance().fullScreen());
    for (const auto* b : {&screen->button_1, &screen->button_2, &screen->button_3, &screen->button_4, &screen->ext})
        EXPECT_TRUE(*b);
}

TEST_F(MainScreenTest, EachMenuButtonOpensItsSectionAndRestsThere) {
    // The button is held as a pointer to member and looked up only at the click. A shared_ptr
    // stored in the table would be the one present when the table was built, not the one on the
    // frame the case starts from.
    struct Case { std::string from; std::shared_ptr<rt::Button> lesson::MainScreen::*button; int rest; std::string label; };
    const Case cases[] = {
        {"rr", &lesson::MainScreen::button_1, 3, "rr1"},  {"rr", &lesson::MainScreen::button_2, 5, "rr2"},
        {"rr", &lesson::MainScreen::button_3, 7, "rr3"},  {"rr", &lesson::MainScreen::button_4, 41, "rr4"},
        {"rr1", &lesson::MainScreen::button_2, 5, "rr2"}, {"rr1", &lesson::MainScreen::button_3, 7, "rr3"},
        {"rr1", &lesson::MainScreen::button_4, 41, "rr4"}, {"rr2", &lesson::MainScreen::button_3, 7, "rr3"},
        {"rr2", &lesson::MainScreen::button_4, 41, "rr4"}, {"rr3", &lesson::MainScreen::button_4, 41, "rr4"},
    };
    for (const Case& c : cases) {
        enter(c.from);
        click((*screen).*(c.button));
        // Read before any tick, this is the frame the click itself jumped to. The two bounds below
        // let it be the resting frame or the one before: for "rr4", which rests on 41, the click
        // must land on 40 or 41.
        const int first = screen->currentFrame();
        settle();
        EXPECT_EQ(screen->currentFrame(), c.rest) << "from " << c.from;
        EXPECT_FALSE(screen->isPlaying());
        EXPECT_EQ(screen->currentLabel(), c.label);
        EXPECT_GE(c.rest - first, 0);
        EXPECT_LE(c.rest - first, 1) << "at most one frame of play";
    }
}

TEST_F(MainScreenTest, EachSectionShowsOnlyTheMenuButtonsOfLaterSections) {
    // An empty pointer means that the button is not on the frame. The flags follow one pattern: a
    // section keeps the buttons of the sections after it, so "rr2" has only button_3 and button_4,
    // and ext is on the home frame alone.
    struct Case { std::string label; bool b1, b2, b3, b4, ext; };
    for (const Case& c : {Case{"rr", true, true, true, true, true}, Case{"rr1", false, true, true, true, false},
                         Case{"rr2", false, false, true, true, false}, Case{"rr3", false, false, false, true, false},
                         Case{"rr4", false, false, false, false, false}}) {
        enter(c.label);
        EXPECT_EQ(bool(screen->button_1), c.b1) << c.label;
        EXPECT_EQ(bool(screen->button_2), c.b2) << c.label;
        EXPECT_EQ(bool(screen->button_3), c.b3) << c.label;
        EXPECT_EQ(bool(screen->button_4), c.b4) << c.label;
        EXPECT_EQ(bool(screen->ext), c.ext) << c.label;
    }
}

TEST_F(MainScreenTest, OneClickOnAButtonBoundOnSeveralFramesEntersItsSectionOnce) {
    enter("rr3");  // button_4 is the instance of the home frame, bound on frames 1, 3, 5 and 7
    // The frames that bind the button share one instance, so binding must replace the handler and
    // not add to it; otherwise one click would enter the section several times.
    EXPECT_EQ(screen->button_4->handlers().count(rt::PointerEvent::Click), 1u);
    click(screen->button_4);
    settle();
    EXPECT_EQ(screen->currentFrame(), 41);
    EXPECT_EQ(screen->mbk->children().size(), 1u) << "frame 40 ran once: one loader";
}

TEST_F(MainScreenTest, TheTextbookSectionLoadsTheViewerIntoMbkAtHalfSize) {
    click(screen->button_4);
    ASSERT_TRUE(screen->myLoader);
    EXPECT_EQ(screen->myLoader->source(), "book_u3_l2");
    EXPECT_EQ(screen->myLoader->parent(), screen->mbk.get());
    EXPECT_DOUBLE_EQ(screen->myLoader->x(), 0);
    EXPECT_DOUBLE_EQ(screen->myLoader->y(), 30);
    EXPECT_DOUBLE_EQ(screen->myLoader->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(screen->myLoader->scaleY(), 0.5);
    EXPECT_TRUE(rt::WindowServices::instance().fullScreen());
    EXPECT_FALSE(screen->myLoader->loaded()) << "the module loads in the background";
    rt::waitForBackgroundWork();
    stage.tick();
    EXPECT_TRUE(screen->myLoader->loaded());
    ASSERT_EQ(screen->myLoader->children().size(), 1u);
    const auto wrapper = screen->myLoader->children()[0];
    EXPECT_EQ(wrapper->className(), "StartupWrapper");
    // The wrapper's start-up checks the layout library, then makes the viewer's screen and
    // shows it with the next delivery.
    rt::settleBackgroundWork();
    EXPECT_TRUE(holdsClass(*wrapper, "ViewerScreen"));
}

TEST_F(MainScreenTest, RetLeadsHomeFromFrame41AndTheNextVisitLoadsAFreshViewer) {
    click(screen->button_4);
    settle();
    // A weak_ptr watches the loader without owning it. A shared_ptr here would keep the loader
    // alive and make the expiry check below fail.
    const std::weak_ptr<rt::Loader> firstLoader = screen->myLoader;
    // Switched off by hand so that finding it on again can only come from frame 1 having run once
    // more.
    rt::WindowServices::instance().setFullScreen(false);
    click(screen->ret);
    EXPECT_TRUE(firstLoader.expired()) << "the viewer goes with the section";
    EXPECT_EQ(screen->currentFrame(), 1);
    EXPECT_FALSE(screen->isPlaying());
    EXPECT_TRUE(rt::WindowServices::instance().fullScreen()) << "frame 1 sets full screen again";
    click(screen->button_1);  // the menu is bound again
    settle();
    EXPECT_EQ(screen->currentFrame(), 3);
    click(screen->button_4);
    settle();
    EXPECT_TRUE(screen->myLoader);
    EXPECT_EQ(screen->mbk->children().size(), 1u);
    // The second visit has started another load. Finishing and delivering it here keeps that work
    // from running on after the fixture's stage and screen are gone.
    rt::waitForBackgroundWork();
    rt::deliverFinishedWork();
}

TEST_F(MainScreenTest, ExitTakesTheHostsQuitOnlyOnASystemNamedWindows) {
    struct Case { const char* system; bool quit; };
    // The names show that the match is case-sensitive and may lie anywhere in the string:
    // "Microsoft Windows" counts, while "windows" does not.
    for (const Case c : {Case{"Windows 10", true}, Case{"Microsoft Windows", true}, Case{"windows", false},
                         Case{"Linux", false}, Case{"Android", false}}) {
        auto& services = rt::WindowServices::instance();
        // Reset for each case, or the exit request of the case before would satisfy the check
        // below. The system name has to be set after this line, since the reset clears it.
        services = rt::WindowServices();
        services.setSystemName(c.system);
        screen->gotoAndPlay(1);
        click(screen->ext);
        ASSERT_TRUE(services.exitRequest()) << c.system;
        EXPECT_EQ(services.exitRequest()->quitCommand, c.quit) << c.system;
        EXPECT_EQ(services.exitRequest()->status, 0);
    }
}

// The captions that the main screen shows, by name, in stacking order.
std::vector<std::string> captions(const rt::DisplayObject& screen) {
    std::vector<std::string> names;
    // Looks at direct children only, so text nested inside a clip, such as the viewer loaded into
    // mbk, would not be listed.
    for (const auto& child : screen.children())
        if (child->type() == rt::NodeType::Text) names.push_back(child->name());
    return names;
}

TEST_F(MainScreenTest, CaptionsShowInEverySectionButTheTextbook) {
    const std::vector<std::string> all{"subject_caption", "grade_caption", "publisher_caption", "department_caption"};
    EXPECT_TRUE(text::fontRegistered({"Simplified Arabic", text::Weight::Bold}));
    EXPECT_TRUE(text::fontRegistered({"Arial", text::Weight::Bold}));
    EXPECT_EQ(captions(*screen), all);
    // Kept only to compare addresses later; it is not dereferenced.
    const rt::DisplayObject* subject = screen->children().back().get();
    for (const char* label : {"rr1", "rr2", "rr3"}) {
        enter(label);
        EXPECT_EQ(captions(*screen), all) << label;
    }
    // Frame 39 is the last one before the textbook section begins on 40. Stopping there keeps the
    // playhead from running on into that section.
    screen->gotoAndStop(39);
    EXPECT_EQ(captions(*screen), all);
    EXPECT_EQ(screen->children().back().get(), subject) << "the same instances from frame 1 to 39";
    enter("rr4");
    EXPECT_TRUE(captions(*screen).empty());
    click(screen->ret);
    EXPECT_EQ(captions(*screen), all);
    // The four captions lie on top of everything else, so they are the last four children and the
    // third from the end is the second caption. The cast is unchecked and relies on the list
    // compared just above.
    const auto& grade = static_cast<const text::TextBlock&>(*screen->children()[screen->children().size() - 3]);
    EXPECT_EQ(grade.text(), "الصف الأول الثانوى");
    rt::waitForBackgroundWork();
    rt::deliverFinishedWork();
}

}  // namespace
