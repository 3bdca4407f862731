/*
 * Turns one paragraph into lines of positioned pieces. The whole paragraph is split into items and
 * shaped once, and the advances are summed per character so that LineFitter can choose the line
 * ends in reading order without shaping again. Only then is each line put into visual order, cut
 * into pieces, and given positions, a width and a height. The order of steps matters: the bidi
 * levels feed the itemizing, the shaped glyphs feed the fitting, and reordering needs a line whose
 * ends are settled.
 */
#include "text/paragraph_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "text/line_breaks.h"

namespace text {

namespace {

// Keeps rounding in the summed advances from wrapping a line that just fits, or from choosing a
// tab stop the pen has already reached.
constexpr double kFitTolerance = 1e-6;

// The characters [start, end) of the paragraph; each span begins where the one before it ended.
struct LineSpan {
    int start;
    int end;
    bool wrapped;  // ends at a break opportunity rather than a mandatory break
};

// Each character's share of the shaped advances: a cluster's advance belongs to its first
// character. Tabs are measured where they stand.
std::vector<double> characterAdvances(const std::vector<Item>& items, std::size_t length) {
    std::vector<double> advances(length, 0.0);
    for (const Item& item : items)
        for (const ShapedGlyph& g : item.glyphs) advances[g.cluster] += g.advance;
    return advances;
}

// Chooses the line ends from the advances of the unbroken paragraph. It keeps references to the
// text, advances and paragraph, which must outlive it; the items are read only in the constructor.
class LineFitter {
public:
    LineFitter(const ParagraphText& text, const std::vector<Item>& items, const std::vector<double>& advances,
               const Paragraph& paragraph, double width, bool wrap)
        : text_(text), advances_(advances), paragraph_(paragraph), width_(width), wrap_(wrap) {
        isTab_.assign(text.chars.size(), false);
        for (const Item& item : items)
            if (item.kind == ItemKind::Tab) isTab_[item.start] = true;
        // The first run's locale sets the breaking rules for the whole paragraph, even where later
        // runs have another.
        const std::string locale = paragraph.runs.empty() ? std::string() : paragraph.runs.front().style.locale;
        breaks_ = lineBreakOpportunities(text.chars, locale);
    }

    std::vector<LineSpan> fit() const {
        std::vector<LineSpan> spans;
        const int length = static_cast<int>(text_.chars.size());
        int start = 0;
        while (start < length) {
            const LineSpan span = nextLine(start, start == 0 ? paragraph_.style.firstLineIndent : 0);
            spans.push_back(span);
            start = span.end;
        }
        // An empty paragraph still gets one empty line, so that it takes up height.
        if (spans.empty()) spans.push_back({0, 0, false});
        return spans;
    }

private:
    LineSpan nextLine(int start, double indent) const {
        const int length = static_cast<int>(text_.chars.size());
        double pen = indent;
        double inkPen = indent;  // the pen after the last character that is not white space
        int lastOpportunity = -1;
        // White space moves the pen but not inkPen, so it never causes a wrap by itself. With
        // width 100, a word ending at 95 and a space reaching 105 stay on the line; a next letter
        // reaching 115 ends the line after the space. With no opportunity yet, an overlong word
        // runs past the width.
        for (int i = start; i < length; ++i) {
            pen = isTab_[i] ? nextTabStop(pen, paragraph_.style.tabStops) : pen + advances_[i];
            if (!isWhiteSpace(text_.chars[i])) inkPen = pen;
            // Tested before this character's own break is looked at, so a character that overflows
            // moves to the next line even when it is the paragraph's last.
            if (wrap_ && inkPen > width_ + kFitTolerance && lastOpportunity > start) return {start, lastOpportunity, true};
            if (breaks_[i] == BreakAfter::Must || i == length - 1) return {start, i + 1, false};
            if (wrap_ && breaks_[i] == BreakAfter::Allow) lastOpportunity = i + 1;
        }
        return {start, length, false};
    }

