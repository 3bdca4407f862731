#include "page_composer.h"

#include <algorithm>
#include <numbers>
#include <numeric>
#include <string>

#include "drawing.h"
#include "page_sheet.h"

namespace pages {

namespace {

constexpr std::uint32_t kPaper = 0xfffdf7;
constexpr std::uint32_t kRule = 0x8fb58f;
constexpr std::uint32_t kHeadingBand = 0xe7f1e3;
constexpr std::uint32_t kNoteGround = 0xfdf4e3;
constexpr std::uint32_t kNoteEdge = 0xd8a94f;
constexpr std::uint32_t kFigureEdge = 0xb9c4b9;
constexpr std::uint32_t kCardGround = 0xf3f7fb;
constexpr std::uint32_t kCardEdge = 0x9fbfd6;
constexpr std::uint32_t kCardHead = 0xdde9f3;
constexpr std::uint32_t kTableEdge = 0x7d9c7d;

constexpr double kMargin = 46;
constexpr double kColumnWidth = kPageWidth - 2 * kMargin;

constexpr double kParagraphGap = 5;
constexpr double kBlockGap = 12;
constexpr double kHangingIndent = 16;
constexpr double kGutter = 14;
constexpr double kFigureBesideCard = 140;  // the least height of a figure in a row of cards

void runningHead(cairo_t* cr) {
    const double width = kColumnWidth;
    const auto subject = setText("الجغرافيا - الصف الأول الثانوى", styleOf(Role::RunningHead), width / 2);
    const auto lesson = setText("الوحدة الثالثة - الدرس الثانى", styleOf(Role::RunningHead), width / 2,
                                text::Align::Start);
    paintAt(cr, subject, kMargin + width / 2, 26);
    paintAt(cr, lesson, kMargin, 26);
    strokeLine(cr, kMargin, 46.5, kPageWidth - kMargin, 46.5, kRule, 0.8);
}

// The number in a green tab at the page's outer corner of the foot: a book that opens
// from the right has its odd pages on the left.
void foot(cairo_t* cr, int number) {
    const double y = 806;
    strokeLine(cr, kMargin, y - 10.5, kPageWidth - kMargin, y - 10.5, kRule, 0.8);
    const bool left = number % 2 == 1;
    const rt::Rect tab{left ? kMargin : kPageWidth - kMargin - 44, y - 4, 44, 24};
    setColour(cr, ink::kHeading);
    roundedRect(cr, tab, 6);
    cairo_fill(cr);
    const auto digits = setText(arabicNumber(number), styleOf(Role::PageNumber), tab.w, text::Align::Centre, false);
    paintAt(cr, digits, tab.x, tab.y + (tab.h - heightOf(digits)) / 2 + 1);
}

void dot(cairo_t* cr, double x, double y, double r, std::uint32_t colour) {
    setColour(cr, colour);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
}

void outline(cairo_t* cr, const rt::Rect& r, double radius, std::uint32_t colour, double width) {
    setColour(cr, colour);
    cairo_set_line_width(cr, width);
    roundedRect(cr, r, radius);
    cairo_stroke(cr);
}

}  // namespace

PageComposer::PageComposer(cairo_t* cr, int number) : cr_(cr), left_(kMargin), width_(kColumnWidth) {
    fillRect(cr_, {0, 0, kPageWidth, kPageHeight}, kPaper);
    runningHead(cr_);
    foot(cr_, number);
}

double PageComposer::body(std::string_view words, double right, double width, Role role) {
    const auto layout = setText(words, styleOf(role), width);
    paintAt(cr_, layout, right - width, y_);
    return heightOf(layout);
}

void PageComposer::title(std::string_view lessonLine, std::string_view words) {
    const auto line = setText(lessonLine, styleOf(Role::Subheading, ink::kRunningHead), width_, text::Align::Centre);
    paintAt(cr_, line, left_, y_);
    y_ += heightOf(line) + 2;
    const auto big = setText(words, styleOf(Role::Title), width_, text::Align::Centre);
    paintAt(cr_, big, left_, y_);
    y_ += heightOf(big) + 4;
    const double middle = kPageWidth / 2;
    strokeLine(cr_, middle - 90, y_, middle + 90, y_, ink::kHeading, 1.2);
    y_ += kBlockGap + 4;
}

void PageComposer::heading(std::string_view words) {
    const double pad = 5;
    const auto layout = setText(words, styleOf(Role::Heading), width_ - 2 * pad - 8);
    const double h = heightOf(layout) + 2 * pad;
    fillRect(cr_, {left_, y_, width_, h}, kHeadingBand);
    fillRect(cr_, {right() - 5, y_, 5, h}, ink::kHeading);
    paintAt(cr_, layout, left_ + pad, y_ + pad);
    y_ += h + kBlockGap - 2;
}

void PageComposer::subheading(std::string_view words) {
    const double mark = 6;
    const auto layout = setText(words, styleOf(Role::Subheading), width_ - mark - 6);
    const double edge = right();
    // A small diamond at the right, level with the middle of the first line.
    const double cy = y_ + styleOf(Role::Subheading).size * 0.95;
    setColour(cr_, ink::kSubheading);
    cairo_move_to(cr_, edge - mark / 2, cy - mark / 2);
    cairo_line_to(cr_, edge, cy);
    cairo_line_to(cr_, edge - mark / 2, cy + mark / 2);
    cairo_line_to(cr_, edge - mark, cy);
    cairo_close_path(cr_);
    cairo_fill(cr_);
    paintAt(cr_, layout, left_, y_);
    y_ += heightOf(layout) + 3;
}

void PageComposer::paragraph(std::string_view words) { y_ += body(words, right(), width_) + kParagraphGap; }

double PageComposer::bulletList(const std::vector<std::string>& items, double right, double width, double top,
                                Role role) {
    const double keep = y_;
    y_ = top;
    const double size = styleOf(role).size;
    for (const std::string& item : items) {
        dot(cr_, right - 4, y_ + size * 1.05, 2.3, ink::kHeading);
        y_ += body(item, right - kHangingIndent, width - kHangingIndent, role) + 2;
    }
    const double end = y_;
    y_ = keep;
    return end;
}

void PageComposer::bullets(const std::vector<std::string>& items) {
    y_ = bulletList(items, right(), width_, y_, Role::Body) + kParagraphGap;
}

void PageComposer::numbered(const std::vector<std::string>& items, bool answerBrackets) {
    const double edge = right();
    const double size = styleOf(Role::Body).size;
    const double ring = 8.5;
    const double bracketRoom = answerBrackets ? 56 : 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double cx = edge - ring, cy = y_ + size * 1.0;
        dot(cr_, cx, cy, ring, ink::kQuestion);
        const auto digits =
            setText(arabicNumber(static_cast<double>(i + 1)), styleOf(Role::ItemNumber), 2 * ring, text::Align::Centre, false);
        paintAt(cr_, digits, cx - ring, cy - heightOf(digits) / 2 + 0.5);
        const double width = width_ - 2 * ring - 7 - bracketRoom;
        const auto layout = setText(items[i], styleOf(Role::Body), width);
        paintAt(cr_, layout, edge - 2 * ring - 7 - width, y_);
        if (answerBrackets) {
            const auto brackets = setText("(          )", styleOf(Role::Body), bracketRoom, text::Align::Start, false);
            const double lastLine = layout.laidOut().lines.back().baseline - brackets.laidOut().lines.front().baseline;
            paintAt(cr_, brackets, left_, y_ + lastLine);
        }
        y_ += heightOf(layout) + 6;
    }
    y_ += kParagraphGap;
}

