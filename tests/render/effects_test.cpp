// The ten transition effects as drawn halfway through, and the target as it was after them.
#include <gtest/gtest.h>

#include <functional>

#include "render/renderer.h"
#include "runtime/frame_clock.h"
#include "offscreen.h"

namespace render::testing {
namespace {

// One effect with sample points chosen to tell its halfway picture from that of the resting
// square.
struct EffectCase {
    rt::Effect effect;
    // Points of the 160 x 80 stage, where a red square stands at 60..100 x 20..60: drawn
    // red halfway through the effect, and left as the ground.
    std::vector<rt::Point> red;
    std::vector<rt::Point> ground;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EffectCase. Failures then name the effect.
void PrintTo(const EffectCase& c, std::ostream* out) { *out << rt::effectName(c.effect); }

class Effect : public ::testing::TestWithParam<EffectCase> {
protected:
    FixtureStage fixture;
    Renderer renderer{fixtures()};
    std::shared_ptr<rt::Clip> target = clip();

    void SetUp() override {
        rt::setFrameRate(24);
        target->addChild(shape("red.drawing", {-20, -20, 40, 40}));
        target->setPosition(80, 40);
        fixture.root().addChild(target);
    }
};

TEST_P(Effect, LooksAsItsNameSaysHalfwayAndEndsWithTheTargetAsItWas) {
    const EffectCase& c = GetParam();
    target->startTransition(c.effect, rt::Direction::In, 0.25);
    Offscreen start(fixture.stage);
    start.draw(renderer, fixture.stage);
    // The middle and two opposite corners, each corner point 2 units inside the square, must all
    // be ground before the first tick.
    for (const rt::Point p : {rt::Point{80, 40}, rt::Point{62, 22}, rt::Point{98, 58}})
        EXPECT_PRED3(near, start.at(int(p.x), int(p.y)), kGround, 0) << "hidden at the start";
    for (int i = 0; i < 3; ++i) fixture.stage.tick();
    Offscreen half(fixture.stage);
    half.draw(renderer, fixture.stage);
    for (const rt::Point p : c.red) EXPECT_PRED3(near, half.at(int(p.x), int(p.y)), kRed, 8) << p.x << "," << p.y;
    for (const rt::Point p : c.ground) EXPECT_PRED3(near, half.at(int(p.x), int(p.y)), kGround, 8) << p.x << "," << p.y;

    for (int i = 0; i < 3; ++i) fixture.stage.tick();
    // The sixth tick ends the transition. The target's own properties must read as they were set,
    // so an effect may not leave its changes in them.
    EXPECT_FALSE(target->transition());
    EXPECT_EQ(target->x(), 80);
    EXPECT_EQ(target->scaleX(), 1);
    EXPECT_EQ(target->rotation(), 0);
    EXPECT_EQ(target->alpha(), 1);
    Offscreen end(fixture.stage);
    end.draw(renderer, fixture.stage);
    // Steps of 7 from 50 and from 10 begin outside the square and end beyond it, at x 106 and y
    // 66, so the grid samples the ground on all four sides as well as the inside.
    for (int y = 10; y < 70; y += 7)
        for (int x = 50; x < 110; x += 7)
            EXPECT_PRED3(near, end.at(x, y), (x >= 60 && x < 100 && y >= 20 && y < 60) ? kRed : kGround, 0);
}

// The points fall on either side of the edges an effect should have halfway. The first blind
// covers y 20..25 and is open to 22.5, so 21 is red and 24 is ground. Fly is red at x 50, left of
// the resting square. Squeeze keeps the full width but not the height. Zoom is red at (72, 32),
// inside a half-size square of 70..90 x 30..50, and ground at (65, 40). Effects that change colour
// or scatter blocks have no such edges and are tested below.
INSTANTIATE_TEST_SUITE_P(
    Render, Effect,
    ::testing::Values(
        // Eight strips of 5, each open over its upper half.
        EffectCase{rt::Effect::Blinds, {{80, 21}, {62, 36}, {98, 56}}, {{80, 24}, {62, 39}, {98, 59}}},
        EffectCase{rt::Effect::Fly, {{50, 40}, {86, 22}}, {{95, 40}}},
        // A circle of radius 14 about the middle.
        EffectCase{rt::Effect::Iris, {{80, 40}, {70, 40}, {80, 52}}, {{62, 22}, {98, 58}, {62, 58}}},
        EffectCase{rt::Effect::Rotate, {{80, 40}, {88, 48}}, {{65, 25}, {95, 55}}},
        EffectCase{rt::Effect::Squeeze, {{62, 35}, {98, 45}}, {{80, 25}, {80, 55}}},
        // From the right edge leftwards.
        EffectCase{rt::Effect::Wipe, {{95, 40}, {82, 22}}, {{65, 40}, {75, 58}}},
        EffectCase{rt::Effect::Zoom, {{80, 40}, {72, 32}}, {{65, 40}, {80, 25}}}));

TEST(Effects, FadeAndPhotoShowThePageHalfwayFadedOrBrightened) {
    struct Case { rt::Effect effect; Rgb middle; };
    for (const Case c : {Case{rt::Effect::Fade, {255, 128, 128}}, Case{rt::Effect::Photo, {255, 90, 90}}}) {
        FixtureStage fixture;
        Renderer renderer(fixtures());
        auto target = clip();
        target->addChild(shape("red.drawing", {-20, -20, 40, 40}));
        target->setPosition(80, 40);
        fixture.root().addChild(target);
        target->startTransition(c.effect, rt::Direction::In, 0.25);
        for (int i = 0; i < 3; ++i) fixture.stage.tick();
        Offscreen half(fixture.stage);
        half.draw(renderer, fixture.stage);
        EXPECT_PRED3(near, half.at(80, 40), c.middle, 3) << rt::effectName(c.effect);
        EXPECT_PRED3(near, half.at(55, 40), kGround, 0) << "no light beyond the page";
    }
}

TEST(Effects, APixelDissolveShowsHalfItsBlocksHalfwayInAnOrderOfItsOwn) {
    FixtureStage fixture(240, 240);
    Renderer renderer(fixtures());
    auto target = clip();
    target->addChild(shape("red.drawing", {0, 0, 240, 240}));  // 24 x 24 blocks of 10
    fixture.root().addChild(target);
    const auto shownBlocks = [&](std::vector<bool>& blocks) {
        Offscreen half(fixture.stage);
        half.draw(renderer, fixture.stage);
        int count = 0;
        blocks.clear();
        for (int y = 5; y < 240; y += 10)
            for (int x = 5; x < 240; x += 10) {
                blocks.push_back(near(half.at(x, y), kRed, 0));
                count += blocks.back();
            }
        return count;
    };
    std::vector<bool> first, second;
    target->startTransition(rt::Effect::PixelDissolve, rt::Direction::In, 0.25);
    for (int i = 0; i < 3; ++i) fixture.stage.tick();
    EXPECT_EQ(shownBlocks(first), 288);
    target->startTransition(rt::Effect::PixelDissolve, rt::Direction::In, 0.25);
    for (int i = 0; i < 3; ++i) fixture.stage.tick();
    EXPECT_EQ(shownBlocks(second), 288);
    EXPECT_NE(first, second);
    // Not a sweep: the shown blocks are spread over every row.
    for (int row = 0; row < 24; ++row) {
        int inRow = 0;
        for (int col = 0; col < 24; ++col) inRow += first[row * 24 + col];
        EXPECT_GT(inRow, 2) << "row " << row;
        EXPECT_LT(inRow, 22) << "row " << row;
    }
}

}  // namespace
}  // namespace render::testing
