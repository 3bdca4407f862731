// The quiz's two moments of work: the question sheet constructed as the questions section
// opens (its pages' places are measured from their texts then), and a page turn, where the
// items of the page reached are constructed, lay themselves out and the page is drawn.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include "lesson/quiz/question_sheet.h"
#include "render/renderer.h"
#include "runtime/module.h"
#include "runtime/stage.h"
#include "text/font_registry.h"

namespace {

void prepare() {
    rt::setProgramFolder(DIST_DIR);
    // The main screen registers this font at start-up, before any sheet exists.
    text::registerFont({"Simplified Arabic", text::Weight::Bold});
}

void SheetConstructed(benchmark::State& state) {
    prepare();
    for (auto _ : state) benchmark::DoNotOptimize(std::make_shared<lesson::Question_23>());
}
BENCHMARK(SheetConstructed)->Unit(benchmark::kMillisecond);

// Each measured turn goes one page on and draws it; from the last page the sheet starts
// again at the first, outside the measurement.
void PageTurnDrawn(benchmark::State& state) {
    prepare();
    rt::Stage stage(1024, 768);
    auto sheet = std::make_shared<lesson::Question_23>();
    stage.setRoot(sheet);
    stage.tick();
    render::Renderer renderer(rt::programFolder() / "assets");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    cairo_t* cr = cairo_create(surface);
    renderer.draw(cr, stage);
    for (auto _ : state) {
        if (sheet->currentFrame() == sheet->totalFrames()) {
            state.PauseTiming();
            sheet->gotoAndStop(2);
            renderer.draw(cr, stage);
            state.ResumeTiming();
        }
        sheet->nextPage();
        renderer.draw(cr, stage);
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(PageTurnDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
