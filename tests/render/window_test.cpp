#include "render/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "render/letterbox.h"
#include "render/prebuilt_raster.h"
#include "offscreen.h"

namespace render::testing {
namespace {

struct FitCase {
    double areaWidth, areaHeight;
    Letterbox expected;
};

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, KeepsTheAspectAndCentresOnWholeUnits) {
    const FitCase& c = GetParam();
    const Letterbox fit = fitStage(1024, 768, c.areaWidth, c.areaHeight);
    EXPECT_DOUBLE_EQ(fit.scale, c.expected.scale);
    EXPECT_DOUBLE_EQ(fit.x, c.expected.x);
    EXPECT_DOUBLE_EQ(fit.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(Render, Fit,
                         ::testing::Values(FitCase{1024, 768, {1, 0, 0}},      // exact
                                           FitCase{2048, 768, {1, 512, 0}},    // wider: bars at the sides
                                           FitCase{1024, 1068, {1, 0, 150}},   // taller: bars above and below
                                           FitCase{2560, 1600, {2.0833333333333335, 213, 0}},
                                           FitCase{800, 800, {0.78125, 0, 100}},
                                           FitCase{1025, 768, {1, 0, 0}}));    // half a unit is no bar

// The window tests run on SDL's dummy video driver, which has a window surface in memory.
class WindowOnDummyVideo : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        const WindowIdentity identity{.title = "render test", .instance = "render_tests", .windowClass = "render_tests",
                                      .icon = prebuiltRasterFile(DIST_DIR "/assets", "art/window_icon.drawing")};
        if (!window.open(identity, 160, 80, 1)) GTEST_SKIP() << "no dummy video driver";
    }

    Rgb windowPixel(int x, int y) {
        SDL_Surface* surface = SDL_GetWindowSurface(window.handle());
        const auto* row = static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch;
        const Uint32 value = *reinterpret_cast<const Uint32*>(row + x * surface->format->BytesPerPixel);
        Uint8 r, g, b;
        SDL_GetRGB(value, surface->format, &r, &g, &b);
        return {r, g, b};
    }

    Window window;
};

TEST_F(WindowOnDummyVideo, LetterboxesTheStageAndMapsThePointerBack) {
    FixtureStage fixture;
    // Reaches past the stage's left edge, where the bar must stay dark.
    fixture.root().addChild(shape("halves.drawing", {-40, 0, 120, 80}));
    Renderer renderer(fixtures());
    SDL_SetWindowSize(window.handle(), 480, 120);

    window.present(renderer, fixture.stage);

    // 160 x 80 fits 480 x 120 at 1.5 times, 240 wide, from x = 120.
    const Rgb bar{0x20, 0x20, 0x20};
    EXPECT_PRED3(near, windowPixel(60, 60), bar, 0);
    EXPECT_PRED3(near, windowPixel(400, 60), bar, 0);
    EXPECT_PRED3(near, windowPixel(130, 60), kRed, 0);
    EXPECT_PRED3(near, windowPixel(200, 60), kBlue, 0);
    EXPECT_PRED3(near, windowPixel(350, 60), kGround, 0);

    const rt::Point p = window.toStage(120 + 30, 90);
    EXPECT_DOUBLE_EQ(p.x, 20);
    EXPECT_DOUBLE_EQ(p.y, 60);
}

TEST_F(WindowOnDummyVideo, FollowsAResize) {
    FixtureStage fixture;
    fixture.root().addChild(shape("red.drawing", {0, 0, 160, 80}));
    Renderer renderer(fixtures());
    window.present(renderer, fixture.stage);

    SDL_SetWindowSize(window.handle(), 160, 240);
    window.present(renderer, fixture.stage);

    SDL_Surface* surface = SDL_GetWindowSurface(window.handle());
    ASSERT_EQ(surface->w, 160);
    ASSERT_EQ(surface->h, 240);
    EXPECT_PRED3(near, windowPixel(80, 40), Rgb({0x20, 0x20, 0x20}), 0);
    EXPECT_PRED3(near, windowPixel(80, 120), kRed, 0);
    EXPECT_DOUBLE_EQ(window.toStage(80, 80).y, 0);
}

// On a screen of twice the dots an inch a window opens at twice the stage's size, but
// never larger than the screen has room for.
TEST_F(WindowOnDummyVideo, OpensSizedForTheDisplaysScaleWhereTheScreenHasRoom) {
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    const SDL_Point twice = Window::firstFrameSize(160, 80, 2, false);
    EXPECT_EQ(twice.x, 320);
    EXPECT_EQ(twice.y, 160);
    const SDL_Point fitted = Window::firstFrameSize(usable.w, usable.h / 2, 2, false);
    EXPECT_EQ(fitted.x, usable.w);
    EXPECT_EQ(fitted.y, usable.h / 2);
}

// A frame drawn before the window opened, at the size that the window was to have, is
// shown whole by the first present, with what changed since it was drawn drawn anew.
TEST_F(WindowOnDummyVideo, ShowsAFrameDrawnAheadWhole) {
    const SDL_Point size = Window::firstFrameSize(160, 80, 1, false);
    ASSERT_EQ(size.x, 160);
    ASSERT_EQ(size.y, 80);
    SDL_Rect screen;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
    const SDL_Point fullScreen = Window::firstFrameSize(160, 80, 2, true);
    EXPECT_EQ(fullScreen.x, screen.w);
    EXPECT_EQ(fullScreen.y, screen.h);

    FixtureStage fixture;
    fixture.root().addChild(shape("red.drawing", {0, 0, 160, 80}));
    Renderer renderer(fixtures());
    RetainedFrame ahead;
    ahead.draw(renderer, fixture.stage, size.x, size.y);
    fixture.root().addChild(shape("blue.drawing", {0, 0, 40, 80}));
    window.adoptFrame(std::move(ahead));
    window.present(renderer, fixture.stage);
    EXPECT_PRED3(near, windowPixel(20, 40), kBlue, 0);
    EXPECT_PRED3(near, windowPixel(120, 40), kRed, 0);
}

}  // namespace
}  // namespace render::testing
