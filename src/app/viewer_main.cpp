// The textbook viewer on its own, in a window of its own size.
#include <cstdio>

#include "app/options.h"
#include "app/process_start.h"
#include "app/program.h"
#include "app/viewer_movie.h"
#include "viewer/startup/remote_location.h"

int main(int argc, char** argv) {
    app::ProcessStart start(argc, argv);
    argc = start.argc();
    argv = start.argv();
    const app::About about{
        .command = app::kViewerCommand,
        .summary = "The textbook viewer of the geography lesson on the climatic regions of Egypt: the seven "
                   "pages of the lesson in the textbook (pages 85 to 91), with page turning, zoom and dragging.",
        .environment = {{viewer::kRemoteLocationSetting,
                         "where the text layout library is fetched from before the copy beside the program is "
                         "read: an http:// or https:// address, or off to fetch nothing (only a copy that matches "
                         "the digest built into the viewer is loaded)"}}};
    if (const auto status = app::answerCommandLine(argc, argv, about)) return *status;
    std::string error;
    const auto movie = app::viewerMovie(error);
    if (!movie) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    return app::runProgram(argc, argv, *movie);
}
