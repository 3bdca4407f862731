// Random walks over the lesson, with the viewers it hosts, and over the viewer on its own:
// presses, releases, moves, clicks, wheel turns, touches, keys and ticks, with the rules of
// invariants.h checked after every step and every frame. Each walk prints its seed; a walk
// that breaks a rule prints its last steps and the command that walks it again:
//
//     WALK_SEED=<seed> build/tests/walk_tests --gtest_filter=<the test's name>
//
// The walks read the fixture pages, which decode in a moment, in place of the book's.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

#include "invariants.h"
#include "lesson/shell/main_screen.h"
#include "render/renderer.h"
#include "runtime/background.h"
#include "runtime/frame_clock.h"
#include "runtime/module.h"
#include "runtime/random.h"
#include "runtime/sound.h"
#include "runtime/window_services.h"
#include "walker.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLessonWalks = 8;
constexpr long kStepsPerLessonWalk = 12'500;
constexpr long kStepsPerViewerWalk = 5'000;
// Every so many steps the stage is drawn, at half size, as a window would show it.
constexpr long kStepsPerDrawing = 64;

std::uint64_t walkSeed() {
    if (const char* given = std::getenv("WALK_SEED")) return std::strtoull(given, nullptr, 10);
    return std::random_device{}() * 4294967296ull + std::random_device{}();
}

std::string replayCommand(std::uint64_t seed) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return "WALK_SEED=" + std::to_string(seed) + " " + fs::read_symlink("/proc/self/exe").string() +
           " --gtest_filter=" + test->test_suite_name() + "." + test->name();
}

// A runnable tree of the walk's own: the build's, with the fixture pages in place of the book's.
struct WalkTree {
    fs::path path = fs::temp_directory_path() / ("walk-" + std::to_string(::getpid()));
    WalkTree() {
        fs::remove_all(path);
        fs::create_directories(path);
        for (const auto& entry : fs::directory_iterator(DIST_DIR))
            if (entry.path().filename() != "bu3l2") fs::create_symlink(entry.path(), path / entry.path().filename());
        fs::copy(fs::path(BUILT_TEST_DATA_DIR) / "viewer" / "bu3l2", path / "bu3l2");
    }
    ~WalkTree() { fs::remove_all(path); }
};

class Walk {
public:
    // `speaker`: whether the program shows its mute button, as the lesson does.
    Walk(std::uint64_t seed, double width, double height, bool speaker,
         std::function<std::shared_ptr<rt::Clip>()> makeRoot)
        : seed_(seed), makeRoot_(std::move(makeRoot)), stage_(width, height), controls_(stage_, speaker),
          walker_(stage_, controls_, seed) {
        rt::seedRandom(seed);
        rt::setFrameRate(24);
        restart();
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width / 2), int(height / 2));
        cr_ = cairo_create(surface_);
        cairo_scale(cr_, 0.5, 0.5);
    }
    ~Walk() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        stage_.setRoot(nullptr);
        rt::settleBackgroundWork();
    }

    // Walks `steps` steps; stops at the first broken rule, and says what led there.
    void run(long steps) {
        std::cout << "walk seed " << seed_ << "\n";
        for (long n = 1; n <= steps; ++n) {
            const std::string taken = walker_.step([this] { expectHeld("a frame of it"); });
            remember(taken);
            if (n % kStepsPerDrawing == 0) renderer_.draw(cr_, stage_);
            if (rt::WindowServices::instance().exitRequest()) {
                // The program ends here. Now and then the walk starts it again; otherwise it
                // goes on as if the end had not come, so as to get deep into the sections.
                const bool again = ++exits_ % 8 == 0;
                remember(again ? "(the program ended and starts again)" : "(the program ended; the walk goes on)");
                if (again) restart(); else resetServices();
            }
            if (!expectHeld("step " + std::to_string(n))) return;
        }
        std::cout << "walked " << steps << " steps through " << framesSeen_.size() << " frames of the clips, with "
                  << exits_ << " ends of the program and " << restarts_ - 1 << " starts again\n";
    }

private:
    void restart() {
        ++restarts_;
        resetServices();
        stage_.setRoot(makeRoot_());
    }
    void resetServices() {
        auto& services = rt::WindowServices::instance();
        services = rt::WindowServices();
        services.setSystemName(seed_ % 2 ? "Linux" : "Windows 10");
    }

    void remember(const std::string& step) {
        recent_.push_back(step);
        if (recent_.size() > 16) recent_.pop_front();
        if (stage_.root()) note(*stage_.root());
    }
    void note(const rt::DisplayObject& node) {
        if (node.type() == rt::NodeType::Clip)
            framesSeen_.insert(node.className() + ":" + std::to_string(static_cast<const rt::Clip&>(node).currentFrame()));
        for (const auto& c : node.children()) note(*c);
    }

    bool expectHeld(const std::string& when) {
        const auto broken = invariants_.check(stage_);
        if (broken.empty()) return true;
        std::ostringstream report;
        report << "after " << when << " of the walk with seed " << seed_ << ":\n";
        for (const auto& rule : broken) report << "  " << rule << "\n";
        report << "the last steps:\n";
        for (const auto& step : recent_) report << "  " << step << "\n";
        report << "walk it again with\n  " << replayCommand(seed_);
        ADD_FAILURE() << report.str();
        return false;
    }

    std::uint64_t seed_;
    std::function<std::shared_ptr<rt::Clip>()> makeRoot_;
    render::Renderer renderer_{rt::programFolder() / "assets"};
    rt::Stage stage_;
    app::Controls controls_;
    walk::Walker walker_;
    walk::Invariants invariants_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::deque<std::string> recent_;
    std::set<std::string> framesSeen_;
    int restarts_ = 0;
    int exits_ = 0;
};

struct RandomWalk : ::testing::Test {
    WalkTree tree;
    void SetUp() override {
        rt::setProgramFolder(tree.path);
        rt::addSounds(tree.path / "assets" / "sounds");
    }
};
struct LessonWalk : RandomWalk, ::testing::WithParamInterface<int> {};

TEST_P(LessonWalk, OverTheLessonAndItsViewers) {
    Walk walk(walkSeed(), 1024, 768, true, [] { return std::make_shared<lesson::MainScreen>(); });
    walk.run(kStepsPerLessonWalk);
}

INSTANTIATE_TEST_SUITE_P(Walk, LessonWalk, ::testing::Range(0, kLessonWalks));

TEST_F(RandomWalk, OverTheViewerOnItsOwn) {
    std::string error;
    const rt::ModuleEntry entry = rt::openModule(rt::moduleFile(tree.path, "book_u3_l2"), error);
    ASSERT_TRUE(entry) << error;
    Walk walk(walkSeed(), 800, 600, false, [entry] { return std::static_pointer_cast<rt::Clip>(rt::DisplayObject::Ptr(entry())); });
    walk.run(kStepsPerViewerWalk);
}

}  // namespace
