// Sets one book page: the paper, the running head and the page number, and a column
// filled from the top, block under block, the way the book sets its lessons. A figure may
// stand at the column's left with the text running on beside it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <cairo.h>

#include "runtime/geometry.h"
#include "typesetting.h"

namespace pages {

// A figure draws itself into the rectangle it is given, in page units.
using Figure = std::function<void(cairo_t* cr, const rt::Rect& area)>;

// A boxed group of points under a title of its own.
struct Card {
    std::string title;
    std::vector<std::string> items;
};

class PageComposer {
public:
    // Draws the paper, the running head and the foot with `number`.
    PageComposer(cairo_t* cr, int number);

    // Blocks of running text: each starts under the one before, beside a figure standing
    // at the left while the figure reaches below the block's top, else across the column.
    void subheading(std::string_view words);
    void paragraph(std::string_view words);
    // Items, each under a bullet at the right.
    void bullets(const std::vector<std::string>& items);
    // Numbered items, each under its number in a ring at the right; with `answerBrackets`
    // each has a pair of brackets at the left margin for the student's mark.
    void numbered(const std::vector<std::string>& items, bool answerBrackets = false);

    // A figure at the column's left, `width` wide, with its caption under it; the running
    // text that follows is set beside it.
    void figureAtLeft(double width, double height, const Figure& draw, std::string_view caption);

    // Blocks across the whole column, under everything above, figures included.
    // The lesson's title, under the line that names the lesson.
    void title(std::string_view lessonLine, std::string_view title);
    void heading(std::string_view words);
    // A boxed note with its own title: a fact to know, or a question to think over.
    enum class NoteKind { Fact, Question };
    void note(std::string_view title, std::string_view words, NoteKind kind = NoteKind::Fact);
    // A figure `height` tall with its caption under it.
    void figure(double height, const Figure& draw, std::string_view caption);
    // Cards two to a row, the first at the right; an odd last card shares its row with
    // the figure, when one is given.
    void cards(const std::vector<Card>& cards, const Figure& figure = {}, std::string_view caption = {});
    // A ruled table: a tinted head row, then the rows; the first column at the right,
    // column widths in proportion to `shares`. Empty cells are left for the student.
    void table(const std::vector<std::string>& head, const std::vector<std::vector<std::string>>& rows,
               const std::vector<double>& shares, double rowHeight);

    // The height left above the foot, under everything set so far.
    double remaining() const;
    // False when the blocks ran past the foot of the page.
    bool fits() const { return remaining() >= 0; }

private:
    // Where running text starting at the present line is set: its right edge and width.
    struct Measure {
        double right;
        double width;
    };
    Measure textMeasure() const;
    // Moves under the figure at the left, if any.
    void clearFigure();
    // Sets `words` in `role` in a box of `width` whose right edge is at `right`, at the
    // present line; returns the height taken.
    double body(std::string_view words, double right, double width, Role role = Role::Body);
    // One bulleted item at the present line; returns the height taken.
    double bulletItem(std::string_view words, double right, double width, Role role);
    double caption(std::string_view words, const rt::Rect& under);
    // Frames the figure, draws it inside and sets its caption; returns the height taken.
    double framedFigure(const rt::Rect& area, const Figure& draw, std::string_view words);

    cairo_t* cr_;
    double y_;
    double figureBottom_ = 0;  // of the figure at the left, with its caption
    double figureWidth_ = 0;
};

}  // namespace pages
