#include "app/viewer_movie.h"

#include "runtime/module.h"

namespace app {

std::optional<Movie> viewerMovie(std::string& error) {
    const rt::ModuleEntry entry = rt::openModule(rt::moduleFile(rt::programFolder(), "book_u3_l2"), error);
    rt::DisplayObject::Ptr movie(entry ? entry() : nullptr);
    if (!movie || movie->type() != rt::NodeType::Clip) {
        if (entry) error = "the viewer module made no clip";
        return std::nullopt;
    }
    auto root = std::static_pointer_cast<rt::Clip>(movie);
    return Movie{.title = "الكتاب المدرسى", .command = kViewerCommand, .width = 800, .height = 600,
                 .makeRoot = [root] { return root; }, .backdrop = "art/viewer_backdrop.drawing"};
}

}  // namespace app
