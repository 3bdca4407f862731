// Picture files: decoded once per file and shared, refused with their reason when damaged;
// drawn from rasters made off the main thread at the size they show.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "render/artwork.h"
#include "render/drawing_format.h"
#include "render/picture_files.h"
#include "render/picture_rasters.h"
#include "render/renderer.h"
#include "runtime/background.h"
#include "runtime/file_read.h"
#include "runtime/picture.h"
#include "offscreen.h"

namespace render::testing {
namespace {

namespace fs = std::filesystem;

TEST(PictureFiles, AreDecodedOnceWhileSomethingShowsThem) {
    const auto before = pictureFileDecodes();
    std::vector<std::shared_ptr<const FilePicture>> got(8);
    std::vector<std::thread> threads;
    for (auto& slot : got)
        threads.emplace_back([&slot] {
            std::string error;
            slot = decodePictureFile(fixtures() / "halves.drawing", error);
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(pictureFileDecodes(), before + 1);
    for (const auto& picture : got) EXPECT_EQ(picture, got[0]);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->width(), 20);
    EXPECT_EQ(got[0]->height(), 10);
    got.clear();
    std::string error;
    EXPECT_TRUE(decodePictureFile(fixtures() / "halves.drawing", error));
    EXPECT_EQ(pictureFileDecodes(), before + 2) << "decoded anew once nothing held it";
}

// Reads `file` a part at a time, its time always up, as a page without threads does between
// its frames; how many parts it took.
int readInParts(PictureFileReading& reading, std::shared_ptr<const FilePicture>& picture, std::string& error) {
    int parts = 1;
    while (!reading.goOn(std::chrono::steady_clock::time_point::min(), picture, error)) ++parts;
    return parts;
}

// Two readings in parts of one file at once end with one picture; once it is held, a reading
// hands it out unread.
TEST(PictureFiles, ReadingsInPartsShareThePictureRead) {
    const fs::path file = fixtures() / "halves.drawing";
    PictureFileReading first(file), second(file);
    std::shared_ptr<const FilePicture> a, b;
    std::string error;
    const auto step = std::chrono::steady_clock::time_point::min();
    while (!first.goOn(step, a, error) | !second.goOn(step, b, error)) {}
    ASSERT_TRUE(a) << error;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->width(), 20);
    const auto before = pictureFileDecodes();
    PictureFileReading third(file);
    std::shared_ptr<const FilePicture> c;
    EXPECT_EQ(readInParts(third, c, error), 1);
    EXPECT_EQ(c, a);
    EXPECT_EQ(pictureFileDecodes(), before);
}

// Files a loader may meet in place of a page, each refused with the reason a trace line
// gives: the drawing cut short in its header or its body, one byte of it changed, images
// and drawings that declare no size or one past any page.
TEST(PictureFiles, RefuseWhatIsNotAPage) {
    const fs::path folder = fs::temp_directory_path() / ("refused_pages_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::string error;
    const std::string drawing = rt::readFile(fixtures() / "halves.drawing", error).value();
    DrawingModel sizeless, huge;
    ASSERT_TRUE(decodeDrawing(drawing, sizeless, error)) << error;
    huge = sizeless;
    sizeless.width = 0;
    huge.width = 100000;
    huge.height = 141513;
    std::string changed = drawing;
    changed[changed.size() / 2] ^= 0x20;
    struct Case { const char* file; std::string bytes; const char* why; };
    const Case cases[] = {
        {"missing.drawing", {}, "missing"},
        {"header.drawing", drawing.substr(0, 40), "damaged (its header is cut short)"},
        {"body.drawing", drawing.substr(0, drawing.size() - 1), "damaged (cut short)"},
        {"changed.drawing", changed, "damaged (its checksum does not match)"},
        {"sizeless.drawing", encodeDrawing(sizeless), "damaged (its size is out of range)"},
        {"huge.drawing", encodeDrawing(huge), "too large for a page (it declares 100000 by 141513 pixels)"},
        {"page.svg", "<svg/>", "not a drawing or PNG file"},
    };
    for (const Case& c : cases) {
        if (!c.bytes.empty()) std::ofstream(folder / c.file, std::ios::binary) << c.bytes;
        EXPECT_FALSE(decodePictureFile(folder / c.file, error)) << c.file;
        EXPECT_EQ(error, c.why) << c.file;
        PictureFileReading reading(folder / c.file);
        std::shared_ptr<const FilePicture> picture;
        std::string why;
        readInParts(reading, picture, why);
        EXPECT_FALSE(picture) << c.file;
        EXPECT_EQ(why, c.why) << c.file << ", read in parts";
    }
    EXPECT_FALSE(decodePictureFile(fixtures() / "broken.png", error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(folder);
}

// What a PNG file declares is checked before anything is allocated for it: a chunk longer
// than the file (found by fuzzing: 300 bytes that had the decoder allocate 1.8 GB), an image
// of millions of pixels a side.
TEST(PictureFiles, DeclaredSizesAreCheckedBeforeTheyAreAllocated) {
    std::ifstream in(fixtures() / "green.png", std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), {}};
    const auto bigEndian = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16 & 0xff), char(v >> 8 & 0xff), char(v & 0xff)};
    };
    // After the signature and the 25 bytes of the image header.
    const std::string longChunk = png.substr(0, 33) + bigEndian(0x6e6e6e6e) + "tEXtdate" + png.substr(33);
    const std::string wideImage = png.substr(0, 16) + bigEndian(100000) + bigEndian(4) + png.substr(24);
    struct Case { const std::string& bytes; const char* why; };
    for (const Case c : {Case{longChunk, "damaged (a chunk runs past the end of the file)"},
                         Case{wideImage, "too large (it declares 100000 by 4 pixels)"}}) {
        std::string error;
        EXPECT_FALSE(decodePicture(c.bytes, Artwork::Kind::Png, error));
        EXPECT_EQ(error, c.why);
    }
    std::string error;
    EXPECT_TRUE(decodePicture(png, Artwork::Kind::Png, error)) << error;
}

struct Rasters : ::testing::Test {
    FixtureStage fixture;
    Renderer renderer{fixtures()};
    std::shared_ptr<rt::Picture> picture;

