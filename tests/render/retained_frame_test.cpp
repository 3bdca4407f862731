// A frame repainted only where the damage says must equal the same frame painted whole,
// after every change of a sequence: moves, fades, effects, removals, restacking, clips.
#include "render/retained_frame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "runtime/frame_clock.h"
#include "runtime/transition.h"
#include "offscreen.h"

namespace render::testing {
namespace {

// The number of pixels where `frame` differs from the stage painted whole into a new image.
int pixelsOffFromWhole(const RetainedFrame& frame, Renderer& renderer, const rt::Stage& stage) {
    cairo_surface_t* kept = frame.surface();
    const int width = cairo_image_surface_get_width(kept), height = cairo_image_surface_get_height(kept);
    SurfaceHandle whole(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    {
        ContextHandle cr(cairo_create(whole.get()));
        paintFitted(cr.get(), renderer, stage, width, height);
    }
    cairo_surface_flush(whole.get());
    int off = 0;
    const int stride = cairo_image_surface_get_stride(kept);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto at = std::ptrdiff_t(y) * stride + x * 4;
            if (std::memcmp(cairo_image_surface_get_data(kept) + at, cairo_image_surface_get_data(whole.get()) + at, 4))
                ++off;
        }
    return off;
}

struct Step {
    const char* what;
    std::function<void(rt::Clip& root, std::vector<std::shared_ptr<rt::DisplayObject>>& parts)> change;
};

TEST(RetainedFrame, RepaintedPartsEqualTheWholeFrameAfterEveryChange) {
    rt::setFrameRate(24);
    FixtureStage fixture(160, 80);
    Renderer renderer(fixtures());
    std::vector<std::shared_ptr<rt::DisplayObject>> parts;
    auto group = clip();
    group->addChild(shape("red.drawing", {0, 0, 30, 30}));
    group->addChild(shape("blue.drawing", {15, 15, 30, 30}));
    group->setPosition(20, 10);
    parts = {shape("green.png", {90, 20, 40, 40}), group, shape("disc.drawing", {100, 30, 30, 30})};
    for (const auto& p : parts) fixture.root().addChild(p);

    const Step steps[] = {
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

    RetainedFrame frame;
    frame.draw(renderer, fixture.stage, 160, 80);
    for (const Step& step : steps) {
        step.change(fixture.root(), parts);
        frame.draw(renderer, fixture.stage, 160, 80);
        EXPECT_EQ(pixelsOffFromWhole(frame, renderer, fixture.stage), 0) << step.what;
    }
    EXPECT_TRUE(frame.draw(renderer, fixture.stage, 160, 80).empty()) << "nothing changed since";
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
