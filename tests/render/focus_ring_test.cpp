// The ring around the focused button follows the outline of the area the pointer reaches it
// in, not the box of what its face draws.
#include <gtest/gtest.h>

#include <cmath>

#include "offscreen.h"
#include "runtime/button.h"

namespace render::testing {
namespace {

struct Pressed {
    void click() {}
};

bool isRing(const Rgb& c) { return near(c, {0, 0, 0xcc}, 40); }

// Whether the ring crosses the ray from `centre` in `direction` (a unit vector) between
// `from` and `to` stage units from the centre.
bool ringAcross(const Offscreen& image, double scale, rt::Point centre, rt::Point direction, double from, double to) {
    for (double r = from; r <= to; r += 0.25) {
        const int x = int(std::floor((centre.x + direction.x * r) * scale));
        const int y = int(std::floor((centre.y + direction.y * r) * scale));
        if (isRing(image.at(x, y))) return true;
    }
    return false;
}

// Whether no pixel of the ring lies in the square of `half` stage units around `at`.
bool noRingNear(const Offscreen& image, double scale, rt::Point at, double half) {
    for (int y = int((at.y - half) * scale); y <= int((at.y + half) * scale); ++y)
        for (int x = int((at.x - half) * scale); x <= int((at.x + half) * scale); ++x)
            if (isRing(image.at(x, y))) return false;
    return true;
}

TEST(FocusRing, FollowsTheHitAreaAtEveryScale) {
    Pressed pressed;
    for (const double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        FixtureStage fixture(220, 120);
        Renderer renderer(fixtures());
        // At rest a disc with a wide label beside it; the pointer reaches the disc alone.
        auto button = std::make_shared<rt::Button>("Pill");
        button->addFacePart(rt::FaceState::Up, shape("disc.drawing", {0, 0, 40, 40}));
        button->addFacePart(rt::FaceState::Up, shape("red.drawing", {40, 10, 100, 20}));
        button->addFacePart(rt::FaceState::Hit, shape("disc.drawing", {0, 0, 40, 40}));
        button->onClick(&pressed, &Pressed::click);
        button->setPosition(30, 40);  // the disc's centre (50, 60), its radius 20
        fixture.root().addChild(button);
        fixture.stage.moveFocus(false);
        ASSERT_EQ(fixture.stage.focused(), button.get());
        Offscreen image(fixture.stage, scale);
        image.draw(renderer, fixture.stage);

        const rt::Point centre{50, 60};
        const double diagonal = std::sqrt(0.5);
        for (const rt::Point direction : {rt::Point{0, -1}, rt::Point{-1, 0}, rt::Point{0, 1}, rt::Point{-diagonal, -diagonal},
                                          rt::Point{diagonal, diagonal}})
            EXPECT_TRUE(ringAcross(image, scale, centre, direction, 21, 28)) << direction.x << "," << direction.y;
        EXPECT_FALSE(ringAcross(image, scale, centre, {0, -1}, 29, 40)) << "one ring, at its distance";
        EXPECT_TRUE(noRingNear(image, scale, {29, 39}, 2)) << "the corner of the disc's box";
        EXPECT_TRUE(noRingNear(image, scale, {120, 46}, 2)) << "above the label";
        EXPECT_TRUE(noRingNear(image, scale, {174, 60}, 2)) << "beyond the label";
    }
}

TEST(FocusRing, RingsTheUpFaceWhereTheHitArtworkCannotBeDrawn) {
    Pressed pressed;
    FixtureStage fixture(200, 120);
    Renderer renderer(fixtures());
    auto button = std::make_shared<rt::Button>("Lost");
    button->addFacePart(rt::FaceState::Up, shape("red.drawing", {0, 0, 100, 40}));
    button->addFacePart(rt::FaceState::Hit, shape("no-such-hit.drawing", {0, 0, 40, 40}));
    button->onClick(&pressed, &Pressed::click);
    button->setPosition(50, 40);
    fixture.root().addChild(button);
    fixture.stage.moveFocus(false);
    Offscreen image(fixture.stage);
    image.draw(renderer, fixture.stage);
    EXPECT_TRUE(ringAcross(image, 1, {100, 60}, {0, -1}, 20, 28));
    EXPECT_TRUE(ringAcross(image, 1, {100, 60}, {1, 0}, 50, 58)) << "around the whole of the up face";
}

}  // namespace
}  // namespace render::testing
