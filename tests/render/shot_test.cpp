#include "render/shot.h"

#include <gtest/gtest.h>

#include "runtime/trace.h"
#include "offscreen.h"

namespace render::testing {
namespace {

TEST(Shot, WritesTheStageAtItsOwnSizeOverTheGround) {
    FixtureStage fixture(120, 90);
    fixture.root().addChild(shape("red.drawing", {10, 10, 20, 20}));
    Renderer renderer(fixtures());
    const auto file = std::filesystem::path(::testing::TempDir()) / "render_shot.png";

    ASSERT_TRUE(writeShot(renderer, fixture.stage, file));

    SurfaceHandle read(cairo_image_surface_create_from_png(file.string().c_str()));
    ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(read.get()), 120);
    EXPECT_EQ(cairo_image_surface_get_height(read.get()), 90);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(read.get()));
    const int row = cairo_image_surface_get_stride(read.get()) / 4;
    EXPECT_EQ(pixels[20 * row + 20] | 0xff000000u, 0xffff0000u);
    EXPECT_EQ(pixels[89 * row + 119] | 0xff000000u, 0xffffffffu);
    std::filesystem::remove(file);
}

TEST(Shot, UnwritableFileIsReportedAndTraced) {
    FixtureStage fixture;
    Renderer renderer(fixtures());
    // The folder does not exist, so the file cannot be created.
    const auto file = std::filesystem::path(::testing::TempDir()) / "no_such_folder" / "shot.png";
    const std::size_t traceStart = rt::traceLog().size();

    EXPECT_FALSE(writeShot(renderer, fixture.stage, file));

    // Exactly one new entry is expected, and it must name the file.
    ASSERT_EQ(rt::traceLog().size(), traceStart + 1);
    EXPECT_NE(rt::traceLog().back().find(file.string()), std::string::npos);
}

}  // namespace
}  // namespace render::testing