    void SetUp() override {
        std::string error;
        picture = std::make_shared<rt::Picture>(decodePictureFile(fixtures() / "halves.drawing", error),
                                                rt::Rect{0, 0, 20, 10});
        fixture.root().addChild(picture);
    }
    void drawSettled(Offscreen& out) {
        out.draw(renderer, fixture.stage);
        renderer.settleRasters();
        out.draw(renderer, fixture.stage);
    }
};

TEST_F(Rasters, APictureIsPaintedOnceForEachSizeItShowsAt) {
    picture->setScale(4, 4);  // 80 x 40 on the stage, red left of x 40 and blue right of it
    Offscreen once(fixture.stage), twice(fixture.stage, 2);
    once.draw(renderer, fixture.stage);
    EXPECT_TRUE(renderer.rastersPending()) << "made off the main thread";
    renderer.settleRasters();
    for (int i = 0; i < 3; ++i) once.draw(renderer, fixture.stage);
    EXPECT_EQ(renderer.pictures().rasterisations(), 1u);
    EXPECT_FALSE(renderer.rastersPending());
    EXPECT_PRED3(near, once.at(39, 20), kRed, 0);
    EXPECT_PRED3(near, once.at(40, 20), kBlue, 0) << "pixel for pixel";

    twice.draw(renderer, fixture.stage);
    EXPECT_PRED3(near, twice.at(20, 20), kRed, 2) << "the smaller raster stands in, stretched";
    renderer.settleRasters();
    twice.draw(renderer, fixture.stage);
    EXPECT_EQ(renderer.pictures().rasterisations(), 2u);
    EXPECT_PRED3(near, twice.at(79, 40), kRed, 0);
    EXPECT_PRED3(near, twice.at(80, 40), kBlue, 0);
}

TEST_F(Rasters, AHugePictureIsPaintedOnlyWhereItShows) {
    // 4000 x 2000 pixels in all; the halves meet at stage x 80.
    picture->setScale(200, 200);
    picture->setPosition(80 - 2000, -900);
    Offscreen out(fixture.stage);
    drawSettled(out);
    EXPECT_PRED3(near, out.at(79, 40), kRed, 0);
    EXPECT_PRED3(near, out.at(81, 40), kBlue, 0);
    EXPECT_LT(renderer.pictures().rasterBytes(), 4u << 20) << "not the 32 MB of the whole";
    picture->setPosition(80 - 3000, -900);  // dragged far: the part on screen now is another
    drawSettled(out);
    EXPECT_PRED3(near, out.at(79, 40), kBlue, 0);
    EXPECT_EQ(renderer.pictures().rasterisations(), 2u);
}

// Pictures that follow the one shown, as a book's pages beside the page shown do.
struct PaintingAhead : Rasters {
    std::shared_ptr<const FilePicture> red, disc, blue, halves;

