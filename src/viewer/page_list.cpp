#include "viewer/page_list.h"

namespace viewer {

// The titles are the printed book's page numbers as they stand: the second has no space,
// the third begins with one.
const char* const kPageListXml =
    "<photos>"
    "<image title=\"ص 85\">1.svg</image>"
    "<image title=\"ص86\">2.svg</image>"
    "<image title=\" ص 87\">3.svg</image>"
    "<image title=\"ص 88\">4.svg</image>"
    "<image title=\"ص 89\">5.svg</image>"
    "<image title=\"ص 90\">6.svg</image>"
    "<image title=\"ص 91\">7.svg</image>"
    "</photos>";

std::vector<rt::ListItem> tileItems(const std::vector<PageItem>& pages) {
    std::vector<rt::ListItem> items;
    for (const PageItem& page : pages) items.push_back({page.label, page.source, page.imgID});
    return items;
}

}  // namespace viewer
