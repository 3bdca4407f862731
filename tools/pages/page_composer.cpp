#include "page_composer.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "drawing.h"
#include "page_sheet.h"
#include "typesetting.h"

namespace pages {

namespace {

constexpr std::uint32_t kPaper = 0xfffdf7;
constexpr std::uint32_t kRule = 0x8fb58f;
constexpr std::uint32_t kHeadingBand = 0xe7f1e3;
constexpr std::uint32_t kNoteGround = 0xfdf4e3;
constexpr std::uint32_t kNoteEdge = 0xd8a94f;
constexpr std::uint32_t kFigureEdge = 0xb9c4b9;

constexpr double kParagraphGap = 5;
constexpr double kBlockGap = 12;
constexpr double kHangingIndent = 16;

void runningHead(cairo_t* cr) {
    const double width = kPageWidth - 2 * PageComposer::kMargin;
    const auto subject = setText("الجغرافيا - الصف الأول الثانوى", styleOf(Role::RunningHead), width / 2);
    const auto lesson = setText("الوحدة الثالثة - الدرس الثانى", styleOf(Role::RunningHead), width / 2,
                                text::Align::Start);
    paintAt(cr, subject, PageComposer::kMargin + width / 2, 26);
    paintAt(cr, lesson, PageComposer::kMargin, 26);
    strokeLine(cr, PageComposer::kMargin, 46.5, kPageWidth - PageComposer::kMargin, 46.5, kRule, 0.8);
}

// The number in a green tab at the page's outer corner of the foot: a book that opens
// from the right has its odd pages on the left.
void foot(cairo_t* cr, int number) {
    const double y = 806;
    strokeLine(cr, PageComposer::kMargin, y - 10.5, kPageWidth - PageComposer::kMargin, y - 10.5, kRule, 0.8);
    const bool left = number % 2 == 1;
    const rt::Rect tab{left ? PageComposer::kMargin : kPageWidth - PageComposer::kMargin - 44, y - 4, 44, 24};
    setColour(cr, ink::kHeading);
    roundedRect(cr, tab, 6);
    cairo_fill(cr);
    const auto digits = setText(std::to_string(number), styleOf(Role::PageNumber), tab.w, text::Align::Centre, false);
    paintAt(cr, digits, tab.x, tab.y + (tab.h - heightOf(digits)) / 2 + 1);
}

}  // namespace

PageComposer::PageComposer(cairo_t* cr, int number) : cr_(cr) {
    fillRect(cr_, {0, 0, kPageWidth, kPageHeight}, kPaper);
    runningHead(cr_);
    foot(cr_, number);
}

double PageComposer::columnWidth() const { return kPageWidth - 2 * kMargin; }

double PageComposer::body(std::string_view words, double right, double width) {
    const auto layout = setText(words, styleOf(Role::Body), width);
    paintAt(cr_, layout, right - width, y_);
    return heightOf(layout);
}

void PageComposer::title(std::string_view lessonLine, std::string_view words) {
    const auto line = setText(lessonLine, styleOf(Role::Subheading, ink::kRunningHead), columnWidth(), text::Align::Centre);
    paintAt(cr_, line, kMargin, y_);
    y_ += heightOf(line) + 2;
    const auto big = setText(words, styleOf(Role::Title), columnWidth(), text::Align::Centre);
    paintAt(cr_, big, kMargin, y_);
    y_ += heightOf(big) + 4;
    const double middle = kPageWidth / 2;
    strokeLine(cr_, middle - 90, y_, middle + 90, y_, ink::kHeading, 1.2);
    y_ += kBlockGap + 4;
}

void PageComposer::heading(std::string_view words) {
    const double pad = 5;
    const auto layout = setText(words, styleOf(Role::Heading), columnWidth() - 2 * pad - 8);
    const double h = heightOf(layout) + 2 * pad;
    fillRect(cr_, {kMargin, y_, columnWidth(), h}, kHeadingBand);
    fillRect(cr_, {kMargin + columnWidth() - 5, y_, 5, h}, ink::kHeading);
    paintAt(cr_, layout, kMargin + pad, y_ + pad);
    y_ += h + kBlockGap - 2;
}

void PageComposer::subheading(std::string_view words) {
    const double mark = 6;
    const auto layout = setText(words, styleOf(Role::Subheading), columnWidth() - mark - 6);
    const double right = kMargin + columnWidth();
    // A small diamond at the right, level with the middle of the first line.
    const double cy = y_ + styleOf(Role::Subheading).size * 0.95;
    setColour(cr_, ink::kSubheading);
    cairo_move_to(cr_, right - mark / 2, cy - mark / 2);
    cairo_line_to(cr_, right, cy);
    cairo_line_to(cr_, right - mark / 2, cy + mark / 2);
    cairo_line_to(cr_, right - mark, cy);
    cairo_close_path(cr_);
    cairo_fill(cr_);
    paintAt(cr_, layout, kMargin, y_);
    y_ += heightOf(layout) + 3;
}

void PageComposer::paragraph(std::string_view words) {
    y_ += body(words, kMargin + columnWidth(), columnWidth()) + kParagraphGap;
}

void PageComposer::bullets(const std::vector<std::string>& items) {
    const double right = kMargin + columnWidth();
    const double size = styleOf(Role::Body).size;
    for (const std::string& item : items) {
        setColour(cr_, ink::kHeading);
        cairo_arc(cr_, right - 4, y_ + size * 1.05, 2.4, 0, 2 * std::numbers::pi);
        cairo_fill(cr_);
        y_ += body(item, right - kHangingIndent, columnWidth() - kHangingIndent) + 2;
    }
    y_ += kParagraphGap;
}

void PageComposer::numbered(const std::vector<std::string>& items, int first) {
    const double right = kMargin + columnWidth();
    const double size = styleOf(Role::Body).size;
    const double ring = 8.5;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double cx = right - ring, cy = y_ + size * 1.0;
        setColour(cr_, ink::kQuestion);
        cairo_arc(cr_, cx, cy, ring, 0, 2 * std::numbers::pi);
        cairo_fill(cr_);
        const auto digits = setText(std::to_string(first + static_cast<int>(i)), styleOf(Role::ItemNumber), 2 * ring,
                                    text::Align::Centre, false);
        paintAt(cr_, digits, cx - ring, cy - heightOf(digits) / 2 + 0.5);
        y_ += body(items[i], right - 2 * ring - 7, columnWidth() - 2 * ring - 7) + 6;
    }
    y_ += kParagraphGap;
}

