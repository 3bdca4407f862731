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
constexpr std::uint32_t kQuestionGround = 0xeef3fa;
constexpr std::uint32_t kQuestionEdge = 0x8fa9d6;
constexpr std::uint32_t kFigureEdge = 0xb9c4b9;
constexpr std::uint32_t kCardGround = 0xf3f7fb;
constexpr std::uint32_t kCardEdge = 0x9fbfd6;
constexpr std::uint32_t kCardHead = 0xdde9f3;
constexpr std::uint32_t kTableEdge = 0x7d9c7d;

// The column, and the part of the page that blocks may fill.
constexpr double kMargin = 46;
constexpr double kColumnWidth = kPageWidth - 2 * kMargin;
constexpr double kRight = kMargin + kColumnWidth;
constexpr double kTop = 66;
constexpr double kBottom = 782;

constexpr double kParagraphGap = 5;
constexpr double kBlockGap = 12;
constexpr double kHangingIndent = 16;
constexpr double kGutter = 14;
constexpr double kFigureBesideCard = 140;  // the least height of a figure in a row of cards

void runningHead(cairo_t* cr) {
    const auto subject = setText("الجغرافيا - الصف الأول الثانوي", styleOf(Role::RunningHead), kColumnWidth / 2);
    const auto lesson = setText("الوحدة الثالثة - الدرس الثاني", styleOf(Role::RunningHead), kColumnWidth / 2,
                                text::Align::Start);
    paintAt(cr, subject, kMargin + kColumnWidth / 2, 26);
    paintAt(cr, lesson, kMargin, 26);
    strokeLine(cr, kMargin, 46.5, kRight, 46.5, kRule, 0.8);
}

// The number in a green tab at the page's outer corner of the foot: a book that opens
// from the right has its odd pages on the left.
void foot(cairo_t* cr, int number) {
    const double y = 806;
    strokeLine(cr, kMargin, y - 10.5, kRight, y - 10.5, kRule, 0.8);
    const bool left = number % 2 == 1;
    const rt::Rect tab{left ? kMargin : kRight - 44, y - 4, 44, 24};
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

PageComposer::PageComposer(cairo_t* cr, int number) : cr_(cr), y_(kTop) {
    fillRect(cr_, {0, 0, kPageWidth, kPageHeight}, kPaper);
    runningHead(cr_);
    foot(cr_, number);
}

double PageComposer::remaining() const { return kBottom - std::max(y_, figureBottom_); }

PageComposer::Measure PageComposer::textMeasure() const {
    if (y_ < figureBottom_) return {kRight, kColumnWidth - figureWidth_ - kGutter};
    return {kRight, kColumnWidth};
}

void PageComposer::clearFigure() {
    if (figureBottom_ > 0) y_ = std::max(y_, figureBottom_ + kBlockGap);
    figureBottom_ = 0;
}

double PageComposer::body(std::string_view words, double right, double width, Role role) {
    const auto layout = setText(words, styleOf(role), width);
    paintAt(cr_, layout, right - width, y_);
    return heightOf(layout);
}

double PageComposer::bulletItem(std::string_view words, double right, double width, Role role) {
    dot(cr_, right - 4, y_ + styleOf(role).size * 1.05, 2.3, ink::kHeading);
    return body(words, right - kHangingIndent, width - kHangingIndent, role);
}

void PageComposer::subheading(std::string_view words) {
    const Measure m = textMeasure();
    const double mark = 6;
    const auto layout = setText(words, styleOf(Role::Subheading), m.width - mark - 6);
    // A small diamond at the right, level with the middle of the first line.
    const double cy = y_ + styleOf(Role::Subheading).size * 0.95;
    setColour(cr_, ink::kSubheading);
    cairo_move_to(cr_, m.right - mark / 2, cy - mark / 2);
    cairo_line_to(cr_, m.right, cy);
    cairo_line_to(cr_, m.right - mark / 2, cy + mark / 2);
    cairo_line_to(cr_, m.right - mark, cy);
    cairo_close_path(cr_);
    cairo_fill(cr_);
    paintAt(cr_, layout, m.right - m.width, y_);
    y_ += heightOf(layout) + 3;
}

void PageComposer::paragraph(std::string_view words) {
    const Measure m = textMeasure();
    y_ += body(words, m.right, m.width) + kParagraphGap;
}

void PageComposer::bullets(const std::vector<std::string>& items) {
    for (const std::string& item : items) {
        const Measure m = textMeasure();
        y_ += bulletItem(item, m.right, m.width, Role::Body) + 2;
    }
    y_ += kParagraphGap;
}

void PageComposer::numbered(const std::vector<std::string>& items, bool answerBrackets) {
    const double ring = 8.5;
    const double bracketRoom = answerBrackets ? 56 : 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Measure m = textMeasure();
        const double cx = m.right - ring, cy = y_ + styleOf(Role::Body).size;
        dot(cr_, cx, cy, ring, ink::kQuestion);
        const auto digits =
            setText(arabicNumber(static_cast<double>(i + 1)), styleOf(Role::ItemNumber), 2 * ring, text::Align::Centre, false);
        paintAt(cr_, digits, cx - ring, cy - heightOf(digits) / 2 + 0.5);
        const double width = m.width - 2 * ring - 7 - bracketRoom;
        const auto layout = setText(items[i], styleOf(Role::Body), width);
        paintAt(cr_, layout, m.right - 2 * ring - 7 - width, y_);
        if (answerBrackets) {
            const auto brackets = setText("(          )", styleOf(Role::Body), bracketRoom, text::Align::Start, false);
            const double lastLine = layout.laidOut().lines.back().baseline - brackets.laidOut().lines.front().baseline;
            paintAt(cr_, brackets, m.right - m.width, y_ + lastLine);
        }
        y_ += heightOf(layout) + 6;
    }
    y_ += kParagraphGap;
}

