#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "render/artwork.h"
#include "render/artwork_cache.h"
#include "render/image_memory.h"
#include "render/prebuilt_raster.h"
#include "render/retained_frame.h"
#include "runtime/background.h"
#include "runtime/file_read.h"
#include "runtime/trace.h"
#include "offscreen.h"

namespace render::testing {
namespace {

namespace fs = std::filesystem;

// In memory as the program's (pixman gives a pixel here and there a level apart in memory
// placed otherwise).
SurfaceHandle painted(const Artwork& artwork, int width, int height) {
    SurfaceHandle image(newImageSurface(CAIRO_FORMAT_ARGB32, width, height));
    ContextHandle cr(cairo_create(image.get()));
    std::string error;
    EXPECT_TRUE(artwork.paint(cr.get(), width, height, error)) << error;
    cairo_surface_flush(image.get());
    return image;
}

// Compares row by row, and stops at the first row that differs. The size is taken from `a` alone,
// so `b` must be at least as large.
bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    // The compared length is the width times four bytes, not the stride, so padding at the end of
    // a row cannot make equal images differ.
    const int height = cairo_image_surface_get_height(a), rowBytes = cairo_image_surface_get_width(a) * 4;
    for (int y = 0; y < height; ++y)
        if (std::memcmp(cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a),
                        cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b), rowBytes) != 0)
            return false;
    return true;
}

// A failed read becomes an empty string and its error text is dropped, so it shows up in a test
// only through what the bytes are compared with.
std::string slurp(const fs::path& file) {
    std::string error;
    return rt::readFile(file, error).value_or("");
}

// Every raster the build made is its artwork's file exactly as the program paints it at
// that size, made from the file's present bytes, at each size that rasters are prebuilt at.
class EveryPrebuiltRaster : public ::testing::TestWithParam<PrebuiltScale> {};

TEST_P(EveryPrebuiltRaster, IsItsArtworkAsThePainterPaintsIt) {
    const fs::path assets = fs::path(DIST_DIR) / "assets";
    const PrebuiltScale at = GetParam();
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(assets / "art")) {
        if (entry.path().extension() != ".drawing") continue;
        const std::string source = "art/" + entry.path().filename().string();
        SCOPED_TRACE(source);
        const auto raster = readPrebuiltRaster(prebuiltRasterFile(assets, source, at));
        ASSERT_TRUE(raster);
        EXPECT_EQ(raster->digest, artworkDigest(slurp(entry.path())));
        std::string error;
        const auto artwork = Artwork::load(entry.path(), error);
        ASSERT_TRUE(artwork) << error;
        EXPECT_EQ(raster->width, std::lround(artwork->width() * at.scale));
        EXPECT_EQ(raster->height, std::lround(artwork->height() * at.scale));
        SurfaceHandle inflated(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster->width, raster->height));
        ASSERT_TRUE(inflatePrebuiltRaster(*raster, inflated.get()));
        const SurfaceHandle expected = painted(*artwork, raster->width, raster->height);
        EXPECT_TRUE(samePixels(inflated.get(), expected.get()));
        // Band by band, last first, as threads may finish them.
        SurfaceHandle byBands(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, raster->width, raster->height));
        for (std::size_t b = raster->bands.size(); b-- > 0;) ASSERT_TRUE(inflatePrebuiltBand(*raster, b, byBands.get()));
        cairo_surface_mark_dirty(byBands.get());
        EXPECT_TRUE(samePixels(byBands.get(), expected.get()));
        if (raster->width * raster->height > 256 * 1024) {
            EXPECT_GT(raster->bands.size(), 1u) << "a large raster";
        }
        ++checked;
    }
    EXPECT_GT(checked, 50);
}

INSTANTIATE_TEST_SUITE_P(PrebuiltRaster, EveryPrebuiltRaster, ::testing::ValuesIn(kPrebuiltScales),
                         [](const auto& info) { return std::string(info.param.folder); });

// An assets folder holding disc.drawing and, as its prebuilt rasters, a square of red at its
// own size and one of blue at the second size prebuilt: where a raster is used, the disc's
// corners have its colour.
class PrebuiltDisc : public ::testing::Test {
protected:
    void SetUp() override {
        assets_ = fs::temp_directory_path() / ("prebuilt_raster_" + std::to_string(::getpid()));
        fs::create_directories(assets_ / "art");
        fs::copy_file(fixtures() / "disc.drawing", assets_ / "art" / "disc.drawing");
        std::string error;
        const auto red = Artwork::load(fixtures() / "red.drawing", error);
        const auto blue = Artwork::load(fixtures() / "blue.drawing", error);
        ASSERT_TRUE(red && blue) << error;
        const std::uint64_t digest = artworkDigest(slurp(fixtures() / "disc.drawing"));
        raster_ = prebuiltRasterFile(assets_, "art/disc.drawing");
        fs::create_directories(raster_.parent_path());
        ASSERT_TRUE(writePrebuiltRaster(painted(*red, 10, 10).get(), digest, raster_, error)) << error;
        const fs::path larger = prebuiltRasterFile(assets_, "art/disc.drawing", kPrebuiltScales[1]);
        fs::create_directories(larger.parent_path());
        const int side = int(std::lround(10 * kPrebuiltScales[1].scale));
        ASSERT_TRUE(writePrebuiltRaster(painted(*blue, side, side).get(), digest, larger, error)) << error;
    }
    void TearDown() override { fs::remove_all(assets_); }

    // The corner pixel of disc.drawing drawn in a 10 x 10 box at `scale` pixels a unit.
    Rgb corner(double scale) {
        FixtureStage fixture(10, 10);
        fixture.root().addChild(shape("art/disc.drawing", {0, 0, 10, 10}));
        Renderer renderer(assets_);
        Offscreen picture(fixture.stage, scale);
        picture.draw(renderer, fixture.stage);
        return picture.at(0, 0);
    }

    fs::path assets_;
    fs::path raster_;
};

TEST_F(PrebuiltDisc, ServesEachSizePrebuiltAndTheVectorsEveryOther) {
    EXPECT_PRED3(near, corner(1), kRed, 0);
    EXPECT_PRED3(near, corner(kPrebuiltScales[1].scale), kBlue, 0);
    EXPECT_PRED3(near, corner(2), kGround, 0);
}

TEST_F(PrebuiltDisc, IsSetAsideForOtherBytesOrWhenDamaged) {
    fs::copy_file(fixtures() / "blue.drawing", assets_ / "art" / "disc.drawing", fs::copy_options::overwrite_existing);
    EXPECT_PRED3(near, corner(1), kBlue, 0) << "made from other bytes";

    fs::copy_file(fixtures() / "disc.drawing", assets_ / "art" / "disc.drawing", fs::copy_options::overwrite_existing);
    fs::resize_file(raster_, fs::file_size(raster_) - 8);
    const std::size_t traceStart = rt::traceLog().size();
    EXPECT_PRED3(near, corner(1), kGround, 0) << "cut short";
    EXPECT_EQ(rt::traceLog().size(), traceStart) << "a raster is only a copy: the artwork itself is sound";
}

}  // namespace
}  // namespace render::testing
