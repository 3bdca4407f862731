// The content screens in the places that the main screen leaves them.
#include <gtest/gtest.h>

#include <string>

#include "lesson/content/lesson_summary.h"
#include "lesson/content/title_map_screen.h"
#include "lesson/shell/main_screen.h"
#include "lesson/shell/section_layout.h"
#include "runtime/background.h"
#include "runtime/module.h"
#include "runtime/stage.h"
#include "runtime/window_services.h"
#include "text_ink.h"

namespace {

// Depth-first search of the tree below a node. A child is tested before its own descendants, so
// the first match in child order wins, and the starting node itself is not tested. The result is
// null when nothing of type T is found. It is a plain pointer that owns nothing, so look it up
// again once the playhead may have moved.
template <class T>
T* find(const rt::DisplayObject& under) {
    for (const auto& child : under.children()) {
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
        if (auto* found = find<T>(*child)) return found;
    }
    return nullptr;
}

struct ContentPlacementTest : ::testing::Test {
    rt::Stage stage{1024, 768};
    std::shared_ptr<lesson::MainScreen> screen;

    // The window services are reset first, so that nothing set by an earlier test reaches this
    // one. The program folder is named before the main screen is built, so the screen is never
    // constructed without it.
    void SetUp() override {
        rt::WindowServices::instance() = rt::WindowServices();
        rt::setProgramFolder(DIST_DIR);
        screen = std::make_shared<lesson::MainScreen>();
        stage.setRoot(screen);
    }
    // The wait comes before the delivery: work still running when the delivery is made would
    // otherwise be left over for the next test.
    void TearDown() override {
        rt::waitForBackgroundWork();
        rt::deliverFinishedWork();
    }
};

TEST_F(ContentPlacementTest, TheTitleAndMapScreenFillsTheHomeFrameAndOnlyIt) {
    auto* title = find<lesson::TitleMapScreen>(*screen);
    ASSERT_TRUE(title);
    // Each pass checks before it ticks, so the state before the first tick is covered as well.
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(lesson_test::inside(title->stageBounds(), lesson::layout::kTitleAndMap));
        stage.tick();
    }
    screen->gotoAndPlay("rr1");
    EXPECT_FALSE(find<lesson::TitleMapScreen>(*screen));
}

// From the summary's first frame, while the section's intro plays in and once it rests,
// and on every page, the summary keeps inside its rectangle.
TEST_F(ContentPlacementTest, TheSummaryStaysInItsPlaceWhileTheIntroPlaysAndOnEveryPage) {
    screen->gotoAndPlay("rr1");
    for (int i = 0; i < 60; ++i) {
        auto* summary = find<lesson::LessonSummary>(*screen);
        ASSERT_TRUE(summary) << "tick " << i;
        EXPECT_TRUE(lesson_test::inside(summary->stageBounds(), lesson::layout::kPagedContent)) << "tick " << i;
        stage.tick();
    }
    auto* summary = find<lesson::LessonSummary>(*screen);
    for (int page = 1; page <= 6; ++page) {
        EXPECT_EQ(summary->currentFrame(), page);
        EXPECT_TRUE(lesson_test::inside(summary->stageBounds(), lesson::layout::kPagedContent)) << "page " << page;
        for (const auto* t : lesson_test::textsOf(*summary))
            EXPECT_TRUE(lesson_test::inside(lesson_test::inkOf(*t), lesson::layout::kPagedContent)) << t->name();
        if (page < 6) {
            const rt::Point at = summary->button_22->hitBounds().centre();
            ASSERT_EQ(stage.targetAt(at), summary->button_22.get());
            stage.pointerDown(at);
            stage.pointerUp(at);
        }
    }
    EXPECT_EQ(screen->currentFrame(), 3) << "paging moves the summary, not the main screen";
}

}  // namespace
