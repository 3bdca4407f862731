// Buttons under the pointer: faces, clicks, handler bindings, hit testing, drag, cursor.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/button.h"
#include "runtime/clip.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace {

std::shared_ptr<rt::Shape> box(double w, double h) {
    return std::make_shared<rt::Shape>("art/box.drawing", rt::Rect{0, 0, w, h});
}

// Every state gets a 40 x 20 shape of its own, so the button covers the same area whatever its
// state, and a change of face does not alter what the pointer hits.
std::shared_ptr<rt::Button> makeButton(const std::string& name) {
    auto b = std::make_shared<rt::Button>("TestFace");
    b->setName(name);
    for (auto s : {rt::FaceState::Up, rt::FaceState::Over, rt::FaceState::Down, rt::FaceState::Hit})
        b->addFacePart(s, box(40, 20));
    return b;
}

// The methods are bound as handlers by object and member pointer. Several tests bind them to other
// events, such as out() to ReleaseOutside or over() to DragMove, so read a count by its binding,
// not by its name.
struct Counter {
    int clicks = 0, presses = 0, releases = 0, overs = 0, outs = 0;
    void click() { ++clicks; }
    void press() { ++presses; }
    void release() { ++releases; }
    void over() { ++overs; }
    void out() { ++outs; }
};

// Button a covers x 10..50, y 10..30 of the stage and b covers x 100..140 with the same y. So
// 20,20 lies on a, 110,20 on b, and 300,200 on neither. b was added later and lies above a where
// the two meet.
struct Scene : ::testing::Test {
    rt::Stage stage{400, 300};
    std::shared_ptr<rt::Clip> root = std::make_shared<rt::Clip>("Root", 1);
    std::shared_ptr<rt::Button> a = makeButton("a");
    std::shared_ptr<rt::Button> b = makeButton("b");
    Counter counter;

    void SetUp() override {
        stage.setRoot(root);
        root->addChild(a);
        root->addChild(b);
        a->setPosition(10, 10);
        b->setPosition(100, 10);
    }
};

