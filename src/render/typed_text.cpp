#include "render/typed_text.h"

#include <SDL.h>

#include <cstdlib>

namespace render {

void readNoTypedText() {
#if defined(SDL_VIDEO_DRIVER_X11)
    setenv("XCOMPOSEFILE", "/dev/null", 1);
#endif
}

}  // namespace render
