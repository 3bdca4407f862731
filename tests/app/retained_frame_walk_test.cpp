// The lesson walked through every section, its buttons hovered and pressed, the textbook's
// viewer turning pages with its effects: after every frame, the window's frame repainted
// only where the damage says equals the same frame painted whole.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <string>

#include "app/controls.h"
#include "app/selector.h"
#include "lesson/shell/main_screen.h"
#include "render/retained_frame.h"
#include "runtime/background.h"
#include "runtime/module.h"
#include "runtime/stage.h"
#include "runtime/window_services.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;  // the stage scaled by 0.9375, bars at the sides

class RetainedFrameWalk : public ::testing::Test {
protected:
    void SetUp() override {
        rt::WindowServices::instance() = rt::WindowServices();
        rt::setProgramFolder(DIST_DIR);
        stage.setRoot(std::make_shared<lesson::MainScreen>());
    }
    void TearDown() override {
        stage.setRoot(nullptr);
        rt::waitForBackgroundWork();
        rt::deliverFinishedWork();
    }

    // Draws the frame and counts the pixels where it differs from the whole frame by more than
    // one level in a channel. cairo composites a faded group a level differently here and
    // there when the group is cut to a smaller rectangle; a stale pixel differs by far more.
    int drawAndCompare() {
        frame.draw(renderer, stage, kWidth, kHeight);
        render::SurfaceHandle whole(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight));
        {
            render::ContextHandle cr(cairo_create(whole.get()));
            render::paintFitted(cr.get(), renderer, stage, kWidth, kHeight);
        }
        cairo_surface_flush(whole.get());
        const auto* a = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(frame.surface()));
        const auto* b = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(whole.get()));
        int off = 0;
        const auto channelsClose = [](std::uint32_t p, std::uint32_t q) {
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int(p >> shift & 0xff) - int(q >> shift & 0xff)) > 1) return false;
            return true;
        };
        for (int i = 0; i < kWidth * kHeight; ++i) off += !channelsClose(a[i], b[i]);
        return off;
    }

    void ticks(int count, const std::string& after) {
        for (int i = 0; i < count; ++i) {
            stage.tick();
            ASSERT_EQ(drawAndCompare(), 0) << "frame " << i << " after " << after;
        }
    }

    void click(const std::string& selector) {
        rt::DisplayObject* target = app::select(*stage.root(), selector);
        ASSERT_NE(target, nullptr) << selector;
        const rt::Point centre = target->stageBounds().centre();
        stage.pointerMove(centre);
        ASSERT_EQ(drawAndCompare(), 0) << "hovering " << selector;
        stage.pointerDown(centre);
        ASSERT_EQ(drawAndCompare(), 0) << "pressing " << selector;
        stage.pointerUp(centre);
        ASSERT_EQ(drawAndCompare(), 0) << "clicking " << selector;
    }

    render::Renderer renderer{std::filesystem::path(DIST_DIR) / "assets"};
    rt::Stage stage{1024, 768};
    render::RetainedFrame frame;
};

TEST_F(RetainedFrameWalk, EveryFrameOfEverySectionEqualsTheWholeFrame) {
    ASSERT_EQ(drawAndCompare(), 0);
    for (const char* step : {"button_1", "button_2", "button_3"}) {
        click(step);
        ticks(40, step);
    }
    click("button_4");
    ticks(3, "button_4");
    while (rt::backgroundWorkPending()) {
        rt::waitForBackgroundWork();
        ticks(1, "the viewer's start-up");
    }
    ticks(30, "the viewer's start-up");
    for (int page = 0; page < 3; ++page) {
        click("mbk/next_btn");
        ticks(3, "next page");
        rt::waitForBackgroundWork();
        ticks(30, "next page");
    }
    click("ret");
    ticks(10, "ret");
    // The pointer leaves the buttons it was over.
    stage.pointerMove({2, 2});
    ASSERT_EQ(drawAndCompare(), 0) << "pointer gone";
}

TEST_F(RetainedFrameWalk, TheFocusRingAndTheSpeakerRepaintWhereTheyChange) {
    app::Controls controls(stage, true);
    ASSERT_EQ(drawAndCompare(), 0);
    for (int i = 0; i < 3; ++i) {
        controls.key({"Tab"});
        ASSERT_EQ(drawAndCompare(), 0) << "tab " << i;
    }
    controls.key({"Tab", true});
    ASSERT_EQ(drawAndCompare(), 0) << "shift+tab";
    controls.key({"M"});
    ASSERT_EQ(drawAndCompare(), 0) << "muted";
    const rt::Point speaker = app::selectOnStage(stage, "speaker")->stageBounds().centre();
    stage.pointerMove(speaker);
    ASSERT_EQ(drawAndCompare(), 0) << "over the speaker";
    stage.pointerDown(speaker);
    stage.pointerUp(speaker);
    ASSERT_EQ(drawAndCompare(), 0) << "unmuted by the speaker, the focus gone";
    controls.key({"Tab"});
    controls.key({"Tab"});
    controls.key({"Return"});
    ticks(40, "the summary opened by key");
    controls.key({"Left"});
    ASSERT_EQ(drawAndCompare(), 0) << "the next page by key";
}

}  // namespace
