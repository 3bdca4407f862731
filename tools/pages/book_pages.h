// The seven printed pages of the lesson, pages 85 to 91 of the textbook, in the order of
// the lesson's summary: the climatic regions with their map, the expected effects of
// climate change, then the review questions.
#pragma once

#include <vector>

#include "page_composer.h"

namespace pages {

struct BookPage {
    int number;  // as printed in the book
    void (*compose)(PageComposer& page);
};

const std::vector<BookPage>& bookPages();

}  // namespace pages