    const ParagraphText& text_;
    const std::vector<double>& advances_;
    const Paragraph& paragraph_;
    double width_;
    bool wrap_;
    std::vector<bool> isTab_;
    std::vector<BreakAfter> breaks_;
};

bool cutIsSafe(const Item& item, int at) {
    if (at <= item.start || at >= item.end) return true;
    return std::none_of(item.glyphs.begin(), item.glyphs.end(),
                        [at](const ShapedGlyph& g) { return g.cluster == at && g.unsafeToBreak; });
}

// The glyphs of the characters [start, end) of an item, shaped again when the cut would
// change how the neighbouring letters are shaped.
std::vector<ShapedGlyph> glyphsOf(const Item& item, const Paragraph& paragraph, const ParagraphText& text, int start,
                                  int end) {
    // An uncut item keeps its glyphs as shaped; an item cut at harmless places gives up just the
    // glyphs whose clusters fall in the range.
    if (start == item.start && end == item.end) return item.glyphs;
    if (cutIsSafe(item, start) && cutIsSafe(item, end)) {
        std::vector<ShapedGlyph> part;
        for (const ShapedGlyph& g : item.glyphs)
            if (g.cluster >= start && g.cluster < end) part.push_back(g);
        return part;
    }
    // Shapes a copy, because other lines may still need the item's own glyphs. The new advances
    // can differ from those the fitter used; the piece's width is summed from the new ones.
    Item piece = item;
    shape(text, paragraph.runs[item.run].style, piece, start, end);
    return std::move(piece.glyphs);
}

std::vector<LinePiece> piecesOf(const LineSpan& span, const std::vector<Item>& items, const Paragraph& paragraph,
                                const ParagraphText& text, const BidiLevels& bidi) {
    const LineOrder order = reorderLine(bidi, span.start, span.end);
    struct Keyed {
        int visual;
        LinePiece piece;
    };
    std::vector<Keyed> keyed;
    for (const Item& item : items) {
        // An item may span several lines, so only its overlap with this one is taken; an item
        // outside the line gives an empty range and no piece.
        const int from = std::max(item.start, span.start), to = std::min(item.end, span.end);
        for (int a = from; a < to;) {
            const int level = order.levels[a - span.start];
            int b = a + 1;
            while (b < to && order.levels[b - span.start] == level) ++b;
            LinePiece piece{item.kind, a, b, item.run, item.face, {}, 0, 0};
            if (item.kind == ItemKind::Glyphs) {
                piece.glyphs = glyphsOf(item, paragraph, text, a, b);
                // Only white space at the line's end changes direction here: turn it round.
                if (level % 2 != item.level % 2) std::reverse(piece.glyphs.begin(), piece.glyphs.end());
                for (const ShapedGlyph& g : piece.glyphs) piece.width += g.advance;
            }
            // A piece is sorted by its leftmost visual position. If characters 0 to 2 have level 1
            // and characters 3 and 4 level 2, the first piece gets 2 and the second 0, so the
            // second is placed first.
            int visual = std::numeric_limits<int>::max();
            for (int c = a; c < b; ++c) visual = std::min(visual, order.visualPosition[c - span.start]);
            keyed.push_back({visual, std::move(piece)});
            a = b;
        }
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& l, const Keyed& r) { return l.visual < r.visual; });
    std::vector<LinePiece> pieces;
    pieces.reserve(keyed.size());
    for (Keyed& k : keyed) pieces.push_back(std::move(k.piece));
    return pieces;
}

void measureLine(ParagraphLine& line, const Paragraph& paragraph, const ParagraphText& text) {
    const int styleAt = line.start < static_cast<int>(text.runOf.size()) ? text.runOf[line.start] : 0;
    auto take = [&line](const TextStyle& style, const FontFace* face) {
        // Without a face the size is split 80 to 20: 12 pixels give an ascent of 9.6 and a descent
        // of 2.4.
        const VerticalMetrics m = face ? face->metrics(style.size) : VerticalMetrics{style.size * 0.8, style.size * 0.2};
        line.ascent = std::max(line.ascent, m.ascent);
        line.descent = std::max(line.descent, m.descent);
        line.lineHeight = std::max(line.lineHeight, style.size * style.lineHeightPercent / 100);
    };
    for (const LinePiece& piece : line.pieces)
        if (piece.kind != ItemKind::Break) take(paragraph.runs[piece.run].style, piece.face);
    // A line that is empty or holds just a break has taken no height yet, so it gets that of the
    // run it starts in.
    if (line.lineHeight == 0 && !paragraph.runs.empty()) {
        const TextStyle& style = paragraph.runs[styleAt].style;
        const FontSet* set = registeredFont(style.font);
        take(style, set ? set->primary : nullptr);
    }
}

}  // namespace

double nextTabStop(double pen, const std::vector<double>& stops) {
    for (double stop : stops)
        if (stop > pen + kFitTolerance) return stop;
    // Default stops are multiples of 48: a pen at 10 goes to 48, and one at 48 goes on to 96. With
    // a single stop at 60, a pen at 70 also goes to 96.
    return (std::floor(pen / kDefaultTabSpacing + kFitTolerance) + 1) * kDefaultTabSpacing;
}

ParagraphLines layoutParagraph(const Paragraph& paragraph, double wrapWidth, bool wrap) {
    ParagraphLines out;
    out.text = paragraphText(paragraph);
    const ParagraphText& text = out.text;
    const BidiLevels bidi = resolveLevels(text.chars);
    std::vector<Item> items = itemize(paragraph, text, bidi.levels);
    for (Item& item : items)
        if (item.kind == ItemKind::Glyphs) shape(text, paragraph.runs[item.run].style, item, item.start, item.end);
    const std::vector<double> advances = characterAdvances(items, text.chars.size());

    const LineFitter fitter(text, items, advances, paragraph, wrapWidth, wrap);
    for (const LineSpan& span : fitter.fit()) {
        ParagraphLine line;
        line.start = span.start;
        line.end = span.end;
        line.indent = span.start == 0 ? paragraph.style.firstLineIndent : 0;
        line.pieces = piecesOf(span, items, paragraph, text, bidi);

        double pen = line.indent;
        double hanging = 0;
        // On a wrapped line the white space from hangFrom on keeps its place in the pieces but is
        // left out of the line's width, so it does not count when the line is aligned by that
        // width. A line that ends at a mandatory break or at the paragraph's end keeps its
        // trailing spaces in the width.
        int hangFrom = span.end;
        if (span.wrapped)
            while (hangFrom > span.start && isWhiteSpace(text.chars[hangFrom - 1])) --hangFrom;
        for (LinePiece& piece : line.pieces) {
            piece.x = pen;
            // A tab's width depends on where the pen stands, so it is settled here, in visual
            // order, once the pieces to its left are placed.
            if (piece.kind == ItemKind::Tab) piece.width = nextTabStop(pen, paragraph.style.tabStops) - pen;
            pen += piece.width;
            if (piece.start >= hangFrom) {
                hanging += piece.width;
            } else if (piece.end > hangFrom) {
                // A piece that is only partly trailing space adds just the glyphs of that part.
                for (const ShapedGlyph& g : piece.glyphs)
                    if (g.cluster >= hangFrom) hanging += g.advance;
            }
        }
        // With an indent of 10, a pen at 115 and 5 of hanging space, the width is 100.
        line.width = pen - line.indent - hanging;
        measureLine(line, paragraph, text);
        out.lines.push_back(std::move(line));
    }
    return out;
}

}  // namespace text
