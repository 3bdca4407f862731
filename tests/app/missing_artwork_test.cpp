// A lesson whose artwork lacks a face's plate and the intros' wheel: each missing file is
// named once on the trace, the button still answers by its hit area, and the rest goes on.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <unistd.h>

#include <filesystem>

#include "lesson/shell/main_screen.h"
#include "render/renderer.h"
#include "runtime/background.h"
#include "runtime/module.h"
#include "runtime/stage.h"
#include "runtime/trace.h"
#include "runtime/window_services.h"

namespace {

namespace fs = std::filesystem;

// The trace log is shared by the whole process, so counting starts at `from` to leave out lines
// written by earlier tests.
long traceLinesNaming(const std::string& word, std::size_t from) {
    const auto& log = rt::traceLog();
    return std::count_if(log.begin() + long(from), log.end(),
                         [&](const std::string& line) { return line.find(word) != std::string::npos; });
}

TEST(MissingArtwork, IsNamedOnceAndTheLessonGoesOn) {
    const fs::path assets = fs::temp_directory_path() / ("lesson_assets_" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::create_directories(assets);
    fs::copy(fs::path(DIST_DIR) / "assets" / "art", assets / "art");
    fs::remove(assets / "art" / "menu_up.drawing");
    fs::remove(assets / "art" / "wheel.drawing");

    rt::WindowServices::instance() = rt::WindowServices();
    rt::setProgramFolder(DIST_DIR);
    const std::size_t traceStart = rt::traceLog().size();
    {
        render::Renderer renderer(assets);
        rt::Stage stage(1024, 768);
        auto screen = std::make_shared<lesson::MainScreen>();
        stage.setRoot(screen);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
        cairo_t* cr = cairo_create(surface);
        const auto draw = [&] { renderer.draw(cr, stage); };

        draw();
        const rt::Point centre = screen->button_1->stageBounds().centre();
        EXPECT_EQ(stage.targetAt(centre), screen->button_1.get()) << "the hit area still covers the plate";
        stage.pointerDown(centre);
        stage.pointerUp(centre);
        EXPECT_EQ(screen->currentLabel(), "rr1");
        for (int i = 0; i < 45; ++i) {
            stage.tick();
            draw();
        }
        EXPECT_EQ(screen->currentFrame(), 3);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    EXPECT_EQ(traceLinesNaming("art/menu_up.drawing", traceStart), 1);
    EXPECT_EQ(traceLinesNaming("art/wheel.drawing", traceStart), 1);
    EXPECT_EQ(rt::traceLog().size() - traceStart, 2u) << "nothing else is said";
    fs::remove_all(assets);
    rt::waitForBackgroundWork();
    rt::deliverFinishedWork();
}

}  // namespace
