// The textbook viewer on a 1920 x 1080 screen (the stage drawn 1.8 times its size): a frame
// of each page-turn effect halfway through, a page painted anew at the largest zoom, and the
// memory that several viewers take, each zoomed to the largest step on a page of its own.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "render/renderer.h"
#include "runtime/background.h"
#include "runtime/frame_clock.h"
#include "runtime/module.h"
#include "runtime/stage.h"
#include "viewer/viewer_screen.h"

namespace {

constexpr double kDeviceScale = 1.8;
const char* const kEffects[] = {"Blinds", "Fade", "Fly", "Iris", "Photo", "PixelDissolve", "Rotate", "Squeeze", "Wipe", "Zoom"};

void settle() { rt::settleBackgroundWork(); }

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

struct Screen {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(800 * kDeviceScale), int(600 * kDeviceScale));
    ~Screen() { cairo_surface_destroy(surface); }

    // Draws until every picture shows at its exact raster.
    void draw(render::Renderer& renderer, const rt::Stage& stage, bool settled = true) {
        for (int pass = 0; pass < 3; ++pass) {
            cairo_t* cr = cairo_create(surface);
            cairo_scale(cr, kDeviceScale, kDeviceScale);
            renderer.draw(cr, stage);
            cairo_destroy(cr);
            if (!settled || !renderer.rastersPending()) break;
            renderer.settleRasters();
        }
        cairo_surface_flush(surface);
    }
};

// Viewers on one stage and one renderer, as in one program.
struct Viewers {
    render::Renderer renderer{std::filesystem::path(DIST_DIR) / "assets"};
    rt::Stage stage{800, 600};
    std::shared_ptr<rt::Clip> root = std::make_shared<rt::Clip>("Root", 1);
    std::vector<std::shared_ptr<viewer::ViewerScreen>> screens;

    explicit Viewers(int count) {
        rt::setProgramFolder(DIST_DIR);
        rt::setFrameRate(24);
        stage.setRoot(root);
        for (int n = 0; n < count; ++n) {
            screens.push_back(std::make_shared<viewer::ViewerScreen>());
            root->addChild(screens.back());
            screens.back()->start();
        }
        settle();
    }
    viewer::ViewerScreen& first() { return *screens.front(); }
};

void BM_EffectFrameHalfway(benchmark::State& state) {
    Viewers v(1);
    Screen out;
    v.first().transitionType = kEffects[state.range(0)];
    v.first().showNextPage();
    settle();
    out.draw(v.renderer, v.stage);
    for (auto _ : state) {
        state.PauseTiming();
        v.first().startPageTransition();
        for (int i = 0; i < 3; ++i) v.stage.tick();
        state.ResumeTiming();
        out.draw(v.renderer, v.stage, false);
    }
    state.SetLabel(kEffects[state.range(0)]);
}
BENCHMARK(BM_EffectFrameHalfway)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

// From a file no one shows yet: read, decoded and painted at 5.8 on the main page's place.
void BM_PagePaintedAtLargestZoom(benchmark::State& state) {
    for (auto _ : state) {
        Viewers v(1);
        Screen out;
        for (int i = 0; i < 6; ++i) v.first().zoomInStep();
        out.draw(v.renderer, v.stage);
    }
}
BENCHMARK(BM_PagePaintedAtLargestZoom)->Unit(benchmark::kMillisecond)->Iterations(3);

// A zoom step to each of the ten scales, as a window draws it: from the click to the first
// frame that shows the page at its exact raster (before it, the frames show the nearest
// raster stretched). The step before it has settled.
void BM_ZoomStepToSharpPage(benchmark::State& state) {
    const int steps = int(state.range(0));  // from 2.8, in steps of 0.5
    const auto step = [](viewer::ViewerScreen& screen, int toward) {
        if (toward > 0)
            screen.zoomInStep();
        else
            screen.zoomOutStep();
    };
    double slowest = 0;
    int frames = 0;
    for (auto _ : state) {
        Viewers v(1);
        Screen out;
        out.draw(v.renderer, v.stage);
        const int toward = steps >= 0 ? 1 : -1, before = steps == 0 ? 1 : steps - toward;
        for (int i = 0; i != before; i += (before > 0 ? 1 : -1)) step(v.first(), before > 0 ? 1 : -1);
        settle();
        out.draw(v.renderer, v.stage);
        const auto start = std::chrono::steady_clock::now();
        step(v.first(), steps == 0 ? -1 : toward);
        int drawn = 0;
        do {
            if (drawn++) v.renderer.settleRasters();
            out.draw(v.renderer, v.stage, false);
        } while (v.renderer.rastersPending());
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took / 1e3);
        slowest = std::max(slowest, took);
        frames = std::max(frames, drawn);
    }
    state.counters["scale"] = 2.8 + 0.5 * steps;
    state.counters["slowest_ms"] = slowest;
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ZoomStepToSharpPage)->DenseRange(-3, 6)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Viewers side by side in one process, as a lesson hosts them, each on its own page at 5.8.
void BM_ViewersAtLargestZoom(benchmark::State& state) {
    const long before = residentKilobytes();
    long peak = before;
    for (auto _ : state) {
        Viewers v(int(state.range(0)));
        Screen out;
        for (std::size_t n = 0; n < v.screens.size(); ++n) {
            for (std::size_t k = 0; k < n; ++k) v.screens[n]->showNextPage();
            for (int i = 0; i < 6; ++i) v.screens[n]->zoomInStep();
            settle();
            out.draw(v.renderer, v.stage);
            peak = std::max(peak, residentKilobytes());
        }
    }
    state.counters["resident_mb"] = peak / 1024.0;
    state.counters["added_mb"] = (peak - before) / 1024.0;
}
BENCHMARK(BM_ViewersAtLargestZoom)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