TEST_F(Scene, BindingTheSameHandlerTwiceAddsNothing) {
    a->onClick(&counter, &Counter::click);
    // A binding is known by its object and method together; kept twice, it would count two clicks
    // below.
    a->onClick(&counter, &Counter::click);
    stage.pointerDown({20, 20});
    stage.pointerUp({20, 20});
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(Scene, ClickNeedsPressAndReleaseOnTheSameButton) {
    a->onClick(&counter, &Counter::click);
    a->handlers().bind(rt::PointerEvent::Press, &counter, &Counter::press);
    a->handlers().bind(rt::PointerEvent::Release, &counter, &Counter::release);
    stage.pointerDown({20, 20});
    EXPECT_EQ(a->state(), rt::ButtonState::Down);
    stage.pointerUp({110, 20});
    EXPECT_EQ(counter.presses, 1);
    EXPECT_EQ(counter.releases, 0) << "released over the other button";
    EXPECT_EQ(counter.clicks, 0);
    EXPECT_EQ(a->state(), rt::ButtonState::Up);
    // Release goes to the button under the pointer wherever the press was, so a hears this one. A
    // click needs the press on a as well.
    stage.pointerDown({120, 20});
    stage.pointerUp({20, 20});
    EXPECT_EQ(counter.releases, 1);
    EXPECT_EQ(counter.clicks, 0) << "pressed elsewhere";
}

TEST_F(Scene, AButtonThatTheReleaseTakesAwayIsNotClicked) {
    // The fixture still holds a after the removal, so the button outlives its own handler, and the
    // test sees a click withheld from a live object that has left the tree.
    struct Remover {
        rt::Clip* root;
        rt::Button* button;
        void release() { root->removeChild(button); }
    } remover{root.get(), a.get()};
    // Release is told before the click, which is what lets its handler take the button away in
    // between.
    a->handlers().bind(rt::PointerEvent::Release, &remover, &Remover::release);
    a->onClick(&counter, &Counter::click);
    stage.pointerDown({20, 20});
    stage.pointerUp({20, 20});
    EXPECT_EQ(counter.clicks, 0);
}

TEST_F(Scene, FacesFollowThePointerAndTheCursorTurnsToAHand) {
    EXPECT_EQ(stage.cursor(), rt::Cursor::Auto);
    stage.pointerMove({20, 20});
    EXPECT_EQ(a->state(), rt::ButtonState::Over);
    EXPECT_EQ(stage.cursor(), rt::Cursor::Hand);
    stage.pointerDown({20, 20});
    EXPECT_EQ(a->state(), rt::ButtonState::Down);
    // Leaving while pressed shows the Up face, but the press is remembered: coming back gives
    // Down, where a pointer without a press would give Over.
    stage.pointerMove({300, 200});
    EXPECT_EQ(a->state(), rt::ButtonState::Up);
    stage.pointerMove({21, 21});
    EXPECT_EQ(a->state(), rt::ButtonState::Down) << "back over while still pressed";
    stage.pointerUp({21, 21});
    EXPECT_EQ(a->state(), rt::ButtonState::Over);
    EXPECT_EQ(stage.cursor(), rt::Cursor::Hand);
    stage.pointerMove({300, 200});
    EXPECT_EQ(stage.cursor(), rt::Cursor::Auto);
}

TEST_F(Scene, OverAndOutAreToldOnceForEachCrossing) {
    a->handlers().bind(rt::PointerEvent::Over, &counter, &Counter::over);
    a->handlers().bind(rt::PointerEvent::Out, &counter, &Counter::out);
    stage.pointerMove({20, 20});
    // Still within a's area, so no crossing and no second Over.
    stage.pointerMove({25, 22});
    EXPECT_EQ(counter.overs, 1);
    EXPECT_EQ(counter.outs, 0);
    stage.pointerMove({110, 20});  // straight onto the other button
    EXPECT_EQ(counter.outs, 1);
    a->setPosition(100, 10);  // moved under the resting pointer: noticed on the next frame
    // b would lie above a at their common place; hidden, it lets the resting pointer at 110,20
    // reach a.
    b->setVisible(false);
    stage.tick();
    EXPECT_EQ(counter.overs, 2);
}

TEST_F(Scene, AFaceShowsThePartsOfItsStateOnly) {
    auto face = std::make_shared<rt::Button>("Two");
    // Kept in variables so that the children can be compared by pointer.
    auto up = box(10, 10), over = box(10, 10);
    face->addFacePart(rt::FaceState::Up, up);
    face->addFacePart(rt::FaceState::Over, over);
    // Index 0 is the back of the Over face alone; the Up face, which is showing now, still has its
    // one child.
    face->insertFacePart(rt::FaceState::Over, 0, box(12, 12));
    ASSERT_EQ(face->children().size(), 1u);
    EXPECT_EQ(face->children()[0], up);
    face->setState(rt::ButtonState::Over);
    ASSERT_EQ(face->children().size(), 2u);
    EXPECT_EQ(face->children()[1], over) << "inserted at the back";
    // A state without parts shows nothing; it does not fall back to the Up face.
    face->setState(rt::ButtonState::Down);
    EXPECT_TRUE(face->children().empty());
}

TEST_F(Scene, HitTestingFollowsTransformsAndTheHitFace) {
    auto rotated = std::make_shared<rt::Clip>("Holder", 1);
    root->addChild(rotated);
    rotated->setPosition(200, 100);
    rotated->setRotation(90);
    rotated->setScale(2, 2);
    auto c = makeButton("c");
    rotated->addChild(c);
    // The 40 x 20 hit face, scaled twice and turned a quarter clockwise, covers x 160..200, y 100..180.
    struct Case { rt::Point p; bool hit; };
    // A point x,y of the button lands on the stage at 200 - 2y, 100 + 2x. So 190,170 is 35,5 in
    // the button and hits; 165,105 is 2.5,17.5 and hits; 210,120 gives y = -5 and 190,185 gives x
    // = 42.5, both outside 40 x 20.
    for (const Case t : {Case{{190, 170}, true}, Case{{165, 105}, true}, Case{{210, 120}, false}, Case{{190, 185}, false}})
        EXPECT_EQ(stage.targetAt(t.p) == c.get(), t.hit) << t.p.x << "," << t.p.y;
}

TEST_F(Scene, ThePointerGoesThroughWhereAClipDrawsNothing) {
    auto cover = std::make_shared<rt::Clip>("Cover", 1);
    root->addChild(cover);
    auto patch = box(30, 30);
    // On the stage the patch covers x 100..130, y 0..30. So 110,20 meets the patch before b, while
    // 135,20 is past the patch and still on b.
    patch->setPosition(100, 0);
    cover->addChild(patch);  // covers b's left part only; a stays clear
    EXPECT_EQ(stage.targetAt({20, 20}), a.get());
    EXPECT_EQ(stage.targetAt({110, 20}), patch.get());
    EXPECT_EQ(stage.targetAt({135, 20}), b.get());
    EXPECT_EQ(stage.targetAt({300, 250}), nullptr);
}

TEST_F(Scene, HandlersBoundToAClipHearPressesOnItsDrawnParts) {
    auto page = std::make_shared<rt::Clip>("Page", 1);
    root->addChild(page);
    page->addChild(box(50, 50));
    page->setPosition(200, 200);
    // The press lands on the shape inside, which has no handlers of its own; the page hears it as
    // the clip that holds the shape.
    page->handlers().bind(rt::PointerEvent::Press, &counter, &Counter::press);
    page->handlers().bind(rt::PointerEvent::Release, &counter, &Counter::release);
    stage.pointerDown({210, 210});
    stage.pointerUp({215, 215});
    EXPECT_EQ(counter.presses, 1);
    EXPECT_EQ(counter.releases, 1);
}

TEST_F(Scene, DragKeepsTheOffsetOfThePress) {
    auto page = std::make_shared<rt::Clip>("Page", 1);
    root->addChild(page);
    page->setScale(2, 2);  // the dragged object's parent is scaled
    auto sheet = box(50, 50);
    page->addChild(sheet);
    sheet->setPosition(10, 10);
    stage.pointerDown({40, 40});  // 10,10 into the sheet in page units
    stage.startDrag(*sheet);
    // In page units the pointer is now at 60/2, 80/2 = 30,40. Less the 10,10 kept from the press,
    // that puts the sheet at 20,30.
    stage.pointerMove({60, 80});
    EXPECT_DOUBLE_EQ(sheet->x(), 20);
    EXPECT_DOUBLE_EQ(sheet->y(), 30);
    stage.stopDrag();
    stage.pointerMove({0, 0});
    EXPECT_DOUBLE_EQ(sheet->x(), 20);
}

// A pointer far beyond the stage, or at no number at all, still leaves what it drags at a
// finite place: under a parent that enlarges, the far point itself maps beyond a double.
TEST_F(Scene, ADragToAnExtremePointKeepsThePositionFinite) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double big = std::numeric_limits<double>::max();
    const struct {
        const char* what;
        rt::Point to;
    } cases[] = {{"largest", {big, big}},     {"most negative", {-big, -big}}, {"infinite", {inf, -inf}},
                 {"not a number", {nan, nan}}, {"mixed", {nan, big}}};
    for (const auto& c : cases) {
        auto page = std::make_shared<rt::Clip>("Page", 1);
        root->addChild(page);
        page->setScale(0.5, 0.5);
        auto sheet = box(50, 50);
        page->addChild(sheet);
        stage.pointerDown({10, 10});
        stage.startDrag(*sheet);
        for (const rt::Point at : {c.to, rt::Point{c.to.y, c.to.x}}) {
            stage.pointerMove(at);
            EXPECT_TRUE(std::isfinite(sheet->x()) && std::isfinite(sheet->y())) << c.what;
            stage.wheel(at, 1);
            EXPECT_TRUE(std::isfinite(sheet->x()) && std::isfinite(sheet->y())) << c.what;
            EXPECT_TRUE(std::isfinite(stage.pointer().x) && std::isfinite(stage.pointer().y)) << c.what;
        }
        stage.pointerUp(c.to);
        stage.stopDrag();
        root->removeChild(page.get());
    }
}

