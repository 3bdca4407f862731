#include "app/program.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "app/driver.h"
#include "app/echo.h"
#include "app/library_messages.h"
#include "app/options.h"
#include "app/run_modes.h"
#include "render/prebuilt_raster.h"
#include "render/typed_text.h"
#include "runtime/frame_clock.h"
#include "runtime/module.h"
#include "runtime/random.h"
#include "runtime/window_services.h"

namespace app {

namespace {

// Opens the file of driver commands into `file`; on failure says why, in a few words. A
// FIFO serves as well as a file (a shell's process substitution gives one).
std::string unreadableDriveFile(const std::string& name, std::ifstream& file) {
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? "there is no such file" : std::strerror(errno);
    if (S_ISDIR(status.st_mode)) return "it is a folder";
    errno = 0;
    file.open(name);
    if (file) return {};
    // The stream keeps no reason, but the system call under it left one.
    if (errno == EACCES) return "permission to read it is denied";
    return errno ? std::strerror(errno) : "it cannot be opened";
}

}  // namespace

std::istream* driverScript(const Options& options, std::ifstream& file) {
    if (*options.driveFile == "-") return &std::cin;
    const std::string problem = unreadableDriveFile(*options.driveFile, file);
    if (problem.empty()) return &file;
    std::fprintf(stderr, "error: cannot read driver commands from %s: %s\n", echoed(*options.driveFile).c_str(),
                 problem.c_str());
    return nullptr;
}

int runDriver(std::istream& in, rt::Stage& stage, Controls& controls, render::Renderer& renderer,
              render::Window* window) {
    Driver driver(in, stage, controls, renderer, [&] {
        if (window) window->present(renderer, stage);
    });
    return driver.run();
}

render::WindowIdentity identityOf(const Movie& movie) {
    return {.title = movie.title,
            .instance = movie.command,
            .windowClass = "org.example.EgyptClimateLesson",
            .icon = render::prebuiltRasterFile(rt::programFolder() / "assets", "art/window_icon.drawing")};
}

int runProgram(int argc, char** argv, const Movie& movie) {
    quietWindowLibraries();
    std::string error;
    const auto options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 2;
    }
    render::readNoTypedText();
    auto& services = rt::WindowServices::instance();
    services.setSystemName(options->systemName.value_or(SDL_GetPlatform()));
    rt::seedRandom(options->seed);
    rt::setFrameRate(options->fps);
    return options->driveFile ? runForDriver(argv[0], *options, movie) : runForPerson(argv[0], *options, movie);
}

}  // namespace app
