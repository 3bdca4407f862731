// Transition effects as the runtime keeps them: timed by display frames, replaced by a new
// start, and leaving their target as it was.
#include <gtest/gtest.h>

#include "runtime/clip.h"
#include "runtime/frame_clock.h"
#include "runtime/stage.h"

namespace {

struct Effects : ::testing::Test {
    rt::Stage stage{100, 100};
    std::shared_ptr<rt::Clip> root = std::make_shared<rt::Clip>("Root", 1);
    std::shared_ptr<rt::Clip> target = std::make_shared<rt::Clip>("Target", 1);

    void SetUp() override {
        // The frame rate is set for the whole process, not for a stage. One test lowers it to 12,
        // so each test starts again from 24.
        rt::setFrameRate(24);
        stage.setRoot(root);
        root->addChild(target);
        target->setTransform({40, 30, 2.5, 2.5, 10, 0.8});
    }
};

TEST_F(Effects, RunForTheirTimeInDisplayFramesAndLeaveTheTargetAsItWas) {
    target->startTransition(rt::Effect::Iris, rt::Direction::In, 0.25);
    ASSERT_TRUE(target->transition());
    EXPECT_EQ(target->transition()->effect, rt::Effect::Iris);
    EXPECT_DOUBLE_EQ(target->transition()->shown(), 0);
    EXPECT_TRUE(stage.wantsTicks());
    for (int frame = 1; frame <= 5; ++frame) {
        stage.tick();
        ASSERT_TRUE(target->transition()) << "frame " << frame;
        // A quarter of a second at 24 frames per second is six frames, so frame 1 shows 1/6 and
        // frame 5 shows 5/6. The tolerance allows for rounding in the elapsed time.
        EXPECT_NEAR(target->transition()->shown(), frame / 6.0, 1e-9);
    }
    stage.tick();  // six frames of 1/24 s
    EXPECT_FALSE(target->transition());
    EXPECT_FALSE(stage.wantsTicks());
    // Compared exactly, because an effect that changed the transform and then undid its change
    // could leave rounding behind.
    const rt::Transform& t = target->transform();
    EXPECT_EQ(t.x, 40);
    EXPECT_EQ(t.y, 30);
    EXPECT_EQ(t.scaleX, 2.5);
    EXPECT_EQ(t.scaleY, 2.5);
    EXPECT_EQ(t.rotation, 10);
    EXPECT_EQ(t.alpha, 0.8);
}

TEST_F(Effects, ANewEffectReplacesOneStillRunning) {
    target->startTransition(rt::Effect::Zoom, rt::Direction::In, 0.25);
    stage.tick();
    stage.tick();
    target->startTransition(rt::Effect::Blinds, rt::Direction::In, 0.25);
    EXPECT_EQ(target->transition()->effect, rt::Effect::Blinds);
    EXPECT_EQ(target->transition()->elapsed, 0);
    // Zoom had already used two of its six frames. Had that time carried over, Blinds would end
    // after four ticks and the check after five would fail.
    for (int i = 0; i < 5; ++i) stage.tick();
    EXPECT_TRUE(target->transition()) << "the new effect has its full time";
    stage.tick();
    EXPECT_FALSE(target->transition());
}

TEST_F(Effects, TheFrameRateSetsHowManyFramesAnEffectTakes) {
    rt::setFrameRate(12);
    target->startTransition(rt::Effect::Fade, rt::Direction::Out, 0.25);
    stage.tick();
    // At 12 frames per second the effect takes three frames, so after one of them Out shows 1 -
    // 1/3.
    EXPECT_NEAR(target->transition()->shown(), 2 / 3.0, 1e-9) << "out goes from shown to hidden";
    stage.tick();
    stage.tick();
    EXPECT_FALSE(target->transition());
}

TEST_F(Effects, AnEffectOnAnObjectThatIsGoneEndsWithIt) {
    target->startTransition(rt::Effect::Fly, rt::Direction::In, 0.25);
    root->removeChild(target.get());
    // The fixture holds its own reference, so removing the child from the root does not yet
    // destroy it; this reset drops that reference too.
    target.reset();
    EXPECT_FALSE(rt::transitionsRunning());
}

}  // namespace
