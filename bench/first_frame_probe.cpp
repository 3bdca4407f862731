// The lesson's start-up in a process of its own, for `process_bench`: it writes the
// monotonic clock's reading, in nanoseconds, on standard output as soon as the home frame
// is drawn, and ends there. In a window (without --headless) it runs the lesson's own
// program and stops at the first frame the window shows; with --headless it takes the
// offscreen path (no window, no audio device) and draws the home frame at the stage's own
// size into an image, with no PNG encoding. With --main it ends as soon as main begins:
// what loading the program and its libraries costs.
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/program.h"
#include "lesson/shell/main_screen.h"
#include "render/colours.h"
#include "render/image_memory.h"
#include "render/renderer.h"
#include "runtime/module.h"
#include "runtime/sound.h"
#include "runtime/stage.h"

namespace {

[[noreturn]] void reportAndEnd() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    std::_Exit(0);
}

std::shared_ptr<rt::Clip> mainScreen() {
    auto screen = std::make_shared<lesson::MainScreen>();
    screen->setName("root");
    return screen;
}

void drawHeadless() {
    rt::addSounds(rt::programFolder() / "assets" / "sounds");
    render::Renderer renderer(rt::programFolder() / "assets");
    rt::Stage stage(1024, 768);
    stage.setRoot(mainScreen());
    cairo_surface_t* surface = render::newImageSurface(CAIRO_FORMAT_RGB24, 1024, 768);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, render::kStageGround.r, render::kStageGround.g, render::kStageGround.b);
    cairo_paint(cr);
    renderer.draw(cr, stage);
    cairo_surface_flush(surface);
    reportAndEnd();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--main") reportAndEnd();
    if (argc == 2 && std::string_view(argv[1]) == "--headless") drawHeadless();
    return app::runProgram(argc, argv, {.title = "الأقاليم المناخية فى مصر", .command = "egypt-climate-lesson",
                                        .width = 1024, .height = 768, .makeRoot = mainScreen,
                                        .presented = [](const render::Renderer&) { reportAndEnd(); },
                                        .muteButton = true});
}
