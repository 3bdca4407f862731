// Draws the lesson's seven textbook pages as SVG files 1.svg to 7.svg, with the program's
// own text engine and fonts; every glyph is written as an outline.
// usage: make_pages PROGRAM_FOLDER OUTPUT_FOLDER
#include <cstdio>
#include <filesystem>
#include <string>

#include "book_pages.h"
#include "page_sheet.h"
#include "runtime/module.h"
#include "typesetting.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    rt::setProgramFolder(argv[1]);
    pages::registerBookFonts();
    const std::filesystem::path folder = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int file = 0;
    bool ok = true;
    for (const pages::BookPage& book : pages::bookPages()) {
        const auto path = folder / (std::to_string(++file) + ".svg");
        pages::PageSheet sheet(path);
        pages::PageComposer page(sheet.cr(), book.number);
        book.compose(page);
        if (!page.fits()) {
            std::fprintf(stderr, "%s: page %d runs %.0f units past its foot\n", argv[0], book.number, -page.remaining());
            ok = false;
        }
        if (!sheet.finish()) {
            std::fprintf(stderr, "%s: %s cannot be written\n", argv[0], path.c_str());
            ok = false;
        }
    }
    if (pages::missingCharacters() > 0) {
        std::fprintf(stderr, "%s: %d characters have no glyph in the book's fonts\n", argv[0], pages::missingCharacters());
        ok = false;
    }
    return ok ? 0 : 1;
}
