// The shot writer's PNG files read back pixel for pixel, across the joins of the bands of
// rows that it compresses side by side.
#include "render/png_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "render/cairo_handles.h"

namespace render::testing {
namespace {

TEST(PngWriter, EveryPixelReadsBackAsWritten) {
    // Taller than four bands of the least height, and of an odd width.
    constexpr int kWidth = 301, kHeight = 333;
    SurfaceHandle image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight));
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image.get()));
    const int row = cairo_image_surface_get_stride(image.get()) / 4;
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1664525u + 1013904223u;
            // Flat runs with noise between them, as a frame has both.
            pixels[y * row + x] = (x / 40 + y / 30) % 3 == 0 ? noise >> 8 : 0x00f7f3e8u + std::uint32_t(y % 7);
        }
    cairo_surface_mark_dirty(image.get());
    const auto file = std::filesystem::path(::testing::TempDir()) / "png_writer.png";
    std::string error;
    ASSERT_TRUE(writePng(image.get(), file, error)) << error;

    SurfaceHandle read(cairo_image_surface_create_from_png(file.string().c_str()));
    ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(read.get()), kWidth);
    ASSERT_EQ(cairo_image_surface_get_height(read.get()), kHeight);
    const auto* back = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(read.get()));
    const int backRow = cairo_image_surface_get_stride(read.get()) / 4;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            ASSERT_EQ(back[y * backRow + x] & 0xffffffu, pixels[y * row + x] & 0xffffffu) << x << ", " << y;
    std::filesystem::remove(file);
}

TEST(PngWriter, RefusesAnImageWithAlphaAndAFileItCannotWrite) {
    std::string error;
    SurfaceHandle alpha(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4));
    EXPECT_FALSE(writePng(alpha.get(), std::filesystem::path(::testing::TempDir()) / "alpha.png", error));
    EXPECT_FALSE(error.empty());
    SurfaceHandle opaque(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4));
    error.clear();
    EXPECT_FALSE(writePng(opaque.get(), std::filesystem::path(::testing::TempDir()) / "no_such_folder" / "a.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace render::testing
