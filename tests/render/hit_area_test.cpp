// The pointer reaches artwork where it is painted, through the shape's transforms.
#include <gtest/gtest.h>

#include "offscreen.h"
#include "runtime/button.h"

namespace render::testing {
namespace {

TEST(HitArea, ARoundHitFaceIsHitInsideTheCircleOnly) {
    FixtureStage fixture(200, 200);
    Renderer renderer(fixtures());
    auto button = std::make_shared<rt::Button>("Round");
    for (auto state : {rt::FaceState::Up, rt::FaceState::Hit}) button->addFacePart(state, shape("disc.drawing", {0, 0, 40, 40}));
    fixture.root().addChild(button);
    button->setPosition(100, 100);
    button->setScale(2, 2);  // the disc covers 100..180 on both axes, centre (140, 140)
    struct Case { rt::Point at; bool hit; };
    for (const Case c : {Case{{140, 140}, true}, Case{{175, 140}, true}, Case{{104, 104}, false},
                         Case{{176, 176}, false}, Case{{190, 140}, false}})
        EXPECT_EQ(fixture.stage.targetAt(c.at) == button.get(), c.hit) << c.at.x << "," << c.at.y;
}

TEST(HitArea, AButtonWhoseHitArtworkIsMissingIsHitInsideItsUpFace) {
    FixtureStage fixture(200, 200);
    Renderer renderer(fixtures());
    auto button = std::make_shared<rt::Button>("Lost");
    button->addFacePart(rt::FaceState::Up, shape("disc.drawing", {0, 0, 40, 40}));
    button->addFacePart(rt::FaceState::Up, shape("red.drawing", {40, 10, 20, 20}));
    button->addFacePart(rt::FaceState::Hit, shape("no-such-hit.drawing", {0, 0, 40, 40}));
    fixture.root().addChild(button);
    button->setPosition(100, 100);  // the up face spans 100..160 across, 100..140 down
    struct Case { rt::Point at; bool hit; };
    for (const Case c : {Case{{120, 120}, true}, Case{{102, 102}, true}, Case{{158, 138}, true},
                         Case{{161, 120}, false}, Case{{120, 141}, false}, Case{{99, 120}, false}})
        EXPECT_EQ(fixture.stage.targetAt(c.at) == button.get(), c.hit) << c.at.x << "," << c.at.y;
}

TEST(HitArea, MissingArtworkIsNotHit) {
    FixtureStage fixture(100, 100);
    Renderer renderer(fixtures());
    auto lost = shape("no-such-file.drawing", {0, 0, 50, 50});
    fixture.root().addChild(lost);
    EXPECT_EQ(fixture.stage.targetAt({25, 25}), nullptr);
}

}  // namespace
}  // namespace render::testing
