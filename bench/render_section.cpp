// Drawing a frame of the lesson's summary section while its caption, its intro and its
// navigation strip all move, at the stage's own size and fitted to a 1920 x 1080 screen:
// the whole frame drawn anew, and the frame a window presents, where only what changed is
// drawn and copied out. Beside them, as a reference, a bare copy of a whole frame.
// Every measured frame is a new frame of the motion: outside the measurement, the three
// clips are wound back to their start whenever the caption and the strip would come to
// rest, while the summary's page stays as it stands.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "lesson/shell/main_screen.h"
#include "runtime/button.h"
#include "render/letterbox.h"
#include "render/renderer.h"
#include "render/retained_frame.h"
#include "runtime/background.h"
#include "runtime/frame_clock.h"
#include "runtime/list_component.h"
#include "runtime/loader.h"
#include "runtime/module.h"
#include "runtime/stage.h"

namespace {

// An image of a window's size to draw whole frames into.
struct SurfaceHandleForBench {
    cairo_surface_t* surface;
    cairo_t* cr;
    SurfaceHandleForBench(int width, int height)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr(cairo_create(surface)) {}
    ~SurfaceHandleForBench() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

// Copies the rectangles that changed out of the kept frame, as the window's present does.
void copyOut(const render::RetainedFrame& frame, const std::vector<render::PixelRect>& damage,
             std::vector<unsigned char>& window, int width) {
    const unsigned char* from = cairo_image_surface_get_data(frame.surface());
    const int stride = cairo_image_surface_get_stride(frame.surface());
    for (const render::PixelRect& r : damage)
        for (int y = r.y; y < r.y + r.h; ++y)
            std::memcpy(&window[(std::size_t(y) * width + r.x) * 4], from + std::ptrdiff_t(y) * stride + r.x * 4,
                        std::size_t(r.w) * 4);
}

// The processor time of the calling thread so far, in milliseconds: a frame's own work, without
// the time that other work on a shared machine took the processor from it.
double threadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Frames of the section on which the caption, the intro and the strip are all in motion.
constexpr int kFirstMovingFrame = 2;
constexpr int kLastMovingFrame = 7;

void BM_DrawSectionInMotion(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    const bool onlyDamage = state.range(2) != 0;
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

    render::RetainedFrame retained;
    std::vector<unsigned char> window(std::size_t(width) * height * 4);
    retained.draw(renderer, stage, width, height);
    double damagedShare = 0;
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
        if (onlyDamage) {
            // As the window presents: the changed rectangles drawn, then copied out.
            const auto damage = retained.draw(renderer, stage, width, height);
            copyOut(retained, damage, window, width);
            for (const render::PixelRect& r : damage) damagedShare += double(r.w) * r.h / (double(width) * height);
        } else {
            renderer.draw(cr, stage);
            cairo_surface_flush(surface);
        }
    }
    state.counters["damaged_share"] = benchmark::Counter(damagedShare, benchmark::Counter::kAvgIterations);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_DrawSectionInMotion)
    ->ArgNames({"width", "height", "only_damage"})
    ->ArgsProduct({{1024}, {768}, {0, 1}})
    ->ArgsProduct({{1920}, {1080}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

rt::DisplayObject* findNamed(rt::DisplayObject& object, const std::string& name);

// A paged section entered from the home frame and paged through at 1920 x 1080 as the window
// draws it, from a lesson just started, so that each page's artwork is painted at the
// screen's size the first time it shows: every frame from the click on the section's menu
// button, and from each click on next until the page rests, timed. Between frames the coming
// frames are prepared as the window's loop does, in slices of 3 ms, outside the frames'
// times. The summary (`button_1`, five turns) and the question sheet (`button_2`, nineteen
// turns: ten true/false statements, then ten multiple-choice items), where each page is also
// answered before it is turned (its tick, or its first option), and those frames timed too.
// Reported: the mean frame; the slowest frame of all, the slowest of the section's entry, the
// most processor time a frame took on its own thread (what preemption on a loaded machine
// leaves out) and the longest slice as counters.
void BM_Paging(benchmark::State& state, const char* menuButton, int turns, bool answered) {
    constexpr int kWidth = 1920, kHeight = 1080, kFramesEachPage = 24, kFramesToEnter = 80;
    using Clock = std::chrono::steady_clock;
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    double slowest = 0, slowestEntry = 0, slowestProcessor = 0, longestSlice = 0, total = 0;
    long frames = 0;
    for (auto _ : state) {
        rt::setProgramFolder(DIST_DIR);
        rt::Stage stage(1024, 768);
        auto screen = std::make_shared<lesson::MainScreen>();
        stage.setRoot(screen);
        render::Renderer renderer(rt::programFolder() / "assets");
        render::RetainedFrame retained;
        std::vector<unsigned char> window(std::size_t(kWidth) * kHeight * 4);
        const auto prepareAhead = [&] {
            for (bool left = true; left;) {
                const auto start = Clock::now();
                left = renderer.prepareAhead(stage, kWidth, kHeight, start + std::chrono::milliseconds(3));
                longestSlice = std::max(longestSlice, ms(Clock::now() - start));
            }
        };
        // Clicks the button and times the frames until the page rests; the slowest of them.
        const auto clickAndPlay = [&](rt::DisplayObject* target, int framesToRest) {
            double slowestHere = 0;
            const rt::Point at = static_cast<rt::Button*>(target)->hitBounds().centre();
            stage.pointerDown(at);
            stage.pointerUp(at);
            for (int f = 0; f < framesToRest; ++f) {
                if (f) stage.tick();
                const auto start = Clock::now();
                const double processorAtStart = threadMilliseconds();
                const auto damage = retained.draw(renderer, stage, kWidth, kHeight);
                copyOut(retained, damage, window, kWidth);
                const double took = ms(Clock::now() - start);
                slowestProcessor = std::max(slowestProcessor, threadMilliseconds() - processorAtStart);
                slowestHere = std::max(slowestHere, took);
                total += took;
                ++frames;
                prepareAhead();
            }
            slowest = std::max(slowest, slowestHere);
            return slowestHere;
        };
        for (int i = 0; i < 40; ++i) {
            stage.tick();
            retained.draw(renderer, stage, kWidth, kHeight);
            prepareAhead();
        }
        rt::settleBackgroundWork();
        auto* menu = findNamed(*screen, menuButton);
        if (!menu) return state.SkipWithError("the home frame shows no such menu button");
        // The section's caption, intro and strip come to rest.
        slowestEntry = std::max(slowestEntry, clickAndPlay(menu, kFramesToEnter));
        auto* next = dynamic_cast<rt::Button*>(findNamed(*screen, "button_22"));
        if (!next) return state.SkipWithError("the section shows no next button");
        for (int page = 1; page <= turns + 1; ++page) {
            if (answered) {
                rt::DisplayObject* answer = findNamed(*screen, "btwr");
                if (!answer) answer = findNamed(*screen, "q1a");
                if (!answer) return state.SkipWithError("a page of the sheet has nothing to answer");
                clickAndPlay(answer, kFramesEachPage);
            }
            if (page <= turns) clickAndPlay(next, kFramesEachPage);
        }
        state.SetIterationTime(total / frames / 1e3);
        stage.setRoot(nullptr);
        rt::settleBackgroundWork();
    }
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["slowest_entry_frame_ms"] = slowestEntry;
    state.counters["slowest_frame_cpu_ms"] = slowestProcessor;
    state.counters["longest_slice_ms"] = longestSlice;
}
BENCHMARK_CAPTURE(BM_Paging, summary, "button_1", 5, false)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Paging, questions, "button_2", 19, true)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The reference: one whole frame copied, as a presenter that draws nothing would cost.
void BM_FullFrameCopy(benchmark::State& state) {
    const std::size_t bytes = std::size_t(state.range(0)) * std::size_t(state.range(1)) * 4;
    std::vector<unsigned char> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullFrameCopy)->ArgNames({"width", "height"})->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

bool effectRunning(const rt::DisplayObject& object) {
    if (object.transition()) return true;
    for (const auto& child : object.children())
        if (effectRunning(*child)) return true;
    return false;
}

rt::DisplayObject* findNamed(rt::DisplayObject& object, const std::string& name) {
    if (object.name() == name) return &object;
    for (const auto& child : object.children())
        if (rt::DisplayObject* found = findNamed(*child, name)) return found;
    return nullptr;
}

rt::DisplayObject* findClass(rt::DisplayObject& object, const std::string& className) {
    if (object.className() == className) return &object;
    for (const auto& child : object.children())
        if (rt::DisplayObject* found = findClass(*child, className)) return found;
    return nullptr;
}

// The lesson on its textbook section, with the viewer it hosts started.
struct TextbookSection {
    rt::Stage stage{1024, 768};
    render::Renderer renderer{std::filesystem::path(DIST_DIR) / "assets"};
    rt::DisplayObject* viewer = nullptr;
    rt::DisplayObject* next = nullptr;

    TextbookSection() {
        rt::setProgramFolder(DIST_DIR);
        auto screen = std::make_shared<lesson::MainScreen>();
        stage.setRoot(screen);
        screen->gotoAndPlay("rr4");
        for (int i = 0; i < 60 || rt::backgroundWorkPending(); ++i) {
            rt::waitForBackgroundWork();
            stage.tick();
        }
        viewer = findNamed(*screen, "mbk");
        next = viewer ? findNamed(*viewer, "next_btn") : nullptr;
    }
    ~TextbookSection() {
        stage.setRoot(nullptr);
        rt::waitForBackgroundWork();
        rt::deliverFinishedWork();
    }
    // At the last page the viewer goes back to the first one.
    void clickNext() {
        const rt::Point at = next->stageBounds().centre();
        stage.pointerDown(at);
        stage.pointerUp(at);
    }
};

// A frame of the textbook section while the viewer turns a page with its effect: next is
// clicked whenever no effect runs (outside the measurement, which also waits there for the
// new page's picture now and then), so most measured frames are frames of an effect. The
// slowest frame, and the most processor time a frame took on its own thread, are counters
// beside the mean.
void BM_DrawViewerEffect(benchmark::State& state) {
    const int width = int(state.range(0)), height = int(state.range(1));
    const bool onlyDamage = state.range(2) != 0;
    TextbookSection book;
    if (!book.next) return state.SkipWithError("the textbook section shows no viewer with a next button");
    render::RetainedFrame retained;
    SurfaceHandleForBench whole(width, height);
    retained.draw(book.renderer, book.stage, width, height);
    std::vector<unsigned char> window(std::size_t(width) * height * 4);
    int pages = 0;
    double effectFrames = 0, slowest = 0, slowestProcessor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!effectRunning(*book.viewer)) {
            book.clickNext();
            if (++pages % 6 == 0) rt::waitForBackgroundWork();
        }
        book.stage.tick();
        if (effectRunning(*book.viewer)) ++effectFrames;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const double processorAtStart = threadMilliseconds();
        if (onlyDamage) {
            copyOut(retained, retained.draw(book.renderer, book.stage, width, height), window, width);
        } else {
            render::paintFitted(whole.cr, book.renderer, book.stage, width, height);
            cairo_surface_flush(whole.surface);
        }
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        slowestProcessor = std::max(slowestProcessor, threadMilliseconds() - processorAtStart);
    }
    state.counters["effect_frames"] = benchmark::Counter(effectFrames, benchmark::Counter::kAvgIterations);
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["slowest_frame_cpu_ms"] = slowestProcessor;
}
BENCHMARK(BM_DrawViewerEffect)
    ->ArgNames({"width", "height", "only_damage"})
    ->ArgsProduct({{1024}, {768}, {0, 1}})
    ->ArgsProduct({{1920}, {1080}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The textbook section's viewer turning pages at 1920 x 1080, the window's way: frames drawn
// as soon as anything arrives, the new page drawn at its exact raster.
struct TurningBook : TextbookSection {
    const rt::Loader* pageLoader = nullptr;
    rt::ListComponent* strip = nullptr;
    render::RetainedFrame retained;

    TurningBook() {
        if (!viewer) return;
        pageLoader = dynamic_cast<const rt::Loader*>(findNamed(*viewer, "imageLoader"));
        strip = dynamic_cast<rt::ListComponent*>(findClass(*viewer, "TileList"));
        settle();
    }
    void draw() { retained.draw(renderer, stage, 1920, 1080); }
    // Until nothing is under way, what drawing a frame asks for included.
    void settle() {
        do {
            rt::waitForBackgroundWork();
            renderer.settleRasters();
            stage.tick();
            draw();
        } while (rt::backgroundWorkPending() || renderer.rastersPending());
    }
    bool pageDrawn() const { return pageLoader->loaded() && !renderer.rastersPending(); }
    void untilPageDrawn() {
        while (!pageDrawn()) {
            if (renderer.rastersPending())
                renderer.settleRasters();
            else
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            stage.tick();
            draw();
        }
    }
    // The effect plays out, its frames drawn in real time at the frame rate.
    void playEffectOut(std::chrono::steady_clock::time_point from) {
        const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(rt::frameSeconds()));
        for (auto next = from + frame; effectRunning(*viewer); next += frame) {
            std::this_thread::sleep_until(next);
            stage.tick();
            draw();
        }
    }
};

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A page turn, from the click on next: to the first frame of the effect drawn, or to the new
// page drawn. The student looks at each page a while before turning on, or (back_to_back)
// clicks next again as soon as the last turn's effect has played out.
void BM_PageTurn(benchmark::State& state) {
    const bool untilDrawn = state.range(0) != 0, backToBack = state.range(1) != 0;
    TurningBook book;
    if (!book.next || !book.pageLoader) return state.SkipWithError("the textbook section shows no viewer with a next button");
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        book.clickNext();
        book.stage.tick();
        book.draw();
        if (untilDrawn) book.untilPageDrawn();
        const double took = millisecondsSince(start);
        state.SetIterationTime(took / 1e3);
        slowest = std::max(slowest, took);
        if (backToBack) {
            book.playEffectOut(start);
            continue;
        }
        // The effect runs out before the next turn, outside the measurement.
        for (int i = 0; i < 48; ++i) book.stage.tick();
        book.settle();
    }
    state.counters["slowest_ms"] = slowest;
    // What the page rasters hold once the last turn has settled, those painted ahead included.
    state.counters["rasters_MB"] = double(book.renderer.pictures().rasterBytes()) / (1 << 20);
}
// Twelve turns: twice through the book, less two.
BENCHMARK(BM_PageTurn)
    ->ArgNames({"until_page_drawn", "back_to_back"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

// A jump by the strip to a page not beside the one shown, in a section just entered, so that
// nothing was painted for that page yet: from the click on its tile to the page drawn. The
// jumps go from the first page to the third, fourth, fifth and sixth, twice over.
void BM_PageJump(benchmark::State& state) {
    std::size_t jump = 0;
    double slowest = 0;
    for (auto _ : state) {
        TurningBook book;
        if (!book.pageLoader || !book.strip || book.strip->tiles().size() < 6)
            return state.SkipWithError("the textbook section shows no viewer with a strip of pages");
        const std::size_t page = 2 + jump++ % 4;
        // The tile scrolled into view first, as a student would.
        book.strip->setSelectedIndex(page);
        book.settle();
        const rt::Point at = book.strip->tiles().at(page)->stageBounds().centre();
        const auto start = std::chrono::steady_clock::now();
        book.stage.pointerDown(at);
        book.stage.pointerUp(at);
        if (book.pageLoader->source() != book.strip->items().at(page).source)
            return state.SkipWithError("the click missed the page's tile");
        book.stage.tick();
        book.draw();
        book.untilPageDrawn();
        const double took = millisecondsSince(start);
        state.SetIterationTime(took / 1e3);
        slowest = std::max(slowest, took);
    }
    state.counters["slowest_ms"] = slowest;
}
BENCHMARK(BM_PageJump)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace
