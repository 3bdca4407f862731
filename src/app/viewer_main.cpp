// The textbook viewer on its own, in a window of its own size: the same module file that
// the lesson loads, with its start-up wrapper as the outermost clip.
#include <cstdio>

#include "app/program.h"
#include "runtime/module.h"

int main(int argc, char** argv) {
    std::string error;
    const rt::ModuleEntry entry = rt::openModule(rt::moduleFile(rt::programFolder(), "book_u3_l2"), error);
    rt::DisplayObject::Ptr movie(entry ? entry() : nullptr);
    if (!movie || movie->type() != rt::NodeType::Clip) {
        std::fprintf(stderr, "%s: %s\n", argv[0], entry ? "the viewer module made no clip" : error.c_str());
        return 1;
    }
    auto root = std::static_pointer_cast<rt::Clip>(movie);
    return app::runProgram(argc, argv, {"Textbook", 800, 600, [root] { return root; }, "art/viewer_backdrop.svg"});
}