// Beyond its reach the pointer stops, so a drag goes on following it up to there.
TEST_F(Scene, ThePointerStopsAtItsReachBeyondTheStage) {
    stage.pointerMove({1e9, -1e9});
    EXPECT_DOUBLE_EQ(stage.pointer().x, (rt::Stage::kPointerReach + 1) * 400);
    EXPECT_DOUBLE_EQ(stage.pointer().y, -rt::Stage::kPointerReach * 300);
    stage.pointerMove({-500, 700});
    EXPECT_DOUBLE_EQ(stage.pointer().x, -500);
    EXPECT_DOUBLE_EQ(stage.pointer().y, 700);
}

TEST(Bindings, LastAsLongAsTheButtonInstance) {
    // Frames 1 and 3 each place a button under the same member, and frame 2 has none, so go points
    // to a different instance on each. Only frame 1's action binds a handler; it can use go
    // because the parts of a frame are created before its action runs.
    struct Menu : rt::Clip {
        std::shared_ptr<rt::Button> go;
        int clicks = 0;
        Menu() : rt::Clip("Menu", 3) {
            place(go, "go", {1, 1}, [] { return makeButton("go"); });
            place(go, "go", {3, 3}, [] { return makeButton("go"); });
            addFrameAction(1, [this] { go->onClick(this, &Menu::count); stop(); });
        }
        void count() { ++clicks; }
    };
    rt::Stage stage(100, 100);
    auto menu = std::make_shared<Menu>();
    stage.setRoot(menu);
    menu->gotoAndStop(3);  // a new instance that frame 3 does not bind
    stage.pointerDown({5, 5});
    stage.pointerUp({5, 5});
    EXPECT_EQ(menu->clicks, 0);
    // Coming back makes a new button and runs frame 1's action again, which binds it anew. One
    // click in all shows that nothing was left over from the earlier instance.
    menu->gotoAndStop(1);
    stage.pointerDown({5, 5});
    stage.pointerUp({5, 5});
    EXPECT_EQ(menu->clicks, 1);
}

}  // namespace

