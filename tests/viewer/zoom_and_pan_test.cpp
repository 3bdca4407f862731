// Zoom steps, the normal view, and dragging the page with its clamp.
#include "viewer_fixture.h"

namespace viewer::testing {
namespace {

using ZoomAndPan = ViewerTest;

// Three steps below the normal 2.8 and six above it make the ten scales, 0.5 apart. The last value
// of each list is repeated because a click at the limit must leave the scale as it is.
TEST_F(ZoomAndPan, StepsReachTheTenScalesAndStopAt5_8And1_3) {
    const double in[] = {3.3, 3.8, 4.3, 4.8, 5.3, 5.8, 5.8};
    for (const double scale : in) {
        click(*screen->zoomin);
        // Steps of 0.5 added to 2.8 needn't give the exact double written here, so a tolerance is
        // used. The two axes take the same steps and are compared exactly.
        EXPECT_NEAR(screen->imageHolder->scaleY(), scale, 1e-9);
        EXPECT_EQ(screen->imageHolder->scaleX(), screen->imageHolder->scaleY());
    }
    // Brings the scale back from 5.8 to 2.8; without this the first click out would give 5.3 and
    // not 2.3.
    screen->resetPageView();
    const double out[] = {2.3, 1.8, 1.3, 1.3};
    for (const double scale : out) {
        click(*screen->zoomout2);
        EXPECT_NEAR(screen->imageHolder->scaleY(), scale, 1e-9);
    }
    EXPECT_EQ(screen->imageHolder->x(), 400) << "zooming leaves the place";
    EXPECT_EQ(screen->imageHolder->y(), 250);
}

// The limit is tested on the scale before the step, so the last step still lands on it: 5.3 goes
// to 5.8 and 1.8 to 1.3. The starting scales are set directly, so they don't carry the rounding of
// earlier steps.
TEST_F(ZoomAndPan, TheTestComesBeforeTheStep) {
    screen->imageHolder->setScale(5.3, 5.3);
    screen->zoomInStep();
    EXPECT_NEAR(screen->imageHolder->scaleY(), 5.8, 1e-9);
    screen->imageHolder->setScale(1.8, 1.8);
    screen->zoomOutStep();
    EXPECT_NEAR(screen->imageHolder->scaleY(), 1.3, 1e-9);
}

TEST_F(ZoomAndPan, APressOnNormalViewRestoresItAtOnce) {
    screen->zoomInStep();
    // Moves the origin by -100, -50 to 300, 200. The ASSERT makes sure there is a changed place to
    // restore before the button is pressed.
    drag({400, 250}, {300, 200});
    ASSERT_EQ(screen->imageHolder->x(), 300);
    stage.pointerDown(centreOf(*screen->normals));
    EXPECT_EQ(screen->imageHolder->scaleX(), 2.8);
    EXPECT_EQ(screen->imageHolder->scaleY(), 2.8);
    EXPECT_EQ(screen->imageHolder->x(), 400);
    EXPECT_EQ(screen->imageHolder->y(), 250);
    // The view was restored by the press, so a release elsewhere neither undoes it nor is needed
    // for it.
    stage.pointerUp({790, 590});  // released outside the button
    EXPECT_EQ(screen->imageHolder->x(), 400);
}

TEST_F(ZoomAndPan, TheDragKeepsThePressOffsetAndTheReleaseClamps) {
    // `to` is the release point and `settled` the place after the clamp, which keeps x within 100
    // to 700 and y within 100 to 600, each axis by itself. Releasing at 760, 40 settles at 700,
    // 100, while 350, 300 lies inside and stays.
    struct Case { rt::Point to; rt::Point settled; };
    // Pressed on the page's middle, so the origin follows the pointer itself.
    for (const Case c : {Case{{760, 40}, {700, 100}}, Case{{80, 650}, {100, 600}}, Case{{350, 300}, {350, 300}},
                         Case{{20, 20}, {100, 100}}}) {
        screen->resetPageView();
        stage.pointerDown({400, 250});
        EXPECT_EQ(stage.cursor(), rt::Cursor::Hand);
        stage.pointerMove(c.to);
        EXPECT_EQ(screen->imageHolder->x(), c.to.x) << "no bounds while held";
        EXPECT_EQ(screen->imageHolder->y(), c.to.y);
        stage.pointerUp(c.to);
        EXPECT_EQ(screen->imageHolder->x(), c.settled.x);
        EXPECT_EQ(screen->imageHolder->y(), c.settled.y);
        stage.pointerMove({400, 590});  // where no button is
        EXPECT_EQ(stage.cursor(), rt::Cursor::Auto);
    }
    screen->resetPageView();
    // The press is 20, 50 off the origin and that offset is kept, so the release at 470, 320 puts
    // the origin at 450, 270. An origin that jumped to the pointer would end at 470, 320.
    drag({420, 300}, {470, 320});  // 20, 50 from the origin
    EXPECT_EQ(screen->imageHolder->x(), 450);
    EXPECT_EQ(screen->imageHolder->y(), 270);
}

TEST_F(ZoomAndPan, APressClampsAndAStillClickLeavesThePlace) {
    drag({400, 250}, {400, 250});
    EXPECT_EQ(screen->imageHolder->x(), 400);
    EXPECT_EQ(screen->imageHolder->y(), 250);
    EXPECT_EQ(stage.cursor(), rt::Cursor::Auto);
    // Setting the position doesn't clamp by itself: 740 stands until the press brings it to 700,
    // before the pointer has moved.
    screen->imageHolder->setPosition(740, 250);  // placed past the range by code
    stage.pointerDown({640, 350});
    EXPECT_EQ(screen->imageHolder->x(), 700) << "clamped at the press";
    stage.pointerUp({640, 350});
}

TEST_F(ZoomAndPan, AReleaseAnywhereEndsThePan) {
    struct Case { const char* where; rt::Point at; };
    // The three places differ in what lies under the release: a button, the strip, and nothing at
    // all, since 900, 700 is beyond the 800 by 600 stage. The pan must end in each.
    for (const Case c : {Case{"over next", centreOf(*screen->next_btn)}, Case{"over the strip", {720, 300}},
                         Case{"outside the window", {900, 700}}}) {
        screen->resetPageView();
        stage.pointerDown({400, 250});
        stage.pointerMove({c.at.x, c.at.y});
        stage.pointerUp(c.at);
        EXPECT_FALSE(stage.dragTarget()) << c.where;
        stage.pointerMove({400, 590});
        EXPECT_EQ(stage.cursor(), rt::Cursor::Auto) << c.where;
        const rt::Point settled{screen->imageHolder->x(), screen->imageHolder->y()};
        EXPECT_GE(settled.x, 100);
        EXPECT_LE(settled.x, 700) << c.where;
        EXPECT_LE(settled.y, 600) << c.where;
        EXPECT_EQ(screen->imageHolder->x(), settled.x) << "no longer follows the pointer, " << c.where;
        EXPECT_EQ(screen->currentImageID, 0) << "a release over next after a press elsewhere is no click";
    }
}

TEST_F(ZoomAndPan, ThePlacedButtonsBoundToNothingChangeNothing) {
    // Puts the scale at 3.3 first, so that a button which restored the normal view would be
    // noticed; at 2.8 that would look like no change.
    screen->zoomInStep();
    for (const auto* button : {&screen->norm, &screen->mn}) {
        click(**button);
        EXPECT_EQ(screen->currentImageID, 0);
        EXPECT_NEAR(screen->imageHolder->scaleX(), 3.3, 1e-9);
        EXPECT_EQ(screen->imageHolder->x(), 400);
        EXPECT_FALSE(screen->imageHolder->transition());
    }
}

TEST_F(ZoomAndPan, APageTurnKeepsTheZoomAndThePlace) {
    screen->zoomInStep();
    drag({400, 250}, {360, 280});
    screen->showNextPage();
    // Both waits are needed before measuring: the ticks end the effect, and settle() brings in the
    // new page's file, whose bounds are read below.
    ticks(6);
    settle();
    EXPECT_NEAR(screen->imageHolder->scaleX(), 3.3, 1e-9);
    EXPECT_EQ(screen->imageHolder->x(), 360);
    EXPECT_EQ(screen->imageHolder->y(), 280);
    const rt::Rect page = screen->imageHolder->stageBounds();
    EXPECT_NEAR(page.centre().x, 360, 1e-9);
    // Ties the page's height on the stage to the kept zoom, so the new page must be fitted to the
    // common page height and then scaled by 3.3.
    EXPECT_NEAR(page.h, PageHolder::kPageHeight * 3.3, 1e-6);
}

TEST_F(ZoomAndPan, TheEnlargeAndReduceCaptionsShowOnlyUnderThePointer) {
    // Counts only the button's direct children, which change with its state; a text nested deeper
    // would not be counted.
    const auto captions = [](const rt::Button& b) {
        int n = 0;
        for (const auto& part : b.children()) n += part->type() == rt::NodeType::Text;
        return n;
    };
    for (const auto* button : {&screen->zoomin, &screen->zoomout2}) {
        EXPECT_EQ(captions(**button), 0);
        stage.pointerMove(centreOf(**button));
        EXPECT_EQ(captions(**button), 1);
        stage.pointerDown(centreOf(**button));
        EXPECT_EQ(captions(**button), 1);
        stage.pointerUp(centreOf(**button));
        stage.pointerMove({400, 590});
    }
    // The pointer was last moved to 400, 590, away from the buttons, so this caption doesn't
    // depend on it.
    EXPECT_EQ(captions(*screen->norm), 1) << "zoom shows in every state";
}

}  // namespace
}  // namespace viewer::testing
