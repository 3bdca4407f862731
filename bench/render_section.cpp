// Drawing a frame of the lesson's summary section while its caption, its intro and its
// navigation strip all move, at the stage's own size and fitted to a 1920 x 1080 screen.
// Every measured frame is a new frame of the motion: the section is entered again, outside
// the measurement, whenever the caption and the strip would come to rest.
#include <benchmark/benchmark.h>

#include <cairo.h>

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

    int frame = kLastMovingFrame;
    for (auto _ : state) {
        state.PauseTiming();
        if (frame == kLastMovingFrame) {
            screen->gotoAndStop(1);
            screen->gotoAndPlay("rr1");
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
