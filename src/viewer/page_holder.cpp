/*
 * Sets up a one-frame clip holding the page's loader.
 */
#include "viewer/page_holder.h"

namespace viewer {

PageHolder::PageHolder() : rt::Clip("PageHolder", 1) {
    place(imageLoader, "imageLoader", {1, 1}, [] {
        auto loader = std::make_shared<rt::Loader>();
        // The box runs from -73 to 73 vertically, which centres it.
        loader->setBox({-kPageWidth / 2, -kPageHeight / 2, kPageWidth, kPageHeight});
        loader->setPicturesShadowed(true);
        return loader;
    });
}

}  // namespace viewer