void PageComposer::note(std::string_view title, std::string_view words) {
    const double pad = 10;
    const double inner = width_ - 2 * pad;
    const auto head = setText(title, styleOf(Role::NoteTitle), inner);
    const auto content = setText(words, styleOf(Role::Note), inner);
    const double h = pad + heightOf(head) + 3 + heightOf(content) + pad;
    const rt::Rect box{left_, y_, width_, h};
    setColour(cr_, kNoteGround);
    roundedRect(cr_, box, 7);
    cairo_fill(cr_);
    const double dashes[] = {4, 2.5};
    cairo_set_dash(cr_, dashes, 2, 0);
    outline(cr_, box, 7, kNoteEdge, 1);
    cairo_set_dash(cr_, nullptr, 0, 0);
    paintAt(cr_, head, left_ + pad, y_ + pad);
    paintAt(cr_, content, left_ + pad, y_ + pad + heightOf(head) + 3);
    y_ += h + kBlockGap;
}

double PageComposer::caption(std::string_view words, const rt::Rect& under) {
    const auto layout = setText(words, styleOf(Role::Caption), under.w, text::Align::Centre);
    paintAt(cr_, layout, under.x, under.y + under.h + 5);
    return 5 + heightOf(layout);
}

double PageComposer::framedFigure(const rt::Rect& area, const Figure& draw, std::string_view words) {
    outline(cr_, area, 5, kFigureEdge, 0.8);
    cairo_save(cr_);
    draw(cr_, {area.x + 6, area.y + 6, area.w - 12, area.h - 12});
    cairo_restore(cr_);
    return area.h + caption(words, area);
}

