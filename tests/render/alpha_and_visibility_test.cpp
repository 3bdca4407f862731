#include <gtest/gtest.h>

#include <functional>

#include "render/renderer.h"
#include "offscreen.h"

namespace render::testing {
namespace {

struct FadeCase {
    const char* name;
    std::function<void(rt::Clip& root)> build;
    Rgb atCentre;  // the colour at (20, 20)
};
// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the type. Failures then print the case's name instead of its raw bytes.
void PrintTo(const FadeCase& c, std::ostream* out) { *out << c.name; }

class Fade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(Fade, AlphaBlendsOverWhatIsBelow) {
    FixtureStage fixture;
    GetParam().build(fixture.root());
    Renderer renderer(fixtures());
    Offscreen picture(fixture.stage);
    picture.draw(renderer, fixture.stage);
    // Halves such as 127.5 may be rounded either way, so a small tolerance of 2 is allowed.
    EXPECT_PRED3(near, picture.at(20, 20), GetParam().atCentre, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Render, Fade,
    ::testing::Values(
        FadeCase{"HalfFadedShape",
                 [](rt::Clip& root) {
                     auto piece = shape("blue.drawing", {0, 0, 40, 40});
                     piece->setAlpha(0.5);
                     root.addChild(piece);
                 },
                 {128, 128, 255}},
        // Overlapping parts of a faded clip fade as one picture: the red below the blue
        // must not show through.
        FadeCase{"HalfFadedClipOfOverlappingParts",
                 [](rt::Clip& root) {
                     auto group = clip();
                     group->addChild(shape("red.drawing", {0, 0, 40, 40}));
                     group->addChild(shape("blue.drawing", {0, 0, 40, 40}));
                     group->setAlpha(0.5);
                     root.addChild(group);
                 },
                 {128, 128, 255}},
        // The faded group is drawn whole, wherever its parts lie from its origin.
        FadeCase{"HalfFadedTurnedClipWithItsPartsAwayFromItsOrigin",
                 [](rt::Clip& root) {
                     auto group = clip();
                     group->addChild(shape("blue.drawing", {0, 0, 40, 40}));
                     group->setPosition(40, 40);
                     group->setRotation(180);
                     group->setAlpha(0.5);
                     root.addChild(group);
                 },
                 {128, 128, 255}},
        FadeCase{"FadesMultiplyDownTheTree",
                 [](rt::Clip& root) {
                     auto group = clip();
                     auto piece = shape("blue.drawing", {0, 0, 40, 40});
                     piece->setAlpha(0.5);
                     group->addChild(piece);
                     group->setAlpha(0.5);
                     root.addChild(group);
                 },
                 {191, 191, 255}},
        FadeCase{"FadedShapeOverAnother",
                 [](rt::Clip& root) {
                     root.addChild(shape("red.drawing", {0, 0, 40, 40}));
                     auto piece = shape("blue.drawing", {0, 0, 40, 40});
                     piece->setAlpha(0.5);
                     root.addChild(piece);
                 },
                 {128, 0, 128}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case hides a red piece at (0, 0)-(40, 40) some way; a blue piece drawn after it, at
// (60, 0)-(100, 40), must still show.
struct HiddenCase {
    const char* name;
    std::function<std::shared_ptr<rt::DisplayObject>()> hiddenPart;
};
void PrintTo(const HiddenCase& c, std::ostream* out) { *out << c.name; }

class Hidden : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(Hidden, DrawsNothingAndSparesTheRest) {
    FixtureStage fixture;
    fixture.root().addChild(GetParam().hiddenPart());
    fixture.root().addChild(shape("blue.drawing", {60, 0, 40, 40}));
    Renderer renderer(fixtures());
    Offscreen picture(fixture.stage);
    picture.draw(renderer, fixture.stage);
    EXPECT_PRED3(near, picture.at(20, 20), kGround, 0);
    EXPECT_PRED3(near, picture.at(80, 20), kBlue, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Render, Hidden,
    ::testing::Values(HiddenCase{"InvisibleShape",
                                 [] {
                                     auto piece = shape("red.drawing", {0, 0, 40, 40});
                                     piece->setVisible(false);
                                     return piece;
                                 }},
                      HiddenCase{"ShapeInInvisibleClip",
                                 [] {
                                     auto group = clip();
                                     group->addChild(shape("red.drawing", {0, 0, 40, 40}));
                                     group->setVisible(false);
                                     return group;
                                 }},
                      HiddenCase{"FullyTransparentClip",
                                 [] {
                                     auto group = clip();
                                     group->addChild(shape("red.drawing", {0, 0, 40, 40}));
                                     group->setAlpha(0);
                                     return group;
                                 }},
                      HiddenCase{"ClipScaledToNothing",
                                 [] {
                                     auto group = clip();
                                     group->addChild(shape("red.drawing", {0, 0, 40, 40}));
                                     group->setScale(0, 1);
                                     return group;
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace render::testing
