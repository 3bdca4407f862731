// Encoding one 1024 x 768 shot of the home frame as PNG: the driver's writer, and cairo's
// own writer (a filter search and zlib's default level) beside it as the reference.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "lesson/shell/main_screen.h"
#include "render/colours.h"
#include "render/png_writer.h"
#include "render/renderer.h"
#include "runtime/background.h"
#include "runtime/module.h"
#include "runtime/stage.h"

namespace {

struct HomeShot {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
    // The process id in the name keeps two runs at once from writing to the same file.
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lesson_shot_bench_" + std::to_string(::getpid()) + ".png");

    HomeShot() {
        rt::setProgramFolder(DIST_DIR);
        render::Renderer renderer(rt::programFolder() / "assets");
        rt::Stage stage(1024, 768);
        stage.setRoot(std::make_shared<lesson::MainScreen>());
        cairo_t* cr = cairo_create(surface);
        // The ground goes down first, since a new image starts out black and would show wherever
        // the home frame leaves it uncovered.
        cairo_set_source_rgb(cr, render::kStageGround.r, render::kStageGround.g, render::kStageGround.b);
        cairo_paint(cr);
        renderer.draw(cr, stage);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        // The screen is let go and its background work finished here, so that none of it runs on
        // beside the measured encoding.
        stage.setRoot(nullptr);
        rt::waitForBackgroundWork();
        rt::deliverFinishedWork();
    }
    ~HomeShot() {
        cairo_surface_destroy(surface);
        std::filesystem::remove(file);
    }
};

// Built on the first call and shared by both benchmarks, so that they encode the same pixels; the
// file is removed when the process exits normally.
HomeShot& home() {
    static HomeShot shot;
    return shot;
}

void BM_ShotEncoded(benchmark::State& state) {
    // Has the shot drawn before the loop, which keeps that work out of the timing.
    home();
    std::string error;
    for (auto _ : state)
        if (!render::writePng(home().surface, home().file, error)) state.SkipWithError(error.c_str());
    // Each iteration writes to the same path, so this is the size of one shot.
    state.counters["bytes"] = double(std::filesystem::file_size(home().file));
}
BENCHMARK(BM_ShotEncoded)->Unit(benchmark::kMillisecond);

void BM_ShotEncodedByCairo(benchmark::State& state) {
    home();
    for (auto _ : state) cairo_surface_write_to_png(home().surface, home().file.c_str());
    state.counters["bytes"] = double(std::filesystem::file_size(home().file));
}
BENCHMARK(BM_ShotEncodedByCairo)->Unit(benchmark::kMillisecond);

}  // namespace
