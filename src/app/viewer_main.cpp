// The textbook viewer on its own, in a window of its own size: the same module file that
// the lesson loads, with its start-up wrapper as the outermost clip.
#include <cstdio>

#include "app/options.h"
#include "app/program.h"
#include "runtime/module.h"
#include "viewer/startup/remote_location.h"

int main(int argc, char** argv) {
    const app::About about{
        .command = "egypt-climate-textbook",
        .summary = "The textbook viewer of the geography lesson on the climatic regions of Egypt: the seven "
                   "pages of the lesson in the textbook (pages 85 to 91), with page turning, zoom and dragging.",
        .environment = {{viewer::kRemoteLocationSetting,
                         "where the text layout library is fetched from before the copy beside the program is "
                         "read: an http:// or https:// address, or off to fetch nothing (only a copy that matches "
                         "the digest built into the viewer is loaded)"}}};
    if (const auto status = app::answerCommandLine(argc, argv, about)) return *status;
    std::string error;
    const rt::ModuleEntry entry = rt::openModule(rt::moduleFile(rt::programFolder(), "book_u3_l2"), error);
    rt::DisplayObject::Ptr movie(entry ? entry() : nullptr);
    if (!movie || movie->type() != rt::NodeType::Clip) {
        std::fprintf(stderr, "%s: %s\n", argv[0], entry ? "the viewer module made no clip" : error.c_str());
        return 1;
    }
    auto root = std::static_pointer_cast<rt::Clip>(movie);
    return app::runProgram(argc, argv, {.title = "الكتاب المدرسى", .command = about.command, .width = 800, .height = 600,
                                        .makeRoot = [root] { return root; }, .backdrop = "art/viewer_backdrop.drawing"});
}
