// Test support: a viewer screen on a stage of its own, in a program folder of its own that
// holds the fixture pages (which a test may damage) and the program's assets.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "render/renderer.h"
#include "runtime/background.h"
#include "runtime/frame_clock.h"
#include "runtime/module.h"
#include "runtime/random.h"
#include "runtime/stage.h"
#include "viewer/viewer_screen.h"

namespace viewer::testing {

struct ViewerTest : ::testing::Test {
    std::filesystem::path folder;
    render::Renderer renderer{std::filesystem::path(DIST_DIR) / "assets"};  // reads the pages
    rt::Stage stage{800, 600};
    std::shared_ptr<ViewerScreen> screen;

    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("viewer-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
#if defined(_WIN32)
        // A symbolic link on Windows takes a right that a user does not have.
        std::filesystem::copy(std::filesystem::path(DIST_DIR) / "assets", folder / "assets",
                              std::filesystem::copy_options::recursive);
#else
        std::filesystem::create_directory_symlink(std::filesystem::path(DIST_DIR) / "assets", folder / "assets");
#endif
        std::filesystem::copy(std::filesystem::path(BUILT_TEST_DATA_DIR) / "viewer" / "bu3l2", folder / "bu3l2");
        rt::setProgramFolder(folder);
        rt::setFrameRate(24);
        rt::seedRandom(7);
        screen = std::make_shared<ViewerScreen>();
        stage.setRoot(screen);
        settle();
    }

    void TearDown() override {
        stage.stopDrag();
        stage.setCursor(rt::Cursor::Auto);
        settle();
        rt::setProgramFolder(DIST_DIR);
        std::filesystem::remove_all(folder);
    }

    // Lets every load finish and arrive, as the driver's `loads` does.
    static void settle() { rt::settleBackgroundWork(); }

    void ticks(int n) {
        for (int i = 0; i < n; ++i) stage.tick();
    }

    static rt::Point centreOf(const rt::DisplayObject& object) { return object.stageBounds().centre(); }

    void click(const rt::DisplayObject& object) {
        const rt::Point at = centreOf(object);
        ASSERT_TRUE(stage.targetAt(at)) << object.name() << " draws nothing there";
        stage.pointerDown(at);
        stage.pointerUp(at);
    }

    // Presses on the page at `from` and releases at `to`, moving there in between.
    void drag(rt::Point from, rt::Point to) {
        stage.pointerDown(from);
        stage.pointerMove(to);
        stage.pointerUp(to);
    }

    rt::DisplayObject& tile(std::size_t index) { return *screen->imageTiles->tiles().at(index); }
};

}  // namespace viewer::testing
