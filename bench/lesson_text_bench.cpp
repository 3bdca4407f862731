// Shaping and layout of every text block the lesson shows: the main screen visited on each
// of its frames, and on each of them every clip that stands on a frame of its own (the
// summary's pages, the quiz's questions) visited on all of its frames. Cold: each block laid
// out anew from its declaration, fonts loaded; from the cache: each block drawn again.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "lesson/shell/main_screen.h"
#include "runtime/background.h"
#include "runtime/module.h"
#include "runtime/stage.h"
#include "text/text_block.h"
#include "text/text_layout.h"

namespace {

struct Declared {
    text::BoxSize box;
    text::LayoutType type;
    text::ContainerFormat format;
    std::vector<text::Paragraph> paragraphs;
};

void collect(const rt::DisplayObject& object, std::set<std::string>& seen, std::vector<Declared>& out) {
    if (object.type() == rt::NodeType::Text) {
        const auto& layout = static_cast<const text::TextBlock&>(object).layout();
        const std::string key = layout.text() + "|" + std::to_string(layout.box().width) + "|" +
                                std::to_string(layout.box().height) + "|" + object.className();
        if (seen.insert(key).second)
            out.push_back({layout.box(), layout.type(), layout.format(), layout.paragraphs()});
    }
    for (const auto& child : object.children()) collect(*child, seen, out);
}

// Visits every frame of every clip below `object` that stands still, collecting the blocks.
void visit(rt::DisplayObject& object, std::set<std::string>& seen, std::vector<Declared>& out) {
    collect(object, seen, out);
    const auto children = object.children();
    for (const auto& child : children) {
        if (child->type() != rt::NodeType::Clip) {
            visit(*child, seen, out);
            continue;
        }
        auto& clip = static_cast<rt::Clip&>(*child);
        if (clip.totalFrames() < 2) {
            visit(clip, seen, out);
            continue;
        }
        for (int f = 1; f <= clip.totalFrames(); ++f) {
            clip.gotoAndStop(f);
            visit(clip, seen, out);
        }
    }
}

const std::vector<Declared>& everyBlock() {
    static const std::vector<Declared> blocks = [] {
        rt::setProgramFolder(DIST_DIR);
        rt::Stage stage(1024, 768);
        auto screen = std::make_shared<lesson::MainScreen>();
        stage.setRoot(screen);
        std::set<std::string> seen;
        std::vector<Declared> out;
        for (int frame = 1; frame <= screen->totalFrames(); ++frame) {
            screen->gotoAndStop(frame);
            // Let the section's clips play in, so that what they place later is there too.
            for (int t = 0; t < 60; ++t) stage.tick();
            visit(*screen, seen, out);
        }
        stage.setRoot(nullptr);
        rt::waitForBackgroundWork();
        rt::deliverFinishedWork();
        return out;
    }();
    return blocks;
}

void EveryBlockLaidOutCold(benchmark::State& state) {
    const auto& blocks = everyBlock();
    for (auto _ : state) {
        for (const Declared& d : blocks) {
            const text::TextLayout layout(d.box, d.type, d.format, d.paragraphs);
            benchmark::DoNotOptimize(layout.laidOut().lines.size());
        }
    }
    state.counters["blocks"] = double(blocks.size());
}
BENCHMARK(EveryBlockLaidOutCold)->Unit(benchmark::kMillisecond);

void EveryBlockDrawnFromTheCache(benchmark::State& state) {
    const auto& blocks = everyBlock();
    std::vector<std::unique_ptr<text::TextLayout>> layouts;
    for (const Declared& d : blocks) layouts.push_back(std::make_unique<text::TextLayout>(d.box, d.type, d.format, d.paragraphs));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    cairo_t* cr = cairo_create(surface);
    for (int twice = 0; twice < 2; ++twice)
        for (const auto& layout : layouts) layout->paint(cr);
    for (auto _ : state) {
        for (const auto& layout : layouts) layout->paint(cr);
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.counters["blocks"] = double(blocks.size());
}
BENCHMARK(EveryBlockDrawnFromTheCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
