/*
 * Turns a role into a text style, a string into laid-out lines and those lines into marks on a
 * cairo context. A style from styleOf goes with a width into setText; the layout can then be
 * measured with heightOf or widthOf before paintAt draws it, and placeText does the whole run for
 * a label. The faces named here have to be registered through registerBookFonts. Characters
 * without a glyph are reported on painting, not on measuring.
 */
#include "typesetting.h"

#include <algorithm>
#include <string>

#include "problems.h"
#include "text/font_registry.h"

namespace pages {

namespace {

const text::FontName kHeadingFace{"Traditional Arabic", text::Weight::Bold};  // Naskh, bold
const text::FontName kSubheadingFace{"Simplified Arabic", text::Weight::Bold};
const text::FontName kBodyFace{"AXtDamour", text::Weight::Regular};  // Naskh, book weight
const text::FontName kLabelFace{"AXtManal", text::Weight::Regular};   // plain sans for figures
const text::FontName kNumberFace{"Arial", text::Weight::Bold};

constexpr std::string_view kRightToLeftEmbedding = "\u202B";
constexpr std::string_view kPopDirection = "\u202C";

text::TextStyle make(const text::FontName& font, double size, std::uint32_t colour, double lineHeight) {
    text::TextStyle s;
    s.font = font;
    s.size = size;
    s.colour = {colour};
    s.lineHeightPercent = lineHeight;
    s.kerning = true;
    return s;
}

}  // namespace

// The switch has a case for each Role; a new one without a case would come back as a
// default-constructed style.
text::TextStyle styleOf(Role role, std::uint32_t colour) {
    text::TextStyle s;
    switch (role) {
        case Role::RunningHead: s = make(kSubheadingFace, 10, ink::kRunningHead, 140); break;
        case Role::Title: s = make(kHeadingFace, 24, ink::kHeading, 150); break;
        case Role::Heading: s = make(kHeadingFace, 18, ink::kHeading, 150); break;
        case Role::Subheading: s = make(kSubheadingFace, 13, ink::kSubheading, 160); break;
        case Role::Body: s = make(kBodyFace, 13.5, ink::kBody, 175); break;
        case Role::NoteTitle: s = make(kSubheadingFace, 12, ink::kCaption, 160); break;
        case Role::Note: s = make(kBodyFace, 12.5, ink::kBody, 170); break;
        case Role::CardItem: s = make(kBodyFace, 12, ink::kBody, 160); break;
        case Role::Caption: s = make(kSubheadingFace, 10.5, ink::kCaption, 150); break;
        case Role::Label: s = make(kLabelFace, 9, ink::kBody, 135); break;
        case Role::PageNumber: s = make(kNumberFace, 13, 0xffffff, 120); break;
        case Role::ItemNumber: s = make(kNumberFace, 10, 0xffffff, 120); break;
    }
    // Zero stands for "keep the role's own colour", so pure black cannot be asked for here.
    if (colour != 0) s.colour = {colour};
    return s;
}

text::TextLayout setText(std::string_view utf8, const text::TextStyle& style, double width, text::Align align,
                         bool embed) {
    text::ParagraphStyle paragraph;
    paragraph.align = align;
    std::string content;
    if (embed) content += kRightToLeftEmbedding;
    content += utf8;
    if (embed) content += kPopDirection;
    text::ContainerFormat format;
    format.insets = {0, 0, 0, 0};
    // The box has no height of its own: callers read the height from the lines through heightOf.
    return text::TextLayout({width, 0}, text::LayoutType::Paragraph, format,
                            {text::ParagraphBuilder(paragraph).add(style, content).build()});
}

double heightOf(const text::TextLayout& layout) {
    const auto& lines = layout.laidOut().lines;
    if (lines.empty()) return 0;
    // Baselines count from the top of the layout, so the last line alone gives the height:
    // baseline 44 and descent 6 make 50.
    return lines.back().baseline + lines.back().descent;
}

double widthOf(const text::TextLayout& layout) {
    double widest = 0;
    for (const auto& line : layout.laidOut().lines) widest = std::max(widest, line.width);
    return widest;
}

void paintAt(cairo_t* cr, const text::TextLayout& layout, double x, double y) {
    for (const auto& line : layout.laidOut().lines)
        if (line.missing > 0) complain("no font of the book draws every character of \"" + layout.text() + "\"");
    cairo_save(cr);
    cairo_translate(cr, x, y);
    layout.paint(cr);
    cairo_restore(cr);
}

double placeText(cairo_t* cr, std::string_view utf8, const text::TextStyle& style, double x, double y, Anchor anchor) {
    constexpr double kRoom = 400;  // wide enough for any label, which never wraps
    const text::Align align = anchor == Anchor::Centre    ? text::Align::Centre
                              : anchor == Anchor::RightEnd ? text::Align::End
                                                           : text::Align::Start;
    // The alignment and the box's left edge must agree for the text to meet its anchor. With x =
    // 300, Centre puts the box at 100 to 500 and RightEnd at -100 to 300.
    const auto layout = setText(utf8, style, kRoom, align);
    const double left = anchor == Anchor::Centre ? x - kRoom / 2 : anchor == Anchor::RightEnd ? x - kRoom : x;
    paintAt(cr, layout, left, y);
    return heightOf(layout);
}

std::string arabicNumber(double value) {
    std::string plain = std::to_string(value);
    // std::to_string writes six decimals, so 12.5 arrives as "12.500000" and is cut to "12.5". For
    // 40 the point stops the cut at "40.", which keeps the whole number's own zero; the point goes
    // next.
    plain.erase(plain.find_last_not_of('0') + 1);
    if (plain.back() == '.') plain.pop_back();
    static const char* const digits[] = {"٠", "١", "٢", "٣", "٤", "٥", "٦", "٧", "٨", "٩"};
    std::string out;
    for (char c : plain) {
        if (c >= '0' && c <= '9') out += digits[c - '0'];
        else if (c == '.') out += "٫";
        else out += c;
    }
    return out;
}

void registerBookFonts() {
    // A face newly used in styleOf has to join this list too.
    for (const auto& font : {kHeadingFace, kSubheadingFace, kBodyFace, kLabelFace, kNumberFace}) text::registerFont(font);
}

}  // namespace pages
