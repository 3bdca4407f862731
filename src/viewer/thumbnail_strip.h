// The thumbnail strip: the viewer's list component, a column of tiles down the right-hand
// side, each a small picture of its page over the page's title; the current page's tile
// stands in a green halo.
#pragma once

#include "runtime/list_component.h"

namespace viewer {

class ThumbnailStrip : public rt::ListComponent {
public:
    // The strip's settings: its viewport in the viewer screen, tile size and spacing.
    ThumbnailStrip();

    static constexpr rt::Rect kViewport{670, 14, 116, 572};
    static constexpr double kTileWidth = 104;
    static constexpr double kTileHeight = 132;
    static constexpr double kGap = 8;

protected:
    Ptr makeTile(const rt::ListItem& item) override;
    void showSelected(rt::DisplayObject& tile, bool selected) override;
};

}  // namespace viewer
