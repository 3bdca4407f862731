// The page holder: a clip whose origin is the middle of the page it shows, so that the page
// grows and shrinks about its middle, and the point that the viewer places is that middle.
#pragma once

#include <memory>

#include "runtime/clip.h"
#include "runtime/loader.h"

namespace viewer {

class PageHolder : public rt::Clip {
public:
    PageHolder();

    // The loader of the page file shown, its box an A4 page centred on the origin.
    std::shared_ptr<rt::Loader> imageLoader;

    static constexpr double kPageHeight = 146;
    static constexpr double kPageWidth = kPageHeight * 595 / 842;
};

}  // namespace viewer
