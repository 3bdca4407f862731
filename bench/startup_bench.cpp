// Start-up of the lesson as a student meets it: the main screen constructed on its stage
// (fonts registered, captions laid out) and its first frame drawn at 1024 x 768. The first
// start also opens the font files and rasterises the artwork; later starts find both done.
// Beside them, the first frame of a window at full screen.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "lesson/shell/main_screen.h"
#include "render/renderer.h"
#include "render/retained_frame.h"
#include "runtime/module.h"
#include "runtime/stage.h"

namespace {

void startAndDraw(render::Renderer& renderer, cairo_t* cr) {
    rt::Stage stage(1024, 768);
    stage.setRoot(std::make_shared<lesson::MainScreen>());
    renderer.draw(cr, stage);
    cairo_surface_flush(cairo_get_target(cr));
}

struct Target {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    cairo_t* cr = cairo_create(surface);
    ~Target() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

void FirstStart(benchmark::State& state) {
    rt::setProgramFolder(DIST_DIR);
    Target target;
    for (auto _ : state) {
        render::Renderer renderer(rt::programFolder() / "assets");
        startAndDraw(renderer, target.cr);
    }
}

void LaterStart(benchmark::State& state) {
    rt::setProgramFolder(DIST_DIR);
    Target target;
    render::Renderer renderer(rt::programFolder() / "assets");
    startAndDraw(renderer, target.cr);
    for (auto _ : state) startAndDraw(renderer, target.cr);
}

// A window's first frame at full screen on 1920 x 1080, as the thread that builds the show
// draws it while SDL starts: the stage at 1.40625 times its size, where no prebuilt raster
// serves, so that every piece of artwork on the home frame is painted from its drawing.
void FirstFrameAtScreenSize(benchmark::State& state) {
    rt::setProgramFolder(DIST_DIR);
    for (auto _ : state) {
        render::Renderer renderer(rt::programFolder() / "assets");
        rt::Stage stage(1024, 768);
        stage.setRoot(std::make_shared<lesson::MainScreen>());
        render::RetainedFrame frame;
        frame.draw(renderer, stage, int(state.range(0)), int(state.range(1)));
    }
}

BENCHMARK(FirstStart)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LaterStart)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstFrameAtScreenSize)->ArgNames({"width", "height"})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
