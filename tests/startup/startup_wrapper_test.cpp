// The viewer's start-up in a process that does not hold the text engine's library: the
// wrapper loads a verified copy once, from memory, and brings in the viewer screen; when
// no location has a matching copy it shows the notice's artwork and loads nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "loopback_server.h"
#include "preload/memory_library.h"
#include "runtime/background.h"
#include "runtime/module.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "runtime/trace.h"
#include "startup_fixture.h"
#include "viewer/startup/startup_wrapper.h"

namespace {

using namespace startup_test;
using preload::LibraryLocation;

// The files that the process maps copies of the library from, each as its device, inode
// and name, as /proc/self/maps gives them.
std::vector<std::string> mappedCopies() {
    std::ifstream maps("/proc/self/maps");
    std::vector<std::string> copies;
    for (std::string line; std::getline(maps, line);) {
        if (line.find("libtext.so") == std::string::npos) continue;
        std::istringstream fields(line);
        std::string range, perms, offset, device, inode;
        fields >> range >> perms >> offset >> device >> inode;
        copies.push_back(device + " " + inode + " " + line.substr(line.find('/')));
    }
    std::sort(copies.begin(), copies.end());
    copies.erase(std::unique(copies.begin(), copies.end()), copies.end());
    return copies;
}

struct Started {
    std::vector<std::shared_ptr<viewer::StartupWrapper>> wrappers;
    std::vector<std::string> trace;
};

// Shows wrappers with the given locations, each on a stage of its own, and lets their
// start-ups run side by side.
Started start(const std::string& remote, const std::filesystem::path& local, int instances = 1) {
    auto settings = viewer::shippedSettings(DIST_DIR);
    settings.library.locations = {LibraryLocation::remote(remote, remote + ".policy"), LibraryLocation::local(local)};
    const std::size_t traced = rt::traceLog().size();
    Started started;
    std::vector<std::unique_ptr<rt::Stage>> stages;
    for (int i = 0; i < instances; ++i) {
        started.wrappers.push_back(std::make_shared<viewer::StartupWrapper>(settings));
        stages.push_back(std::make_unique<rt::Stage>(800, 600));
        stages.back()->setRoot(started.wrappers.back());
        EXPECT_EQ(started.wrappers.back()->currentFrame(), 1);
        EXPECT_FALSE(started.wrappers.back()->isPlaying());
        EXPECT_EQ(started.wrappers.back()->preloader->children().at(0)->className(), "LoadingAnimation");
    }
    rt::waitForBackgroundWork();
    for (const auto& stage : stages) stage->tick();
    rt::settleBackgroundWork();  // the viewer's screen, once made, shows with the next delivery
    // This process has no drawing layer to decode the viewer's pages with.
    for (auto line = rt::traceLog().begin() + static_cast<long>(traced); line != rt::traceLog().end(); ++line)
        if (!line->starts_with("Load failed: bu3l2/")) started.trace.push_back(*line);
    return started;
}

bool showsViewer(const viewer::StartupWrapper& wrapper) {
    const auto& content = wrapper.preloader->content();
    return wrapper.currentFrame() == 2 && content && content->className() == "ViewerScreen" &&
           wrapper.preloader->children().size() == 1 && wrapper.preloader->children()[0] == content;
}

// A remote location that takes the request and never answers holds up no one: the loading
// animation turns meanwhile, and once the fetch has timed out the local copy is tried.
TEST(StartupWrapper, ASilentRemoteLocationTimesOutWhileTheAnimationTurns) {
    rt::setProgramFolder(DIST_DIR);
    LoopbackServer server({{"/silent", {200, {}, {}, false, true}}});
    ScratchFolder folder;
    const auto tampered = folder.write("libtext.so", tamperedCopy());
    auto settings = viewer::shippedSettings(DIST_DIR);
    settings.library.locations = {LibraryLocation::remote(server.url("/silent"), server.url("/policy")),
                                  LibraryLocation::local(tampered)};
    const auto wrapper = std::make_shared<viewer::StartupWrapper>(settings);
    rt::Stage stage(800, 600);
    const std::size_t traced = rt::traceLog().size();
    stage.setRoot(wrapper);
    const auto& animation = static_cast<const rt::Clip&>(*wrapper->preloader->children().at(0));
    for (int i = 0; i < 12; ++i) stage.tick();
    EXPECT_EQ(animation.currentFrame(), 13);
    EXPECT_TRUE(rt::backgroundWorkPending()) << "the frames went on while the fetch waits";
    rt::waitForBackgroundWork();
    stage.tick();
    EXPECT_EQ(wrapper->currentFrame(), 1);
    EXPECT_TRUE(wrapper->preloader->children().empty()) << "the notice shows in place of the animation";
    ASSERT_EQ(rt::traceLog().size(), traced + 1);
    const std::string& line = rt::traceLog().back();
    EXPECT_NE(line.find(server.url("/silent") + ": "), std::string::npos) << line;
    EXPECT_NE(line.find("timed out"), std::string::npos) << line;
    EXPECT_NE(line.find(tampered.string() + ": does not match the digest"), std::string::npos) << line;
}

// One process, in the order a lesson meets them: the library is loaded by the first
// start-up that finds a matching copy and kept for every later one.
TEST(StartupWrapper, LoadsOneVerifiedCopyFromMemoryAndNothingThatFailsTheDigest) {
    rt::setProgramFolder(DIST_DIR);
    ASSERT_TRUE(mappedCopies().empty()) << "this test needs a process without the text engine";
    LoopbackServer server({{"/right", {200, {}, rightCopy()}}, {"/wrong", {200, {}, wrongCopy()}}});
    ScratchFolder folder;
    const auto tampered = folder.write("libtext.so", tamperedCopy());

    // Both locations bad: the notice, drawn as artwork, and one trace line naming both.
    const Started failed = start(server.url("/wrong"), tampered);
    const auto& wrapper = *failed.wrappers.at(0);
    EXPECT_EQ(wrapper.currentFrame(), 1);
    EXPECT_TRUE(wrapper.preloader->children().empty()) << "the animation is gone";
    EXPECT_FALSE(wrapper.preloader->content());
    ASSERT_EQ(failed.trace.size(), 1u);
    EXPECT_NE(failed.trace[0].find(server.url("/wrong") + ": does not match the digest"), std::string::npos);
    EXPECT_NE(failed.trace[0].find(tampered.string() + ": does not match the digest"), std::string::npos);
    const auto& shown = wrapper.children();
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_EQ(shown[2]->type(), rt::NodeType::Shape);
    EXPECT_EQ(static_cast<const rt::Shape&>(*shown[2]).source(), "art/viewer_unavailable_text.drawing");
    EXPECT_TRUE(std::filesystem::is_regular_file(distFile("assets/art/viewer_unavailable_text.drawing")));
    EXPECT_TRUE(mappedCopies().empty()) << "no copy that failed the digest is loaded";
    EXPECT_FALSE(preload::loadedLibraryFile("libtext.so"));

    // The right remote copy, for two start-ups at once: loaded once, from a memory file,
    // never from a file on disk.
    const Started fetched = start(server.url("/right"), tampered, 2);
    EXPECT_TRUE(showsViewer(*fetched.wrappers.at(0)));
    EXPECT_TRUE(showsViewer(*fetched.wrappers.at(1)));
    EXPECT_NE(fetched.wrappers[0]->preloader->content(), fetched.wrappers[1]->preloader->content());
    EXPECT_TRUE(fetched.trace.empty()) << fetched.trace.at(0);
    const auto copies = mappedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(copies[0].ends_with(" /memfd:libtext.so (deleted)")) << copies[0];
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1) << "nothing written";

    // A later start-up keeps the loaded copy, whatever its locations hold.
    const Started again = start(LoopbackServer::closedPortUrl(), tampered);
    EXPECT_TRUE(showsViewer(*again.wrappers.at(0)));
    EXPECT_TRUE(again.trace.empty()) << again.trace.at(0);
    EXPECT_EQ(mappedCopies(), copies) << "still one copy";
}

}  // namespace
