// The pages of the summary and of the question sheet, prepared between frames as a window
// prepares them: the first frame of each page paints no artwork, and every frame shows what
// the same lesson shows unprepared.
#include <gtest/gtest.h>

#include <cairo.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "app/selector.h"
#include "lesson/shell/main_screen.h"
#include "render/retained_frame.h"
#include "runtime/background.h"
#include "runtime/button.h"
#include "runtime/module.h"
#include "runtime/stage.h"
#include "runtime/window_services.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;  // no prebuilt raster serves: every piece is painted

// One lesson as a window draws it, with or without preparing between frames.
struct Lesson {
    explicit Lesson(bool prepared) : prepared(prepared) { stage.setRoot(std::make_shared<lesson::MainScreen>()); }
    ~Lesson() {
        stage.setRoot(nullptr);
        rt::waitForBackgroundWork();
        rt::deliverFinishedWork();
    }

    void frame() {
        retained.draw(renderer, stage, kWidth, kHeight);
        if (!prepared) return;
        const auto far = std::chrono::steady_clock::now() + std::chrono::hours(1);
        while (renderer.prepareAhead(stage, kWidth, kHeight, far)) {}
    }

    // The pointer comes over the button, and a frame shows it; then the button is clicked.
    void hover(const std::string& selector) {
        auto* button = dynamic_cast<rt::Button*>(app::select(*stage.root(), selector));
        ASSERT_NE(button, nullptr) << selector;
        pointer = button->hitBounds().centre();
        ASSERT_EQ(stage.targetAt(pointer), button) << selector << " is covered";
        stage.pointerMove(pointer);
        frame();
    }
    void click() {
        stage.pointerDown(pointer);
        stage.pointerUp(pointer);
    }

    bool prepared;
    render::Renderer renderer{std::filesystem::path(DIST_DIR) / "assets"};
    rt::Stage stage{1024, 768};
    render::RetainedFrame retained;
    rt::Point pointer;
};

// Pixels where the two frames differ by more than a level in a channel: text drawn from
// its raster, which a prepared page's first frame does, may round a level apart from text
// drawn directly.
int pixelsApart(const Lesson& a, const Lesson& b) {
    const auto* p = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(a.retained.surface()));
    const auto* q = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(b.retained.surface()));
    int apart = 0;
    for (int i = 0; i < kWidth * kHeight; ++i)
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int(p[i] >> shift & 0xff) - int(q[i] >> shift & 0xff)) > 1) {
                ++apart;
                break;
            }
    return apart;
}

// A section's menu button, whether the home frame stands beside the section's (so that the
// section's entry is prepared on it), and its turns.
struct Paging {
    const char* menuButton;
    bool besideHome;
    int turns;
};

struct PreparedPages : ::testing::TestWithParam<Paging> {
    void SetUp() override {
        rt::WindowServices::instance() = rt::WindowServices();
        rt::setProgramFolder(DIST_DIR);
    }
};

TEST_P(PreparedPages, FirstFramesPaintNoArtworkAndShowWhatUnpreparedPagesShow) {
    const auto& [menuButton, besideHome, turns] = GetParam();
    Lesson prepared(true), plain(false);
    for (Lesson* lesson : {&prepared, &plain}) {
        lesson->frame();
        lesson->hover(menuButton);
    }
    const std::size_t paintedAtHome = prepared.renderer.artwork().rasterisations();
    for (Lesson* lesson : {&prepared, &plain}) {
        lesson->click();
        lesson->retained.draw(lesson->renderer, lesson->stage, kWidth, kHeight);
    }
    if (besideHome) {
        EXPECT_EQ(prepared.renderer.artwork().rasterisations(), paintedAtHome) << "the entry painted artwork";
    }
    ASSERT_EQ(pixelsApart(prepared, plain), 0) << "the section's first frame";
    for (Lesson* lesson : {&prepared, &plain}) {
        for (int i = 0; i < 60; ++i) {
            lesson->stage.tick();
            lesson->frame();
        }
    }
    ASSERT_EQ(pixelsApart(prepared, plain), 0) << "the section at rest";
    for (int turn = 1; turn <= turns; ++turn) {
        for (Lesson* lesson : {&prepared, &plain}) lesson->hover("button_22");
        ASSERT_EQ(pixelsApart(prepared, plain), 0) << "the pointer over next, turn " << turn;
        const std::size_t painted = prepared.renderer.artwork().rasterisations();
        for (Lesson* lesson : {&prepared, &plain}) {
            lesson->click();
            lesson->retained.draw(lesson->renderer, lesson->stage, kWidth, kHeight);
        }
        EXPECT_EQ(prepared.renderer.artwork().rasterisations(), painted) << "turn " << turn << " painted artwork";
        ASSERT_EQ(pixelsApart(prepared, plain), 0) << "turn " << turn;
        for (Lesson* lesson : {&prepared, &plain}) lesson->frame();
    }
}

// The summary's five turns; the question sheet's first eleven, from the statements into
// the items.
INSTANTIATE_TEST_SUITE_P(Sections, PreparedPages,
                         ::testing::Values(Paging{"button_1", true, 5}, Paging{"button_2", false, 11}),
                         [](const auto& info) { return std::string(info.param.menuButton); });

}  // namespace
