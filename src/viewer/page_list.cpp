#include "viewer/page_list.h"

namespace viewer {

// The titles are the printed book's page numbers as they stand: the second has no space,
// the third begins with one.
const char* const kPageListXml =
    "<photos>"
    "<image title=\"ص 85\">1.drawing</image>"
    "<image title=\"ص86\">2.drawing</image>"
    "<image title=\" ص 87\">3.drawing</image>"
    "<image title=\"ص 88\">4.drawing</image>"
    "<image title=\"ص 89\">5.drawing</image>"
    "<image title=\"ص 90\">6.drawing</image>"
    "<image title=\"ص 91\">7.drawing</image>"
    "</photos>";

std::vector<PageItem> pageItems(const pugi::xml_document& list) {
    std::vector<PageItem> pages;
    for (const pugi::xml_node image : list.document_element().children()) {
        if (image.type() != pugi::node_element) continue;
        pages.push_back({image.attribute("title").value(), std::string(kPageFolder) + image.child_value(), int(pages.size())});
    }
    return pages;
}

std::vector<rt::ListItem> tileItems(const std::vector<PageItem>& pages) {
    std::vector<rt::ListItem> items;
    for (const PageItem& page : pages) items.push_back({page.label, page.source, page.imgID});
    return items;
}

}  // namespace viewer
