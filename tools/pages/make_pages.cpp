// Draws the lesson's seven textbook pages as SVG files 1.svg to 7.svg, with the program's
// own text engine and fonts; every glyph is written as an outline. The map artwork comes
// from the SVG documents of ART_FOLDER.
// usage: make_pages PROGRAM_FOLDER ART_FOLDER OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <string>

#include "book_pages.h"
#include "figures.h"
#include "page_sheet.h"
#include "problems.h"
#include "runtime/module.h"
#include "typesetting.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER ART_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    rt::setProgramFolder(argv[1]);
    pages::setArtFolder(argv[2]);
    pages::registerBookFonts();
    const std::filesystem::path folder = argv[3];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int file = 0;
    for (const pages::BookPage& book : pages::bookPages()) {
        const auto path = folder / (std::to_string(++file) + ".svg");
        pages::PageSheet sheet(path);
        pages::PageComposer page(sheet.cr(), book.number);
        book.compose(page);
        if (!page.fits())
            pages::complain("page " + std::to_string(book.number) + " runs " + std::to_string(-page.remaining()) +
                            " units past its foot");
        if (!sheet.finish()) pages::complain(path.string() + " cannot be written");
    }
    return pages::anyComplaints() ? 1 : 0;
}
