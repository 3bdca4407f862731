// Drawing a frame of the lesson's summary section while its caption, its intro and its
// navigation strip all move, at the stage's own size and fitted to a 1920 x 1080 screen.
// Every measured frame is a new frame of the motion: outside the measurement, the three
// clips are wound back to their start whenever the caption and the strip would come to
// rest, while the summary's page stays as it stands.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <vector>

#include "lesson/shell/main_screen.h"
#include "render/letterbox.h"
#include "render/renderer.h"
#include "runtime/background.h"
#include "runtime/module.h"
#include "runtime/stage.h"

namespace {

// Frames of the section on which the caption, the intro and the strip are all in motion.
constexpr int kFirstMovingFrame = 2;
constexpr int kLastMovingFrame = 7;

void BM_DrawSectionInMotion(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    rt::setProgramFolder(DIST_DIR);
    rt::Stage stage(1024, 768);
    auto screen = std::make_shared<lesson::MainScreen>();
    stage.setRoot(screen);
    render::Renderer renderer(rt::programFolder() / "assets");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const render::Letterbox fit = render::fitStage(1024, 768, width, height);
    cairo_translate(cr, fit.x, fit.y);
    cairo_scale(cr, fit.scale, fit.scale);

    screen->gotoAndPlay("rr1");
    std::vector<rt::Clip*> moving;
    for (const auto& child : screen->children())
        for (const char* name : {"Symbol15_21", "summary_15", "Symbol11_19"})
            if (child->className() == name) moving.push_back(static_cast<rt::Clip*>(child.get()));
    if (moving.size() != 3) state.SkipWithError("the summary section's shell clips are not on screen");

    int frame = kLastMovingFrame;
    for (auto _ : state) {
        state.PauseTiming();
        if (frame == kLastMovingFrame) {
            for (rt::Clip* clip : moving) clip->gotoAndPlay(1);
            for (frame = 1; frame < kFirstMovingFrame; ++frame) stage.tick();
        } else {
            stage.tick();
            ++frame;
        }
        state.ResumeTiming();
        renderer.draw(cr, stage);
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_DrawSectionInMotion)
    ->ArgNames({"width", "height"})
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

}  // namespace
