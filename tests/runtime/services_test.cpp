// Loads, sounds, trace and window services.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "runtime/background.h"
#include "runtime/loader.h"
#include "runtime/module.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/trace.h"
#include "runtime/window_services.h"

namespace {

TEST(Loader, AMissingModuleLeavesTheLoaderEmptyAndSaysSoOnTheTrace) {
    // The trace is shared by all tests of the process, so only the growth from here on counts.
    const auto before = rt::traceLog().size();
    auto loader = std::make_shared<rt::Loader>();
    loader->load("no_such_module");
    // Waiting lets the work finish but runs no completion; deliverFinishedWork() does that, on the
    // thread that calls it.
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
    // The work returns its completion instead of touching order itself. The completion runs within
    // tick(), on the test's own thread, so order needs no lock.
    rt::runInBackground([&order] { return rt::Completion([&order] { order.push_back(1); }); });
    rt::waitForBackgroundWork();
    // The root has one frame and nothing to play; the waiting completion alone makes the stage ask
    // for ticks. Without that an idle stage would not deliver the load.
    EXPECT_TRUE(stage.wantsTicks());
    EXPECT_TRUE(order.empty());
    stage.tick();
    EXPECT_EQ(order, std::vector<int>{1});
    EXPECT_FALSE(rt::backgroundWorkPending());
}

// A window wakes on each completion made ready, by background work or by completeSoon,
// to deliver it at once; the completion still runs only when delivered.
TEST(Loader, EachCompletionMadeReadyIsToldAsItIsReady) {
    std::atomic<int> told{0};
    rt::setCompletionReadyListener([&told] { ++told; });
    bool delivered = false;
    rt::runInBackground([&delivered] { return rt::Completion([&delivered] { delivered = true; }); });
    rt::runInSeries([] { return rt::Completion(); });
    rt::waitForBackgroundWork();
    EXPECT_EQ(told, 2);
    EXPECT_FALSE(delivered);
    rt::completeSoon([] {});
    EXPECT_EQ(told, 3);
    rt::setCompletionReadyListener({});
    rt::runInBackground([] { return rt::Completion(); });
    rt::settleBackgroundWork();
    EXPECT_EQ(told, 3) << "nothing is told once the listener is gone";
    EXPECT_TRUE(delivered);
}

// Work that finished before the window's loop began listening (a library checked while SDL
// starts) must still wake it: told once as the listener is set, and nothing told for none.
TEST(Loader, CompletionsReadyBeforeTheListenerAreToldAsItIsSet) {
    std::atomic<int> told{0};
    rt::setCompletionReadyListener([&told] { ++told; });
    EXPECT_EQ(told, 0) << "nothing is ready yet";
    rt::setCompletionReadyListener({});
    bool delivered = false;
    rt::runInBackground([&delivered] { return rt::Completion([&delivered] { delivered = true; }); });
    rt::waitForBackgroundWork();
    rt::setCompletionReadyListener([&told] { ++told; });
    EXPECT_EQ(told, 1);
    rt::deliverFinishedWork();
    EXPECT_TRUE(delivered);
    rt::setCompletionReadyListener({});
}

TEST(Sounds, EveryStartAndStopAllIsLogged) {
    const auto before = rt::soundLog().size();
    rt::playSound("true1");
    // The same sound again gets an entry of its own; starts are not merged.
    rt::playSound("true1");
    rt::stopAllSounds();
    ASSERT_EQ(rt::soundLog().size(), before + 3);
    EXPECT_EQ(rt::soundLog()[before].op, "start");
    EXPECT_EQ(rt::soundLog()[before + 1].sound, "true1");
    EXPECT_EQ(rt::soundLog()[before + 2].op, "stopAll");
}

TEST(Sounds, AMissingUnreadableOrDamagedSoundFileIsReportedByOneLine) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("sounds_" + std::to_string(::getpid()));
    fs::create_directories(folder / "folder.wav");
    std::ofstream(folder / "wrong.wav") << "RIFF";
    std::ofstream{folder / "empty.wav"};
    const auto before = rt::traceLog().size();
    rt::addSounds(folder);
    for (int i = 0; i < 2; ++i)
        for (const char* sound : {"wrong", "true1", "folder", "empty"}) rt::playSound(sound);
    const std::vector<std::string> lines(rt::traceLog().begin() + static_cast<long>(before), rt::traceLog().end());
    ASSERT_EQ(lines.size(), 4u);
    const auto said = [&](const std::string& a, const std::string& b) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
        });
    };
    EXPECT_EQ(said("true1.wav", "missing"), 1);
    EXPECT_EQ(said("folder.wav", "not a regular file"), 1);
    EXPECT_EQ(said("empty.wav", "empty"), 1);
    EXPECT_EQ(said("wrong.wav", "damaged"), 1);
    fs::remove_all(folder);
}

TEST(WindowServices, TheFirstWayOfEndingIsTheOneTaken) {
    rt::WindowServices services;
    // The later exit(3) must not replace the request that the quit command made.
    services.hostCommand("quit");
    services.exit(3);
    ASSERT_TRUE(services.exitRequest());
    EXPECT_TRUE(services.exitRequest()->quitCommand);
    rt::WindowServices other;
    other.hostCommand("unknown");
    EXPECT_FALSE(other.exitRequest());
}

}  // namespace

namespace {

TEST(Series, RunsOnePieceAtATimeTheLatestFirst) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> runningNow{0}, mostAtOnce{0};
    std::vector<char> order;
    const auto piece = [&](char name, bool hold) {
        // name and hold are copied because the parameters of piece end with its call. The rest is
        // held by reference, so the test must wait for all work before it returns.
        return [&, name, hold]() -> rt::Completion {
            mostAtOnce = std::max(mostAtOnce.load(), ++runningNow);
            if (hold) released.wait();
            --runningNow;
            return [&order, name] { order.push_back(name); };
        };
    };
    rt::runInSeries(piece('a', true));
    // Without the pause a might still be waiting when c is asked for, and c, being the latest,
    // would run first.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a is under way
    rt::runInSeries(piece('b', false));
    rt::runInSeries(piece('c', false));
    EXPECT_TRUE(rt::backgroundWorkPending());
    release.set_value();
    rt::waitForBackgroundWork();
    rt::deliverFinishedWork();
    // a was already running and is not interrupted. Of the two that waited, c was asked for last
    // and goes before b.
    EXPECT_EQ(order, (std::vector<char>{'a', 'c', 'b'}));
    EXPECT_EQ(mostAtOnce, 1);
}

// Thumbnails and pages painted ahead wait for every page asked for, even one asked for later.
TEST(Series, WorkThatMayWaitRunsWhenNothingElseWaitsInTheOrderAskedFor) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<char> order;
    const auto piece = [&](char name) {
        return [&, name]() -> rt::Completion {
            if (name == 'a') released.wait();
            return [&order, name] { order.push_back(name); };
        };
    };
    rt::runInSeries(piece('a'));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // a is under way
    rt::runInSeriesWhenFree(piece('w'));
    rt::runInSeriesWhenFree(piece('x'));
    // Asked for after w and x, yet it runs before them as soon as a ends. w and x then keep the
    // order of asking, unlike work given to runInSeries.
    rt::runInSeries(piece('b'));
    release.set_value();
    rt::waitForBackgroundWork();
    rt::deliverFinishedWork();
    EXPECT_EQ(order, (std::vector<char>{'a', 'b', 'w', 'x'}));
}

}  // namespace
