// The standalone viewer's start in a process of its own, for `process_bench`: the viewer's
// own program in a window, which writes the monotonic clock's reading, in nanoseconds, on
// standard output as soon as a frame that the window shows has the first page drawn at its
// exact raster (the strip's thumbnails may still be on their way), and ends there. Where the layout library comes from is the viewer's own
// setting (LESSON_LAYOUT_LIBRARY_URL), which the caller chooses.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/program.h"
#include "app/viewer_movie.h"
#include "render/renderer.h"
#include "runtime/loader.h"
#include "runtime/picture.h"

namespace {

const rt::Loader* pageLoader(const rt::DisplayObject& object) {
    if (object.name() == "imageLoader") return dynamic_cast<const rt::Loader*>(&object);
    for (const auto& child : object.children())
        if (const rt::Loader* found = pageLoader(*child)) return found;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto movie = app::viewerMovie(error);
    if (!movie) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    const auto root = movie->makeRoot();
    movie->presented = [root](const render::Renderer& renderer) {
        const rt::Loader* loader = pageLoader(*root);
        if (!loader || !loader->loaded() || loader->children().empty()) return;
        const auto* page = dynamic_cast<const rt::Picture*>(loader->children().front().get());
        if (!page || renderer.pictures().pending(*page)) return;
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
        std::_Exit(0);
    };
    return app::runProgram(argc, argv, *movie);
}