namespace {

TEST_F(Scene, AReleaseElsewhereEndsWhatThePressStarted) {
    auto page = std::make_shared<rt::Clip>("Page", 1);
    root->addChild(page);
    page->addChild(box(50, 50));
    page->setPosition(200, 200);
    // Three counts stand for three things here: releases for a release on the page, outs for one
    // outside the page, and overs for one outside the root.
    page->handlers().bind(rt::PointerEvent::Release, &counter, &Counter::release);
    page->handlers().bind(rt::PointerEvent::ReleaseOutside, &counter, &Counter::out);
    root->handlers().bind(rt::PointerEvent::ReleaseOutside, &counter, &Counter::over);
    struct Case { rt::Point releaseAt; int releases, outsides, rootOutsides; };
    // On the page itself; over a button; over nothing; outside the stage. The root hears of
    // it only where the release reached nothing of it.
    for (const Case c : {Case{{210, 210}, 1, 0, 0}, Case{{20, 20}, 0, 1, 0}, Case{{350, 100}, 0, 1, 1},
                         Case{{-5, 500}, 0, 1, 1}}) {
        // The assignment clears the counts in place. The handlers hold the address of this object,
        // so they stay bound to it.
        counter = {};
        stage.pointerDown({205, 205});
        stage.pointerUp(c.releaseAt);
        EXPECT_EQ(counter.releases, c.releases) << c.releaseAt.x;
        EXPECT_EQ(counter.outs, c.outsides) << c.releaseAt.x;
        EXPECT_EQ(counter.overs, c.rootOutsides) << c.releaseAt.x;
    }
    counter = {};
    // The last case has ended its press, so nothing is held and nobody is told.
    stage.pointerUp({20, 20});
    EXPECT_EQ(counter.outs, 0) << "a release without a press";
}

TEST_F(Scene, APressWhileAnotherIsHeldEndsTheEarlierOne) {
    auto page = std::make_shared<rt::Clip>("Page", 1);
    root->addChild(page);
    page->addChild(box(50, 50));
    page->setPosition(200, 200);
    page->handlers().bind(rt::PointerEvent::ReleaseOutside, &counter, &Counter::out);
    b->onClick(&counter, &Counter::click);
    stage.pointerDown({205, 205});
    // No release came for the first press, so the second has to end it. The count stays at 1 after
    // the real release: the page is told once, not again.
    stage.pointerDown({110, 15});
    EXPECT_EQ(counter.outs, 1) << "the page hears that its press has ended";
    stage.pointerUp({110, 15});
    EXPECT_EQ(counter.clicks, 1) << "the second press and its release make a click";
    EXPECT_EQ(counter.outs, 1);
}

TEST_F(Scene, WhatHeldThePressedPartHearsOfTheReleaseThoughThePartHasGone) {
    auto page = std::make_shared<rt::Clip>("Page", 1);
    root->addChild(page);
    auto picture = box(50, 50);
    page->addChild(picture);
    page->setPosition(200, 200);
    page->handlers().bind(rt::PointerEvent::ReleaseOutside, &counter, &Counter::out);
    stage.pointerDown({205, 205});
    page->removeChild(picture.get());  // the page shows the next picture meanwhile
    // Drops the test's own reference, so that it does not keep the pressed shape alive. The page
    // must hear of the release without help from the part that was hit.
    picture.reset();
    page->addChild(box(50, 50));
    stage.pointerUp({20, 20});
    EXPECT_EQ(counter.outs, 1);
}

TEST_F(Scene, MovesWhileTheButtonIsDownGoToWhatThePressReached) {
    auto page = std::make_shared<rt::Clip>("Page", 1);
    root->addChild(page);
    page->addChild(box(50, 50));
    page->setPosition(200, 200);
    page->handlers().bind(rt::PointerEvent::DragMove, &counter, &Counter::over);
    // A move with no press held is not a drag, even over the page.
    stage.pointerMove({210, 210});
    EXPECT_EQ(counter.overs, 0);
    stage.pointerDown({210, 210});
    stage.pointerMove({350, 20});
    // The release is at another point than the last move, so the pointer first moves there, and
    // that move still belongs to the press.
    stage.pointerUp({360, 20});
    EXPECT_EQ(counter.overs, 2) << "the move away and the release's own move";
    stage.pointerMove({210, 210});
    EXPECT_EQ(counter.overs, 2);
}

TEST_F(Scene, TheWheelGoesToWhatLiesUnderThePointer) {
    // The notches are read from the stage inside the handler, because they hold only while the
    // turn is being told; afterwards the stage gives 0 again.
    struct Wheel {
        rt::Stage* stage;
        std::vector<double> turns;
        void turn() { turns.push_back(stage->wheelNotches()); }
    } wheel{&stage, {}};
    a->handlers().bind(rt::PointerEvent::Wheel, &wheel, &Wheel::turn);
    root->handlers().bind(rt::PointerEvent::Wheel, &wheel, &Wheel::turn);
    // Both a and the root that holds it hear this turn, hence two entries of 2. The second turn
    // meets nothing drawn, so not even the root hears it and no -1 appears.
    stage.wheel({20, 20}, 2);
    EXPECT_EQ(a->state(), rt::ButtonState::Over) << "the pointer went there";
    stage.wheel({300, 250}, -1);  // over nothing
    EXPECT_EQ(wheel.turns, (std::vector<double>{2, 2}));
    EXPECT_EQ(stage.wheelNotches(), 0);
}

TEST_F(Scene, TheHandCursorOnceSetShowsEverywhereUntilTheAutomaticOne) {
    stage.setCursor(rt::Cursor::Hand);
    stage.pointerMove({300, 250});
    EXPECT_EQ(stage.cursor(), rt::Cursor::Hand);
    // Auto is not a fixed arrow: it hands the choice back to what lies under the pointer, here
    // nothing, and a button on the next move.
    stage.setCursor(rt::Cursor::Auto);
    EXPECT_EQ(stage.cursor(), rt::Cursor::Auto);
    stage.pointerMove({20, 20});
    EXPECT_EQ(stage.cursor(), rt::Cursor::Hand) << "over a button, as always";
}

TEST_F(Scene, NothingOutsideAClipBoxIsDrawnOrHit) {
    auto window = std::make_shared<rt::Clip>("Window", 1);
    root->addChild(window);
    window->setPosition(200, 100);
    window->setScale(2, 2);
    window->setClipBox(rt::Rect{0, 0, 20, 20});  // stage 200..240, 100..140
    auto sheet = box(50, 50);
    // On the stage the sheet covers x 180..280, y 80..180, more than the box on every side. So
    // 195,95 and 250,150 lie on the sheet and miss only because of the box.
    sheet->setPosition(-10, -10);
    window->addChild(sheet);
    EXPECT_EQ(stage.targetAt({230, 130}), sheet.get());
    EXPECT_EQ(stage.targetAt({195, 95}), nullptr);
    EXPECT_EQ(stage.targetAt({250, 150}), nullptr);
    // The bounds are cut to the box as well: 40 wide, where the sheet alone would give 100. This b
    // hides the fixture's button of that name.
    const rt::Rect b = window->stageBounds();
    EXPECT_DOUBLE_EQ(b.x, 200);
    EXPECT_DOUBLE_EQ(b.w, 40);
    EXPECT_DOUBLE_EQ(b.h, 40);
}

}  // namespace
