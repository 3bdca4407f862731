// Loads, sounds, trace and window services.
#include <gtest/gtest.h>

#include "runtime/background.h"
#include "runtime/loader.h"
#include "runtime/module.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/trace.h"
#include "runtime/window_services.h"

namespace {

TEST(Loader, AMissingModuleLeavesTheLoaderEmptyAndSaysSoOnTheTrace) {
    const auto before = rt::traceLog().size();
    auto loader = std::make_shared<rt::Loader>();
    loader->load("no_such_module");
    rt::waitForBackgroundWork();
    EXPECT_EQ(rt::traceLog().size(), before) << "a failure is reported on the main thread";
    rt::deliverFinishedWork();
    ASSERT_EQ(rt::traceLog().size(), before + 1);
    EXPECT_NE(rt::traceLog().back().find("no_such_module"), std::string::npos);
    EXPECT_FALSE(loader->loaded());
    EXPECT_TRUE(loader->children().empty());
}

TEST(Loader, ALoadCompletesAtTheStartOfAFrame) {
    rt::Stage stage(10, 10);
    stage.setRoot(std::make_shared<rt::Clip>("Root", 1));
    std::vector<int> order;
    rt::runInBackground([&order] { return rt::Completion([&order] { order.push_back(1); }); });
    rt::waitForBackgroundWork();
    EXPECT_TRUE(stage.wantsTicks());
    EXPECT_TRUE(order.empty());
    stage.tick();
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_FALSE(rt::backgroundWorkPending());
}

TEST(Sounds, EveryStartAndStopAllIsLogged) {
    const auto before = rt::soundLog().size();
    rt::playSound("true1");
    rt::playSound("true1");
    rt::stopAllSounds();
    ASSERT_EQ(rt::soundLog().size(), before + 3);
    EXPECT_EQ(rt::soundLog()[before].op, "start");
    EXPECT_EQ(rt::soundLog()[before + 1].sound, "true1");
    EXPECT_EQ(rt::soundLog()[before + 2].op, "stopAll");
}

TEST(WindowServices, TheFirstWayOfEndingIsTheOneTaken) {
    rt::WindowServices services;
    services.hostCommand("quit");
    services.exit(3);
    ASSERT_TRUE(services.exitRequest());
    EXPECT_TRUE(services.exitRequest()->quitCommand);
    rt::WindowServices other;
    other.hostCommand("unknown");
    EXPECT_FALSE(other.exitRequest());
}

}  // namespace
