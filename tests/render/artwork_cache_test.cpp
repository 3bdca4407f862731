#include <gtest/gtest.h>

#include <algorithm>

#include "render/artwork_cache.h"
#include "render/renderer.h"
#include "runtime/trace.h"
#include "offscreen.h"

namespace render::testing {
namespace {

// Counts lines, not occurrences, so a line that holds the word twice counts once. `from` is a
// length of the log noted earlier and must not exceed its present size, or the start iterator
// would lie past the end.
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
    fixture.root().addChild(shape("blue.drawing", {60, 0, 40, 40}));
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
                         ::testing::Values("missing.drawing", "broken.drawing", "missing.png", "broken.png", "red.gif"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST(ArtworkCache, RasterisesEachPieceOncePerDeviceSize) {
    FixtureStage fixture;
    fixture.root().addChild(shape("red.drawing", {0, 0, 40, 40}));
    fixture.root().addChild(shape("red.drawing", {60, 0, 40, 40}));  // same piece, same size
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
    fixture.root().addChild(shape("halves.drawing", {10.2, 10.2, 20, 20}));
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
    // The box covers 10..50 across and 10..30 down with its far edges left out, so (49, 29) is the
    // last pixel inside, while column 50 and row 30 are ground.
    EXPECT_PRED3(near, picture.at(10, 10), kGreen, 0);
    EXPECT_PRED3(near, picture.at(49, 29), kGreen, 0);
    EXPECT_PRED3(near, picture.at(50, 20), kGround, 0);
    EXPECT_PRED3(near, picture.at(20, 30), kGround, 0);
}

}  // namespace
}  // namespace render::testing

namespace render::testing {
namespace {

// A frame of much new artwork has it painted ahead, on threads and in bands: the pixels are
// those that painting it whole gives, each piece is painted once, and an unusable piece is
// named once on the trace, as when the frame paints it itself.
TEST(ArtworkCache, ArtworkPaintedAheadInBandsMatchesArtworkPaintedWhole) {
    FixtureStage fixture(600, 400);
    fixture.root().addChild(shape("halves.drawing", {0, 0, 600, 400}));
    fixture.root().addChild(shape("disc.drawing", {100, 50, 300, 300}));
    fixture.root().addChild(shape("missing.drawing", {0, 0, 600, 400}));
    Renderer ahead(fixtures());
    const std::size_t traceStart = rt::traceLog().size();
    Offscreen prepared(fixture.stage);
    prepared.draw(ahead, fixture.stage);
    prepared.draw(ahead, fixture.stage);
    EXPECT_EQ(ahead.artwork().rasterisations(), 2u);
    EXPECT_EQ(traceLinesNaming("missing.drawing", traceStart), 1);

    // Drawn again twice as large, from the pieces already decoded.
    Offscreen larger(fixture.stage, 2);
    larger.draw(ahead, fixture.stage);
    EXPECT_EQ(ahead.artwork().rasterisations(), 4u);

    // The same pieces, each painted whole as the cache draws it, at both sizes.
    for (const double scale : {1.0, 2.0}) {
        ArtworkCache alone(fixtures());
        const int width = int(600 * scale), height = int(400 * scale);
        SurfaceHandle whole(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
        {
            ContextHandle cr(cairo_create(whole.get()));
            cairo_set_source_rgb(cr.get(), 1, 1, 1);
            cairo_paint(cr.get());
            cairo_scale(cr.get(), scale, scale);
            alone.draw(cr.get(), "halves.drawing", {0, 0, 600, 400}, 1);
            alone.draw(cr.get(), "disc.drawing", {100, 50, 300, 300}, 1);
        }
        cairo_surface_flush(whole.get());
        const Offscreen& drawn = scale == 1 ? prepared : larger;
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(whole.get()));
        const int row = cairo_image_surface_get_stride(whole.get()) / 4;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = pixels[y * row + x];
                ASSERT_PRED3(near, drawn.at(x, y), (Rgb{int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff)}), 0)
                    << x << ", " << y << " at scale " << scale;
            }
    }
}

}  // namespace
}  // namespace render::testing
