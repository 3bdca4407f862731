// The viewer's reading of a page list: any document gives items numbered by their place,
// each naming a file in the page folder.
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "viewer/page_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pugi::xml_document list;
    list.load_buffer(data, size);
    const auto pages = viewer::pageItems(list);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        FUZZ_CHECK(pages[i].imgID == int(i));
        FUZZ_CHECK(pages[i].source.rfind(viewer::kPageFolder, 0) == 0);
    }
    FUZZ_CHECK(viewer::tileItems(pages).size() == pages.size());
    return 0;
}
