// Memory of the textbook section over many visits: the lesson's main screen on its stage,
// drawn at 1024 x 768, goes into the textbook section, opens three more viewers with the
// book, turns and enlarges a page in each, and goes home again, a hundred times. The
// resident memory after each visit, back on the home frame, is held against the figure
// after the first visit: the viewers of a section that is gone must leave nothing behind.
//
// Usage: textbook_memory_bench [VISITS]   (100 by default). Exits with status 1 when the
// memory after the last visit is 10 % or more above the first visit's.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "lesson/shell/book_prompt.h"
#include "lesson/shell/main_screen.h"
#include "render/renderer.h"
#include "runtime/background.h"
#include "runtime/loader.h"
#include "runtime/module.h"
#include "runtime/stage.h"

namespace {

constexpr double kAllowedGrowth = 0.10;

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

rt::DisplayObject* findNode(rt::DisplayObject& node, const std::string& name) {
    if (node.name() == name || node.className() == name) return &node;
    for (const auto& child : node.children())
        if (rt::DisplayObject* hit = findNode(*child, name)) return hit;
    return nullptr;
}

struct Lesson {
    render::Renderer renderer{std::filesystem::path(DIST_DIR) / "assets"};
    rt::Stage stage{1024, 768};
    std::shared_ptr<lesson::MainScreen> screen = std::make_shared<lesson::MainScreen>();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    long inSection = 0;  // the highest resident memory with the four viewers drawn

    Lesson() { stage.setRoot(screen); }
    ~Lesson() { cairo_surface_destroy(surface); }

    static void settle() { rt::settleBackgroundWork(); }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) stage.tick();
        settle();
    }
    // Draws the frame until every page shows at its exact raster, as the screen would.
    void draw() {
        for (int pass = 0; pass < 3; ++pass) {
            cairo_t* cr = cairo_create(surface);
            renderer.draw(cr, stage);
            cairo_destroy(cr);
            if (!renderer.rastersPending()) break;
            renderer.settleRasters();
        }
    }
    void click(rt::DisplayObject* object) {
        if (!object) return;
        const rt::Point at = object->stageBounds().centre();
        stage.pointerDown(at);
        stage.pointerUp(at);
    }

    // One visit: in by the menu, three viewers from the book, the page of each turned on
    // as often as its number and enlarged once, the section drawn, then home.
    void visit() {
        click(screen->button_4.get());
        ticks(20);
        auto* prompt = static_cast<lesson::Symbol7_62*>(findNode(*screen, "Symbol7_62"));
        for (int n = 1; n <= 3; ++n) {
            click(prompt->bok.get());
            settle();
            auto& loader = *prompt->children().back();
            for (int k = 0; k < n; ++k) {
                click(findNode(loader, "next_btn"));
                ticks(8);
            }
            click(findNode(loader, "zoomin"));
            ticks(1);
        }
        draw();
        inSection = std::max(inSection, residentKilobytes());
        click(screen->ret.get());
        ticks(1);
        draw();
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int visits = argc > 1 ? std::atoi(argv[1]) : 100;
    if (visits < 1) {
        std::fprintf(stderr, "usage: %s [VISITS]\n", argv[0]);
        return 2;
    }
    rt::setProgramFolder(DIST_DIR);
    Lesson lesson;
    lesson.draw();
    const long atStart = residentKilobytes();
    lesson.visit();
    const long first = residentKilobytes();
    const long firstInSection = lesson.inSection;
    long highest = first;
    for (int n = 2; n <= visits; ++n) {
        lesson.visit();
        highest = std::max(highest, residentKilobytes());
    }
    const long last = residentKilobytes();
    const double growth = double(last - first) / double(first);
    std::printf("resident memory on the home frame: %.1f MB at start, %.1f MB after the first visit, "
                "%.1f MB after %d visits (highest %.1f MB): %+.1f %% over the first visit\n",
                atStart / 1024.0, first / 1024.0, last / 1024.0, visits, highest / 1024.0, growth * 100);
    std::printf("in the section with four viewers drawn: %.1f MB on the first visit, at most %.1f MB on any\n",
                firstInSection / 1024.0, lesson.inSection / 1024.0);
    return growth < kAllowedGrowth ? 0 : 1;
}