void PageComposer::figureAtLeft(double width, double height, const Figure& draw, std::string_view words) {
    clearFigure();
    figureBottom_ = y_ + framedFigure({kMargin, y_, width, height}, draw, words);
    figureWidth_ = width;
}

void PageComposer::title(std::string_view lessonLine, std::string_view words) {
    clearFigure();
    const auto line = setText(lessonLine, styleOf(Role::Subheading, ink::kRunningHead), kColumnWidth, text::Align::Centre);
    paintAt(cr_, line, kMargin, y_);
    y_ += heightOf(line) + 2;
    const auto big = setText(words, styleOf(Role::Title), kColumnWidth, text::Align::Centre);
    paintAt(cr_, big, kMargin, y_);
    y_ += heightOf(big) + 4;
    const double middle = kPageWidth / 2;
    strokeLine(cr_, middle - 90, y_, middle + 90, y_, ink::kHeading, 1.2);
    y_ += kBlockGap + 4;
}

void PageComposer::heading(std::string_view words) {
    clearFigure();
    const double pad = 5;
    const auto layout = setText(words, styleOf(Role::Heading), kColumnWidth - 2 * pad - 8);
    const double h = heightOf(layout) + 2 * pad;
    fillRect(cr_, {kMargin, y_, kColumnWidth, h}, kHeadingBand);
    fillRect(cr_, {kRight - 5, y_, 5, h}, ink::kHeading);
    paintAt(cr_, layout, kMargin + pad, y_ + pad);
    y_ += h + kBlockGap - 2;
}

void PageComposer::note(std::string_view title, std::string_view words, NoteKind kind) {
    clearFigure();
    const bool question = kind == NoteKind::Question;
    const double pad = 10;
    const double inner = kColumnWidth - 2 * pad;
    // A question's title stands after a disc with a question mark.
    const double badge = question ? 20 : 0;
    const auto head = setText(title, styleOf(Role::NoteTitle, question ? ink::kQuestion : 0), inner - badge);
    const auto content = setText(words, styleOf(Role::Note), inner);
    const double h = pad + heightOf(head) + 3 + heightOf(content) + pad;
    const rt::Rect box{kMargin, y_, kColumnWidth, h};
    setColour(cr_, question ? kQuestionGround : kNoteGround);
    roundedRect(cr_, box, 7);
    cairo_fill(cr_);
    if (question) {
        outline(cr_, box, 7, kQuestionEdge, 1);
        const double cx = kRight - pad - 7, cy = y_ + pad + styleOf(Role::NoteTitle).size * 0.9;
        dot(cr_, cx, cy, 7.5, ink::kQuestion);
        const auto mark = setText("؟", styleOf(Role::ItemNumber), 15, text::Align::Centre);
        paintAt(cr_, mark, cx - 7.5, cy - heightOf(mark) / 2 + 0.5);
    } else {
        const double dashes[] = {4, 2.5};
        cairo_set_dash(cr_, dashes, 2, 0);
        outline(cr_, box, 7, kNoteEdge, 1);
        cairo_set_dash(cr_, nullptr, 0, 0);
    }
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
    outline(cr_, area, 5, kFigureEdge, 0.8);
    cairo_save(cr_);
    draw(cr_, {area.x + 6, area.y + 6, area.w - 12, area.h - 12});
    cairo_restore(cr_);
    return area.h + caption(words, area);
}

void PageComposer::figure(double height, const Figure& draw, std::string_view words) {
    clearFigure();
    y_ += framedFigure({kMargin, y_, kColumnWidth, height}, draw, words) + kBlockGap;
}

void PageComposer::cards(const std::vector<Card>& cards, const Figure& figure, std::string_view words) {
    clearFigure();
    const double width = (kColumnWidth - kGutter) / 2;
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
            const double x = kRight - (i + 1) * width - i * kGutter;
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
            const double top = y_;
            y_ += headHeight + 4;
            for (const std::string& item : cards[first + i].items)
                y_ += bulletItem(item, x + width - pad, width - 2 * pad, Role::CardItem) + 2;
            y_ = top;
        }
        if (withFigure) framedFigure({kMargin, y_, width, rowHeight - captionRoom}, figure, words);
        y_ += rowHeight + kBlockGap - 2;
    }
    y_ += 2;
}

void PageComposer::table(const std::vector<std::string>& head, const std::vector<std::vector<std::string>>& rows,
                         const std::vector<double>& shares, double rowHeight) {
    clearFigure();
    const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
    std::vector<double> rights{kRight};
    for (double share : shares) rights.push_back(rights.back() - kColumnWidth * share / total);
    const double headHeight = 24;
    fillRect(cr_, {kMargin, y_, kColumnWidth, headHeight}, kHeadingBand);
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
        strokeLine(cr_, kMargin, y_, kRight, y_, kTableEdge, 0.6);
        y_ += rowHeight;
    }
    for (double x : rights) strokeLine(cr_, x, top, x, y_, kTableEdge, 0.6);
    setColour(cr_, kTableEdge);
    cairo_set_line_width(cr_, 1);
    cairo_rectangle(cr_, kMargin, top, kColumnWidth, y_ - top);
    cairo_stroke(cr_);
    y_ += kBlockGap;
}

}  // namespace pages
