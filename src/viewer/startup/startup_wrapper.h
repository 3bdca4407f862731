// The viewer module's outermost clip, two frames. Frame 1 has its preloader make the text
// engine's shared library available, with the digest the build wrote, and shows a loading
// animation meanwhile; frame 2 creates the viewer screen by its class name and shows it.
// The viewer screen lives in an object of its own that depends on that library and is
// opened only once the library is verified and loaded, so none of its code runs before.
// When no copy of the library can be had, frame 1 shows a notice in Arabic in place of
// the viewer.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "preload/preloader.h"
#include "runtime/clip.h"

namespace viewer {

// Where the wrapper gets what it starts: the layout library and the viewer screen's class.
struct StartupSettings {
    preload::LibraryEntry library;
    preload::ContentClass screen;
};

class StartupWrapper : public rt::Clip {
public:
    // The wrapper with the shipped settings.
    StartupWrapper();
    // The same wrapper with other settings, for tests that serve the library from
    // elsewhere.
    explicit StartupWrapper(StartupSettings settings);

    std::shared_ptr<preload::Preloader> preloader;

private:
    void frame1();
    void frame2();
    void showNotice();

    std::optional<StartupSettings> given_;
};

// The shipped settings for a viewer module in `viewerFolder`: the remote location that
// remote_location.h gives, if any, then the library's file in that folder.
StartupSettings shippedSettings(const std::filesystem::path& viewerFolder);

}  // namespace viewer