    void SetUp() override {
        std::string error;
        red = decodePictureFile(fixtures() / "red.drawing", error);
        disc = decodePictureFile(fixtures() / "disc.drawing", error);
        blue = decodePictureFile(fixtures() / "blue.drawing", error);
        halves = decodePictureFile(fixtures() / "halves.drawing", error);
        ASSERT_TRUE(red && disc && blue && halves) << error;
        showing(red);
    }
    // `data` in the place of the picture shown, as a turn puts the new page.
    std::shared_ptr<rt::Picture> showing(std::shared_ptr<const FilePicture> data, double scale = 6) {
        if (picture) fixture.root().removeChild(picture.get());
        auto shown = std::make_shared<rt::Picture>(std::move(data), rt::Rect{0, 0, 10, 10});
        shown->setScale(scale, scale);
        shown->setPosition(10, 10);
        fixture.root().addChild(shown);
        picture = shown;
        return shown;
    }
    // Drawn sharp, and everything painted ahead taken in.
    void drawAndPaintAhead(Offscreen& out) {
        drawSettled(out);
        rt::waitForBackgroundWork();
        rt::deliverFinishedWork();
    }
};

TEST_F(PaintingAhead, ATurnFindsTheNextPagePaintedAsItWouldBeOnDemand) {
    picture->setFollowing({disc, halves, blue});
    Offscreen out(fixture.stage);
    drawAndPaintAhead(out);
    EXPECT_EQ(renderer.pictures().rasterisations(), 3u) << "the page, then the disc and blue beside it; "
                                                           "halves, of another size, would show elsewhere";
    showing(disc);
    out.draw(renderer, fixture.stage);
    EXPECT_FALSE(renderer.rastersPending()) << "drawn sharp at once";
    EXPECT_EQ(renderer.pictures().rasterisations(), 3u);

    // The same picture painted on demand by a renderer that painted nothing ahead.
    Renderer fresh{fixtures()};
    Offscreen onDemand(fixture.stage);
    onDemand.draw(fresh, fixture.stage);
    fresh.settleRasters();
    onDemand.draw(fresh, fixture.stage);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 160; ++x) {
            const Rgb a = out.at(x, y), b = onDemand.at(x, y);
            ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "at " << x << ", " << y << ": " << a << " against " << b;
        }
    EXPECT_PRED3(near, out.at(40, 40), kBlue, 0);
    EXPECT_PRED3(near, out.at(11, 11), kGround, 0) << "outside the disc";
}

TEST_F(PaintingAhead, WorkAheadForAPageGoneIsSkippedAndTheFollowingPagesGoWithIt) {
    std::weak_ptr<const FilePicture> following = disc;
    picture->setFollowing({disc});
    disc.reset();
    Offscreen out(fixture.stage);
    out.draw(renderer, fixture.stage);
    renderer.settleRasters();
    // The painting thread kept busy until the page has gone; meanwhile the page is drawn
    // sharp, and the disc asked for, to be painted once nothing else waits.
    std::promise<void> release;
    rt::runInSeries([done = release.get_future().share()]() -> rt::Completion {
        done.wait();
        return {};
    });
    out.draw(renderer, fixture.stage);
    fixture.root().removeChild(picture.get());
    picture.reset();
    release.set_value();
    rt::waitForBackgroundWork();
    rt::deliverFinishedWork();
    out.draw(renderer, fixture.stage);
    EXPECT_EQ(renderer.pictures().rasterisations(), 1u) << "only the page itself was painted";
    EXPECT_TRUE(following.expired());
}

TEST_F(PaintingAhead, StaysWithinTheBudgetOfRasters) {
    // Each raster 1250 x 1250, 6.25 MB: the page and one beside it fit in 16 MB, a third does not.
    static_assert(kPictureRasterBudget == 16u << 20);
    showing(red, 125);
    picture->setFollowing({disc, blue});
    Offscreen out(fixture.stage);
    drawAndPaintAhead(out);
    EXPECT_EQ(renderer.pictures().rasterisations(), 2u);
    EXPECT_LE(renderer.pictures().rasterBytes(), kPictureRasterBudget);
    showing(disc, 125);
    out.draw(renderer, fixture.stage);
    EXPECT_FALSE(renderer.rastersPending()) << "the likelier one was painted ahead";
    showing(blue, 125);
    out.draw(renderer, fixture.stage);
    EXPECT_TRUE(renderer.rastersPending()) << "the other was left to be painted on demand";
    renderer.settleRasters();
}

}  // namespace
}  // namespace render::testing