void PageComposer::figure(double height, const Figure& draw, std::string_view words) {
    y_ += framedFigure({left_, y_, width_, height}, draw, words) + kBlockGap;
}

void PageComposer::figureBeside(double width, double height, const Figure& draw, std::string_view words,
                                const std::function<void(PageComposer&)>& beside) {
    const double figureBottom = y_ + framedFigure({left_, y_, width, height}, draw, words);
    const double keepLeft = left_, keepWidth = width_;
    left_ += width + kGutter;
    width_ -= width + kGutter;
    beside(*this);
    left_ = keepLeft;
    width_ = keepWidth;
    y_ = std::max(y_, figureBottom + kBlockGap);
}

void PageComposer::cards(const std::vector<Card>& cards, const Figure& figure, std::string_view words) {
    const double width = (width_ - kGutter) / 2;
    const double pad = 8;
    for (std::size_t first = 0; first < cards.size(); first += 2) {
        // Each card of a row is set first to learn the row's height, then drawn in a box of that height.
        struct Set {
            text::TextLayout head;
            double height;
        };
        std::vector<Set> row;
        for (std::size_t c = first; c < std::min(first + 2, cards.size()); ++c) {
            auto head = setText(cards[c].title, styleOf(Role::NoteTitle, ink::kSubheading), width - 2 * pad);
            double items = 0;
            for (const std::string& item : cards[c].items)
                items += heightOf(setText(item, styleOf(Role::CardItem), width - 2 * pad - kHangingIndent)) + 2;
            const double height = pad + heightOf(head) + 6 + items + pad;
            row.push_back({std::move(head), height});
        }
        const double captionRoom = 22;
        const bool withFigure = row.size() == 1 && figure;
        double rowHeight = withFigure ? kFigureBesideCard + captionRoom : 0;
        for (const Set& set : row) rowHeight = std::max(rowHeight, set.height);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const double x = right() - (i + 1) * width - i * kGutter;
            const rt::Rect box{x, y_, width, rowHeight};
            setColour(cr_, kCardGround);
            roundedRect(cr_, box, 6);
            cairo_fill(cr_);
            const double headHeight = pad + heightOf(row[i].head) + 2;
            cairo_save(cr_);
            roundedRect(cr_, box, 6);
            cairo_clip(cr_);
            fillRect(cr_, {x, y_, width, headHeight}, kCardHead);
            cairo_restore(cr_);
            outline(cr_, box, 6, kCardEdge, 0.9);
            paintAt(cr_, row[i].head, x + pad, y_ + pad - 1);
            bulletList(cards[first + i].items, x + width - pad, width - 2 * pad, y_ + headHeight + 4, Role::CardItem);
        }
        if (withFigure) framedFigure({left_, y_, width, rowHeight - captionRoom}, figure, words);
        y_ += rowHeight + kBlockGap - 2;
    }
    y_ += 2;
}

void PageComposer::table(const std::vector<std::string>& head, const std::vector<std::vector<std::string>>& rows,
                         const std::vector<double>& shares, double rowHeight) {
    const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
    std::vector<double> rights{right()};
    for (double share : shares) rights.push_back(rights.back() - width_ * share / total);
    const double headHeight = 24;
    fillRect(cr_, {left_, y_, width_, headHeight}, kHeadingBand);
    const double top = y_;
    auto cellText = [&](const std::string& words, std::size_t column, double y, double h, Role role) {
        if (words.empty()) return;
        const double width = rights[column] - rights[column + 1] - 8;
        const auto layout = setText(words, styleOf(role), width, text::Align::Centre);
        paintAt(cr_, layout, rights[column + 1] + 4, y + (h - heightOf(layout)) / 2);
    };
    for (std::size_t c = 0; c < head.size(); ++c) cellText(head[c], c, y_, headHeight, Role::NoteTitle);
    y_ += headHeight;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) cellText(row[c], c, y_, rowHeight, Role::Note);
        strokeLine(cr_, left_, y_, right(), y_, kTableEdge, 0.6);
        y_ += rowHeight;
    }
    for (double x : rights) strokeLine(cr_, x, top, x, y_, kTableEdge, 0.6);
    setColour(cr_, kTableEdge);
    cairo_set_line_width(cr_, 1);
    cairo_rectangle(cr_, left_, top, width_, y_ - top);
    cairo_stroke(cr_);
    y_ += kBlockGap;
}

}  // namespace pages
