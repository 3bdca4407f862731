#include "viewer/startup/startup_wrapper.h"

#include "runtime/module.h"
#include "runtime/shape.h"
#include "runtime/text_maker.h"
#include "viewer/startup/layout_library.h"
#include "viewer/startup/loading_animation.h"
#include "viewer/startup/remote_location.h"
#include "viewer/startup/unavailable_notice.h"

namespace viewer {

namespace {

constexpr const char* kScreenObject = "book_u3_l2_screen";
constexpr const char* kScreenClass = "ViewerScreen";

// The folder of the file that holds this code: the viewer module's own folder.
std::filesystem::path viewerFolder() { return rt::codeFolder(reinterpret_cast<const void*>(&viewerFolder)); }

}  // namespace

StartupSettings shippedSettings(const std::filesystem::path& folder) {
    const std::string fileName(layoutLibraryFileName());
    preload::LibraryEntry library{fileName, std::string(layoutLibraryDigest()), {}};
    if (remoteLocation()) library.locations.push_back(*remoteLocation());
    library.locations.push_back(preload::LibraryLocation::local(folder / fileName));
    return {std::move(library), {rt::moduleFile(folder, kScreenObject), kScreenClass}};
}

StartupWrapper::StartupWrapper() : rt::Clip("StartupWrapper", 2) {
    addFrameAction(1, [this] { frame1(); });
    addFrameAction(2, [this] { frame2(); });
}

// Delegating registers the frame actions; given_ is filled only after that, and frame 1 reads it.
StartupWrapper::StartupWrapper(StartupSettings settings) : StartupWrapper() { given_ = std::move(settings); }

void StartupWrapper::frame1() {
    stop();
    const StartupSettings settings = given_ ? *given_ : shippedSettings(viewerFolder());
    preloader = std::make_shared<preload::Preloader>(*this);
    preloader->setLibrary(settings.library);
    // Set before start(), so that a failure reported from within it already reaches the notice.
    preloader->setFailureListener([this] { showNotice(); });
    addChild(preloader);
    preloader->start(makeLoadingAnimation, settings.screen);
}

void StartupWrapper::frame2() {
    stop();
    // Needs the preloader that frame 1 made.
    preloader->loadContent();
}

void StartupWrapper::showNotice() {
    const rt::TextRequest notice = unavailableNotice();
    // The plate is added first so that the words lie in front of it.
    addChild(std::make_shared<rt::Shape>(std::string(kNoticePlateArt), kNoticePlate));
    auto words = rt::makeText(notice);
    // No maker has produced the words, so their artwork fills the same box.
    if (!words) words = std::make_shared<rt::Shape>(std::string(kNoticeTextArt), notice.box);
    words->setName("notice");
    addChild(std::move(words));
}

}  // namespace viewer
