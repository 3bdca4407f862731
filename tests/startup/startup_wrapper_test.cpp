// The viewer's start-up in a process that does not hold the text engine's library: the
// wrapper loads a verified copy once, from memory, and brings in the viewer screen; when
// no location has a matching copy it shows the notice's artwork and loads nothing.
#include <gtest/gtest.h>

#include <fstream>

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

// The lines of /proc/self/maps that map a copy of the library.
std::vector<std::string> mappedCopies() {
    std::ifstream maps("/proc/self/maps");
    std::vector<std::string> copies;
    for (std::string line; std::getline(maps, line);)
        if (line.find("libtext.so") != std::string::npos) copies.push_back(line.substr(line.find('/')));
    std::sort(copies.begin(), copies.end());
    copies.erase(std::unique(copies.begin(), copies.end()), copies.end());
    return copies;
}

struct Started {
    std::shared_ptr<viewer::StartupWrapper> wrapper;
    std::vector<std::string> trace;
};

// Shows a wrapper with the given locations on a stage of its own and lets its start-up run.
Started start(const std::string& remote, const std::filesystem::path& local) {
    auto settings = viewer::shippedSettings(DIST_DIR);
    settings.library.locations = {LibraryLocation::remote(remote, remote + ".policy"), LibraryLocation::local(local)};
    auto wrapper = std::make_shared<viewer::StartupWrapper>(settings);
    const std::size_t traced = rt::traceLog().size();
    rt::Stage stage(800, 600);
    stage.setRoot(wrapper);
    EXPECT_EQ(wrapper->currentFrame(), 1);
    EXPECT_FALSE(wrapper->isPlaying());
    EXPECT_EQ(wrapper->preloader->children().at(0)->className(), "LoadingAnimation");
    rt::waitForBackgroundWork();
    stage.tick();
    return {wrapper, {rt::traceLog().begin() + static_cast<long>(traced), rt::traceLog().end()}};
}

bool showsViewer(const viewer::StartupWrapper& wrapper) {
    const auto& content = wrapper.preloader->content();
    return wrapper.currentFrame() == 2 && content && content->className() == "ViewerScreen" &&
           wrapper.preloader->children().size() == 1 && wrapper.preloader->children()[0] == content;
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
    EXPECT_EQ(failed.wrapper->currentFrame(), 1);
    EXPECT_TRUE(failed.wrapper->preloader->children().empty()) << "the animation is gone";
    EXPECT_FALSE(failed.wrapper->preloader->content());
    ASSERT_EQ(failed.trace.size(), 1u);
    EXPECT_NE(failed.trace[0].find(server.url("/wrong") + ": does not match the digest"), std::string::npos);
    EXPECT_NE(failed.trace[0].find(tampered.string() + ": does not match the digest"), std::string::npos);
    const auto& shown = failed.wrapper->children();
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_EQ(shown[2]->type(), rt::NodeType::Shape);
    EXPECT_EQ(static_cast<const rt::Shape&>(*shown[2]).source(), "art/viewer_unavailable_text.svg");
    EXPECT_TRUE(std::filesystem::is_regular_file(distFile("assets/art/viewer_unavailable_text.svg")));
    EXPECT_TRUE(mappedCopies().empty()) << "no copy that failed the digest is loaded";
    EXPECT_FALSE(preload::loadedLibraryFile("libtext.so"));

    // The right remote copy: loaded from a memory file, never from a file on disk.
    const Started fetched = start(server.url("/right"), tampered);
    EXPECT_TRUE(showsViewer(*fetched.wrapper));
    EXPECT_TRUE(fetched.trace.empty()) << fetched.trace.at(0);
    const auto copies = mappedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], "/memfd:libtext.so (deleted)");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1) << "nothing written";

    // A later start-up keeps the loaded copy, whatever its locations hold.
    const Started again = start(LoopbackServer::closedPortUrl(), tampered);
    EXPECT_TRUE(showsViewer(*again.wrapper));
    EXPECT_TRUE(again.trace.empty()) << again.trace.at(0);
    EXPECT_EQ(mappedCopies(), copies) << "still one copy";
}

}  // namespace
