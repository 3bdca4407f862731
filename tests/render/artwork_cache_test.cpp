#include <gtest/gtest.h>

#include <algorithm>

#include "render/renderer.h"
#include "runtime/trace.h"
#include "offscreen.h"

namespace render::testing {
namespace {

long traceLinesNaming(const std::string& word, std::size_t from) {
    const auto& log = rt::traceLog();
    return std::count_if(log.begin() + long(from), log.end(),
                         [&](const std::string& line) { return line.find(word) != std::string::npos; });
}

class UnusableSource : public ::testing::TestWithParam<const char*> {};

TEST_P(UnusableSource, IsTracedOnceAndTheRestStillDraws) {
    const std::string source = GetParam();
    FixtureStage fixture;
    fixture.root().addChild(shape(source, {0, 0, 40, 40}));
    fixture.root().addChild(shape("blue.svg", {60, 0, 40, 40}));
    fixture.root().addChild(shape(source, {0, 40, 40, 40}));
    Renderer renderer(fixtures());
    Offscreen picture(fixture.stage);
    const std::size_t traceStart = rt::traceLog().size();

    picture.draw(renderer, fixture.stage);
    picture.draw(renderer, fixture.stage);

    EXPECT_EQ(traceLinesNaming(source, traceStart), 1);
    EXPECT_PRED3(near, picture.at(20, 20), kGround, 0);
    EXPECT_PRED3(near, picture.at(80, 20), kBlue, 2);
}

INSTANTIATE_TEST_SUITE_P(Render, UnusableSource,
                         ::testing::Values("missing.svg", "broken.svg", "missing.png", "broken.png", "red.gif"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(ArtworkCache, RasterisesEachPieceOncePerDeviceSize) {
    FixtureStage fixture;
    fixture.root().addChild(shape("red.svg", {0, 0, 40, 40}));
    fixture.root().addChild(shape("red.svg", {60, 0, 40, 40}));  // same piece, same size
    fixture.root().addChild(shape("green.png", {0, 40, 40, 20}));
    Renderer renderer(fixtures());
    Offscreen once(fixture.stage), twice(fixture.stage, 2);

    for (int frame = 0; frame < 3; ++frame) once.draw(renderer, fixture.stage);
    EXPECT_EQ(renderer.artwork().rasterisations(), 2u);

    twice.draw(renderer, fixture.stage);
    EXPECT_EQ(renderer.artwork().rasterisations(), 4u);

    once.draw(renderer, fixture.stage);
    twice.draw(renderer, fixture.stage);
    EXPECT_EQ(renderer.artwork().rasterisations(), 4u);
}

TEST(ArtworkCache, RasterIsPaintedAtTheDeviceResolution) {
    // Stretched from a stage-sized raster, the edge pixels at twice the size would blend
    // with the ground.
    FixtureStage fixture;
    fixture.root().addChild(shape("halves.svg", {10.2, 10.2, 20, 20}));
    Renderer renderer(fixtures());
    Offscreen picture(fixture.stage, 2);
    picture.draw(renderer, fixture.stage);
    EXPECT_PRED3(near, picture.at(20, 20), kRed, 0);
    EXPECT_PRED3(near, picture.at(39, 59), kRed, 0);
    EXPECT_PRED3(near, picture.at(40, 59), kBlue, 0);
    EXPECT_PRED3(near, picture.at(59, 20), kBlue, 0);
    EXPECT_PRED3(near, picture.at(19, 20), kGround, 0);
    EXPECT_PRED3(near, picture.at(60, 20), kGround, 0);
}

TEST(ArtworkCache, PngIsStretchedToItsBox) {
    FixtureStage fixture;
    fixture.root().addChild(shape("green.png", {10, 10, 40, 20}));
    Renderer renderer(fixtures());
    Offscreen picture(fixture.stage);
    picture.draw(renderer, fixture.stage);
    EXPECT_PRED3(near, picture.at(10, 10), kGreen, 0);
    EXPECT_PRED3(near, picture.at(49, 29), kGreen, 0);
    EXPECT_PRED3(near, picture.at(50, 20), kGround, 0);
    EXPECT_PRED3(near, picture.at(20, 30), kGround, 0);
}

}  // namespace
}  // namespace render::testing
