// The book's type: the styles of its texts, and setting a string into lines of a given
// width with the program's own text engine.
//
// The engine lays every paragraph out with a left-to-right base direction, as the
// lesson's texts are. The lesson's one-line texts store their final punctuation first for
// that; a paragraph that wraps cannot, since a full stop stored first would show at the
// left end of its first line. So the book's strings are written in plain reading order,
// and `setText` holds them in a right-to-left embedding, in which a sentence's full stop
// shows at the left end of its last line, while the engine keeps its base direction and
// its alignment. Numbers are written in Arabic-Indic digits, as the lesson writes them.
#pragma once

#include <string>
#include <string_view>

#include <cairo.h>

#include "text/text_layout.h"

namespace pages {

// Colours of the book's print.
namespace ink {
inline constexpr std::uint32_t kBody = 0x1e1e1e;
inline constexpr std::uint32_t kHeading = 0x006600;   // green, the lesson's headings
inline constexpr std::uint32_t kSubheading = 0x006699;
inline constexpr std::uint32_t kRunningHead = 0x663399;  // purple, the unit and lesson captions
inline constexpr std::uint32_t kCaption = 0x990000;   // dark red
inline constexpr std::uint32_t kQuestion = 0x000099;
inline constexpr std::uint32_t kMuted = 0x555555;
}  // namespace ink

enum class Role {
    RunningHead,
    Title,       // the lesson's title on its first page
    Heading,     // a section: one region, the effects of climate change
    Subheading,  // a part of a section
    Body,
    NoteTitle,
    Note,
    CardItem,    // a point in a card of several
    Caption,     // under a figure
    Label,       // inside a figure
    PageNumber,
    ItemNumber,  // in the ring before a numbered item
};

text::TextStyle styleOf(Role role, std::uint32_t colour = 0);

// `utf8` set in `style` into lines no wider than `width`, aligned as asked. Right-to-left
// text is held in an embedding as described above, unless `embed` is false.
text::TextLayout setText(std::string_view utf8, const text::TextStyle& style, double width,
                         text::Align align = text::Align::End, bool embed = true);

// The height that the laid-out lines take, from the top of the first to the bottom of the last.
double heightOf(const text::TextLayout& layout);
// The width of the widest line.
double widthOf(const text::TextLayout& layout);

// Draws the layout with its box's top-left corner at (x, y).
void paintAt(cairo_t* cr, const text::TextLayout& layout, double x, double y);
// Where a label stands with respect to its point.
enum class Anchor { Centre, RightEnd, LeftEnd };
// A one-line label whose top edge is at `y` and whose anchor is at `x`; returns its height.
double placeText(cairo_t* cr, std::string_view utf8, const text::TextStyle& style, double x, double y,
                 Anchor anchor = Anchor::Centre);

// `value` in Arabic-Indic digits, with the Arabic decimal separator.
std::string arabicNumber(double value);

// Registers the fonts that the book's styles name.
void registerBookFonts();

}  // namespace pages