void PageComposer::note(std::string_view title, std::string_view words) {
    const double pad = 10;
    const double inner = columnWidth() - 2 * pad;
    const auto head = setText(title, styleOf(Role::NoteTitle), inner);
    const auto content = setText(words, styleOf(Role::Note), inner);
    const double h = pad + heightOf(head) + 3 + heightOf(content) + pad;
    const rt::Rect box{kMargin, y_, columnWidth(), h};
    setColour(cr_, kNoteGround);
    roundedRect(cr_, box, 7);
    cairo_fill_preserve(cr_);
    setColour(cr_, kNoteEdge);
    cairo_set_line_width(cr_, 1);
    cairo_set_dash(cr_, (const double[]){4, 2.5}, 2, 0);
    cairo_stroke(cr_);
    cairo_set_dash(cr_, nullptr, 0, 0);
    paintAt(cr_, head, kMargin + pad, y_ + pad);
    paintAt(cr_, content, kMargin + pad, y_ + pad + heightOf(head) + 3);
    y_ += h + kBlockGap;
}

double PageComposer::caption(std::string_view words, const rt::Rect& under) {
    const auto layout = setText(words, styleOf(Role::Caption), under.w, text::Align::Centre);
    paintAt(cr_, layout, under.x, under.y + under.h + 5);
    return 5 + heightOf(layout);
}

double PageComposer::framedFigure(const rt::Rect& area, const Figure& draw, std::string_view words) {
    setColour(cr_, kFigureEdge);
    cairo_set_line_width(cr_, 0.8);
    roundedRect(cr_, area, 5);
    cairo_stroke(cr_);
    cairo_save(cr_);
    draw(cr_, {area.x + 6, area.y + 6, area.w - 12, area.h - 12});
    cairo_restore(cr_);
    return area.h + caption(words, area);
}

void PageComposer::figure(double height, const Figure& draw, std::string_view words) {
    y_ += framedFigure({kMargin, y_, columnWidth(), height}, draw, words) + kBlockGap;
}

void PageComposer::figureBeside(double width, double height, const Figure& draw, std::string_view words,
                                const std::vector<std::string>& paragraphs) {
    const double figureBottom = y_ + framedFigure({kMargin, y_, width, height}, draw, words);
    const double gutter = 14;
    const double textWidth = columnWidth() - width - gutter;
    for (const std::string& words : paragraphs) y_ += body(words, kMargin + columnWidth(), textWidth) + kParagraphGap;
    y_ = std::max(y_, figureBottom) + kBlockGap;
}

}  // namespace pages
