#include "app/show.h"

#include "runtime/module.h"

namespace app {

Show::Show(const Movie& movie)
    : renderer(rt::programFolder() / "assets"), stage(movie.width, movie.height) {
    renderer.setBackdrop(movie.backdrop);
    stage.setRoot(movie.makeRoot());
    controls = std::make_unique<Controls>(stage, movie.muteButton);
}

}  // namespace app
