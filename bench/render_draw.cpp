// Drawing a lesson-sized tree at 1024 x 768: a full-stage ground and 40 plates of artwork,
// some faded, the whole screen opaque or fading as one, from a warm artwork cache (every
// piece already rasterised at this size) and from a cold one (a new renderer each time).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <filesystem>

#include "render/renderer.h"
#include "runtime/clip.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace {

// A plate and a sheet of paper, made drawings from bench/art by the build.
std::filesystem::path artFolder() { return BENCH_ART_DIR; }

// The screen in a clip of its own, faded as one picture when `screenAlpha` is below 1.
struct LessonTree {
    explicit LessonTree(double screenAlpha = 1) : stage(1024, 768) {
        auto root = std::make_shared<rt::Clip>("Root", 1);
        auto screen = std::make_shared<rt::Clip>("Screen", 1);
        screen->setAlpha(screenAlpha);
        root->addChild(screen);
        screen->addChild(std::make_shared<rt::Shape>("paper.drawing", rt::Rect{0, 0, 1024, 768}));
        for (int i = 0; i < 40; ++i) {
            auto plate = std::make_shared<rt::Shape>("plate.drawing", rt::Rect{0, 0, 160, 64});
            plate->setPosition(40 + (i % 5) * 190, 40 + (i / 5) * 88);
            if (i % 8 == 0) plate->setAlpha(0.6);
            screen->addChild(plate);
        }
        stage.setRoot(root);
    }
    rt::Stage stage;
};

// The context is made anew for each draw, so its cost counts in the warm and the cold figures
// alike.
void drawInto(render::Renderer& renderer, const rt::Stage& stage, cairo_surface_t* surface) {
    cairo_t* cr = cairo_create(surface);
    renderer.draw(cr, stage);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

void BM_DrawWarmCache(benchmark::State& state) {
    LessonTree tree(state.range(0) / 100.0);
    render::Renderer renderer(artFolder());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    // This untimed draw fills the renderer's cache before the loop starts.
    drawInto(renderer, tree.stage, surface);
    for (auto _ : state) drawInto(renderer, tree.stage, surface);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_DrawWarmCache)->ArgName("screen_alpha_percent")->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_DrawColdCache(benchmark::State& state) {
    LessonTree tree;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    for (auto _ : state) {
        // Made inside the loop so that no raster survives into the next iteration; constructing
        // and destroying the renderer is therefore timed too.
        render::Renderer renderer(artFolder());
        drawInto(renderer, tree.stage, surface);
    }
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_DrawColdCache)->Unit(benchmark::kMillisecond);

}  // namespace
