// The textbook viewer's screen, 800 × 600: the page holder with the current page, its title
// above it, the thumbnail strip down the right-hand side, next and previous beside the page,
// the zoom tools down the left-hand side and the publisher under the page. The screen draws
// no ground of its own: where it draws nothing, whatever lies below shows through.
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "runtime/button.h"
#include "runtime/clip.h"
#include "runtime/list_component.h"
#include "text/text_block.h"
#include "viewer/page_holder.h"
#include "viewer/page_list.h"
#include "viewer/thumbnail_strip.h"

namespace viewer {

class ViewerScreen : public rt::Clip {
public:
    ViewerScreen();

    std::shared_ptr<PageHolder> imageHolder;
    std::shared_ptr<ThumbnailStrip> imageTiles;
    std::shared_ptr<text::TextBlock> title_txt;
    std::shared_ptr<rt::Button> next_btn;
    std::shared_ptr<rt::Button> prev_btn;
    std::shared_ptr<rt::Button> zoomin;
    std::shared_ptr<rt::Button> zoomout2;
    std::shared_ptr<rt::Button> normals;
    std::shared_ptr<rt::Button> norm;
    std::shared_ptr<rt::Button> mn;

    bool transitionOn = false;
    std::string transitionType;
    std::string hardcodedXML;
    pugi::xml_document imageList;
    int currentImageID = 0;
    std::vector<PageItem> imageDP;

    void frame1();
    void parsePageList(const pugi::xml_document& list);

    void onTileClick(const rt::ListItem& item);
    void showNextPage();
    void showPreviousPage();
    void startPageTransition();

    void zoomInStep();
    void zoomOutStep();
    void resetPageView();
    void beginPagePan();
    void endPagePan();

    static constexpr double kStageWidth = 800;
    static constexpr double kStageHeight = 600;

private:
    void placeInstances();
    void declareTexts();
    void showCurrentItem();
    void loadPage(int id, const std::string& source);
    void clampPagePosition();
};

}  // namespace viewer
