// A frame repainted only where the damage says must equal the same frame painted whole,
// after every change of a sequence: moves, fades, effects, removals, restacking, clips; and
// so must what a window shows of it, where the frame was drawn ahead a band at a time.
#include "render/retained_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "runtime/frame_clock.h"
#include "runtime/transition.h"
#include "offscreen.h"

namespace render::testing {
namespace {

// The number of pixels where `frame` differs from the stage painted whole into a new image.
int pixelsOffFromWhole(const RetainedFrame& frame, Renderer& renderer, const rt::Stage& stage) {
    // The surface still belongs to the frame, so it is read here but not released.
    cairo_surface_t* kept = frame.surface();
    const int width = cairo_image_surface_get_width(kept), height = cairo_image_surface_get_height(kept);
    SurfaceHandle whole(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
        // The block ends the context's life before the new image's pixels are read.
        ContextHandle cr(cairo_create(whole.get()));
        paintFitted(cr.get(), renderer, stage, width, height);
    }
    cairo_surface_flush(whole.get());
    int off = 0;
    const int stride = cairo_image_surface_get_stride(kept);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // One stride serves both images, so the kept surface must have the same row layout as
            // a new ARGB32 image of that width. With a stride of 640, pixel (2, 1) starts at byte
            // 648.
            const auto at = std::ptrdiff_t(y) * stride + x * 4;
            // All four bytes count, so a difference in alpha alone is also a difference.
            if (std::memcmp(cairo_image_surface_get_data(kept) + at, cairo_image_surface_get_data(whole.get()) + at, 4))
                ++off;
        }
    return off;
}

// The largest difference of a channel between two images of the same size: cairo composites
// a faded group a level differently here and there when the group is cut to fewer rows.
int levelsApart(cairo_surface_t* a, cairo_surface_t* b) {
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    const int stride = cairo_image_surface_get_stride(a);
    int most = 0;
    const auto row = [stride](cairo_surface_t* image, int y) {
        return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image) + std::ptrdiff_t(y) * stride);
    };
    for (int y = 0; y < height; ++y) {
        const std::uint32_t *p = row(a, y), *q = row(b, y);
        for (int x = 0; x < width; ++x)
            for (int shift = 0; shift < 32; shift += 8)
                most = std::max(most, std::abs(int(p[x] >> shift & 0xff) - int(q[x] >> shift & 0xff)));
    }
    return most;
}

// One change in a sequence, with the words that name it when the comparison after it fails.
struct Step {
    const char* what;
    std::function<void(rt::Clip& root, std::vector<std::shared_ptr<rt::DisplayObject>>& parts)> change;
};

// Three shapes, one of them a group of two, on a stage of 160 x 80.
std::vector<std::shared_ptr<rt::DisplayObject>> placeParts(FixtureStage& fixture) {
    auto group = clip();
    group->addChild(shape("red.drawing", {0, 0, 30, 30}));
    group->addChild(shape("blue.drawing", {15, 15, 30, 30}));
    group->setPosition(20, 10);
    std::vector<std::shared_ptr<rt::DisplayObject>> parts = {shape("green.png", {90, 20, 40, 40}), group,
                                                             shape("disc.drawing", {100, 30, 30, 30})};
    for (const auto& p : parts) fixture.root().addChild(p);
    return parts;
}

const std::vector<Step>& changes() {
    static const std::vector<Step> steps = {
        {"nothing changes", [](auto&, auto&) {}},
        {"a shape moves", [](auto&, auto& p) { p[0]->setPosition(-30, 5); }},
        {"a group moves by a fraction of a pixel", [](auto&, auto& p) { p[1]->setPosition(21.4, 10.6); }},
        {"a group fades", [](auto&, auto& p) { p[1]->setAlpha(0.5); }},
        {"it fades on", [](auto&, auto& p) { p[1]->setAlpha(0.2); }},
        {"it turns", [](auto&, auto& p) { p[1]->setRotation(30); }},
        {"a part is hidden", [](auto&, auto& p) { p[2]->setVisible(false); }},
        {"it shows again", [](auto&, auto& p) { p[2]->setVisible(true); }},
        {"the front part goes to the back",
         [](rt::Clip& root, auto& p) {
             root.removeChild(p[2].get());
             root.removeChild(p[0].get());
             root.addChild(p[2]);
             root.addChild(p[0]);
         }},
        {"a part is removed", [](rt::Clip& root, auto& p) { root.removeChild(p[1].get()); }},
        {"it comes back on top", [](rt::Clip& root, auto& p) { root.addChild(p[1]); }},
        {"a clip box cuts it", [](auto&, auto& p) { p[1]->setClipBox(rt::Rect{0, 0, 20, 40}); }},
        {"the clip box goes", [](auto&, auto& p) { p[1]->setClipBox(std::nullopt); }},
    };
    return steps;
}

