// A window's first frame at full screen on the commonest screens, 1366 x 768 and
// 1920 x 1080, drawn while the window opens: every piece of artwork that the home frame
// shows comes from a raster prebuilt at its size there, and none is painted from vectors.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "lesson/shell/main_screen.h"
#include "render/renderer.h"
#include "render/retained_frame.h"
#include "runtime/background.h"
#include "runtime/stage.h"

namespace {

TEST(FirstFrame, AtFullScreenOnTheCommonestScreensPaintsNoArtwork) {
    for (const auto& [width, height] : {std::pair{1366, 768}, std::pair{1920, 1080}}) {
        render::Renderer renderer(std::filesystem::path(DIST_DIR) / "assets");
        rt::Stage stage(1024, 768);
        stage.setRoot(std::make_shared<lesson::MainScreen>());
        render::RetainedFrame frame;
        frame.draw(renderer, stage, width, height);
        EXPECT_EQ(renderer.artwork().rasterisations(), 0u) << width << " x " << height;
        stage.setRoot(nullptr);
        rt::waitForBackgroundWork();
        rt::deliverFinishedWork();
    }
}

}  // namespace
