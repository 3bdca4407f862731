// The viewer's built-in page list and the page items made from it.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "runtime/list_component.h"

namespace viewer {

// One page: its title, the path of its page file below the viewer's folder, and its
// place in the list.
struct PageItem {
    std::string label;
    std::string source;
    int imgID = 0;
};

// The list as XML: a root `photos` with one `image` per page, in showing order, the title
// in its attribute and the page file's name, in the page folder, as its text.
extern const char* const kPageListXml;
// The folder of the page files, below the viewer's folder, with its closing slash.
inline constexpr const char* kPageFolder = "bu3l2/";

// The page items of a parsed list: one for each child element of its root, in document
// order, each numbered by its place among them.
std::vector<PageItem> pageItems(const pugi::xml_document& list);

// The items as the thumbnail strip takes them.
std::vector<rt::ListItem> tileItems(const std::vector<PageItem>& pages);

}  // namespace viewer
