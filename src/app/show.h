// What a program shows: the renderer, the stage with the movie's root on it, and the
// controls that take a person's keys and touches to it, made in that order.
#pragma once

#include <memory>

#include "app/controls.h"
#include "app/program.h"
#include "render/renderer.h"
#include "runtime/stage.h"

namespace app {

struct Show {
    explicit Show(const Movie& movie);
    render::Renderer renderer;
    rt::Stage stage;
    std::unique_ptr<Controls> controls;
};

}  // namespace app