TEST(RetainedFrame, RepaintedPartsEqualTheWholeFrameAfterEveryChange) {
    rt::setFrameRate(24);
    FixtureStage fixture(160, 80);
    Renderer renderer(fixtures());
    std::vector<std::shared_ptr<rt::DisplayObject>> parts = placeParts(fixture);

    RetainedFrame frame;
    frame.draw(renderer, fixture.stage, 160, 80);
    for (const Step& step : changes()) {
        step.change(fixture.root(), parts);
        frame.draw(renderer, fixture.stage, 160, 80);
        EXPECT_EQ(pixelsOffFromWhole(frame, renderer, fixture.stage), 0) << step.what;
    }
    EXPECT_TRUE(frame.draw(renderer, fixture.stage, 160, 80).empty()) << "nothing changed since";
}

// A window that is shown only the rectangles that each draw returns, of a frame drawn ahead
// in bands of rows: all of them at once after one change; none yet when the next change
// comes, so that the bands left paint the later stage. A frame this wide has bands of 32 rows.
TEST(RetainedFrame, AWindowShownTheFrameDrawnAheadInBandsEqualsTheWholeFrame) {
    rt::setFrameRate(24);
    FixtureStage fixture(160, 80);
    Renderer renderer(fixtures());
    std::vector<std::shared_ptr<rt::DisplayObject>> parts = placeParts(fixture);
    constexpr int kWidth = 2048, kHeight = 1024;
    const Deadline past = std::chrono::steady_clock::now();

    RetainedFrame frame;
    SurfaceHandle shown(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight));
    const auto present = [&] {
        ContextHandle cr(cairo_create(shown.get()));
        for (const PixelRect& r : frame.draw(renderer, fixture.stage, kWidth, kHeight)) {
            cairo_set_source_surface(cr.get(), frame.surface(), 0, 0);
            cairo_rectangle(cr.get(), r.x, r.y, r.w, r.h);
            cairo_fill(cr.get());
        }
        cairo_surface_flush(shown.get());
    };
    EXPECT_TRUE(frame.drawUntil(renderer, fixture.stage, kWidth, kHeight, kNoDeadline));
    present();
    int step = 0;
    for (const Step& change : changes()) {
        change.change(fixture.root(), parts);
        if (++step % 2) {
            EXPECT_TRUE(frame.drawUntil(renderer, fixture.stage, kWidth, kHeight, kNoDeadline)) << change.what;
        } else {
            frame.drawUntil(renderer, fixture.stage, kWidth, kHeight, past);
            continue;
        }
        present();
        RetainedFrame whole;
        whole.draw(renderer, fixture.stage, kWidth, kHeight);
        EXPECT_LE(levelsApart(shown.get(), whole.surface()), 1) << change.what;
    }
}

// Every effect, frame by frame, on a group over other artwork, in a frame larger than the
// stage (bars at the sides, the stage scaled).
TEST(RetainedFrame, EveryEffectFrameByFrameEqualsTheWholeFrame) {
    rt::setFrameRate(24);
    for (int e = 0; e <= int(rt::Effect::Zoom); ++e) {
        const auto effect = rt::Effect(e);
        for (const rt::Direction direction : {rt::Direction::In, rt::Direction::Out}) {
            FixtureStage fixture(160, 80);
            Renderer renderer(fixtures());
            fixture.root().addChild(shape("green.png", {0, 0, 160, 80}));
            auto target = clip();
            target->addChild(shape("red.drawing", {-20, -20, 40, 40}));
            target->addChild(shape("disc.drawing", {0, -10, 30, 30}));
            target->setPosition(80, 40);
            fixture.root().addChild(target);
            RetainedFrame frame;
            frame.draw(renderer, fixture.stage, 250, 110);
            target->startTransition(effect, direction, 0.25);
            for (int tick = 0; tick < 8; ++tick) {
                frame.draw(renderer, fixture.stage, 250, 110);
                ASSERT_EQ(pixelsOffFromWhole(frame, renderer, fixture.stage), 0)
                    << rt::effectName(effect) << (direction == rt::Direction::In ? " in" : " out") << ", frame " << tick;
                rt::advanceTransitions(1.0 / 24);
            }
        }
    }
}

}  // namespace
}  // namespace render::testing
