// Draws a sheet of test paragraphs, each in its box, to the PNG file named on the command
// line: type_sheet sheet.png
#include <cstdio>
#include <string>
#include <vector>

#include <cairo.h>

#include "text/font_registry.h"
#include "text/text_layout.h"

namespace {

using namespace text;

const FontName kTraditional{"Traditional Arabic", Weight::Bold};
const FontName kSimplified{"Simplified Arabic", Weight::Bold};
const FontName kArialBold{"Arial", Weight::Bold};
const FontName kArial{"Arial", Weight::Regular};
const FontName kHashimy{"ALW Cool Hashimy.", Weight::Regular};
const FontName kDamour{"AXtDamour", Weight::Regular};
const FontName kManal{"AXtManal", Weight::Regular};
const FontName kMiriam{"Miriam Fixed", Weight::Regular};

TextStyle style(const FontName& font, double size, std::uint32_t rgb = 0x990000) {
    TextStyle s;
    s.font = font;
    s.size = size;
    s.colour = {rgb};
    s.lineHeightPercent = 137.272727;
    return s;
}

Paragraph paragraph(Align align, const TextStyle& s, const std::string& utf8) {
    ParagraphStyle p;
    p.align = align;
    return ParagraphBuilder(p).add(s, utf8).build();
}

// Owns the image and its context and draws samples on it at fixed places; the PNG exists only once
// `write` is called. It is passed by reference, since a copy would share both handles and release
// them twice.
class Sheet {
public:
    Sheet(int width, int height)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr_(cairo_create(surface_)) {
        // A new ARGB image is fully transparent, so the paper colour is painted over all of it
        // first.
        cairo_set_source_rgb(cr_, 0.97, 0.953, 0.91);
        cairo_paint(cr_);
    }
    ~Sheet() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }

    // A caption above the sample, then the sample in its box with the box outlined.
    void sample(double x, double y, const std::string& caption, const TextLayout& layout) {
        TextLayout label({0, 0}, LayoutType::Point, {}, {paragraph(Align::Start, style(kArial, 11, 0x555555), caption)});
        cairo_save(cr_);
        cairo_translate(cr_, x, y);
        label.paint(cr_);
        // This shift adds to the first, putting the box 16 below `y`. A 44-high sample at y = 100
        // therefore ends at 160, clear of the row at 180; keep that 16 in mind when spacing rows.
        cairo_translate(cr_, 0, 16);
        cairo_set_source_rgb(cr_, 0.7, 0.75, 0.85);
        cairo_set_line_width(cr_, 1);
        cairo_rectangle(cr_, 0.5, 0.5, layout.box().width - 1, layout.box().height - 1);
        cairo_stroke(cr_);
        layout.paint(cr_);
        cairo_restore(cr_);
    }

    bool write(const char* file) { return cairo_surface_write_to_png(surface_, file) == CAIRO_STATUS_SUCCESS; }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// The size given here is also the outline that `sample` draws, so it shows where the text sits in
// its box.
TextLayout pointText(double width, double height, std::vector<Paragraph> paragraphs, ContainerFormat format = {}) {
    return TextLayout({width, height}, LayoutType::Point, format, std::move(paragraphs));
}

// One line in three alignments, side by side. The last box is narrower, 304, so that it ends at
// 1004 and leaves the same margin of 20 as at the left.
void alignments(Sheet& sheet) {
    const TextStyle body = style(kTraditional, 22);
    const std::string line = "اضغط على الكتاب لاستعراض المحتوى";
    sheet.sample(20, 20, "start (left)", pointText(330, 44, {paragraph(Align::Start, body, line)}));
    sheet.sample(360, 20, "centre", pointText(330, 44, {paragraph(Align::Centre, body, line)}));
    sheet.sample(700, 20, "end (right)", pointText(304, 44, {paragraph(Align::End, body, line)}));
}

void punctuation(Sheet& sheet) {
    const TextStyle body = style(kTraditional, 22, 0x000099);
    // The colon is stored first because the engine's base direction is left to right: there it
    // shows at the left end, where an Arabic line finishes.
    sheet.sample(20, 100, "leading colon", pointText(300, 44, {paragraph(Align::End, body, ":الأقاليم المناخية فى مصر")}));
    sheet.sample(340, 100, "quotes at the ends", pointText(300, 44, {paragraph(Align::End, body, "\"جغرافيا\" الصف الأول الثانوى\"")}));

    // The ratio option: numerals in one font, the colon in another.
    ParagraphStyle centred;
    centred.align = Align::Centre;
    // Three runs make one paragraph, so the fonts change within a single line; the spaces round
    // the colon belong to its run and take its font's width.
    const Paragraph ratio = ParagraphBuilder(centred)
                                .add(style(kHashimy, 24, 0x006600), "1")
                                .add(style(kDamour, 24, 0x006600), " : ")
                                .add(style(kHashimy, 24, 0x006600), "150")
                                .build();
    sheet.sample(660, 100, "ratio 1 : 150 in two fonts, and in one", pointText(160, 48, {ratio}));
    // The caption is empty because the one before it names both samples.
    sheet.sample(840, 100, "", pointText(164, 48, {paragraph(Align::Centre, body, "1 : 150 متر")}));
}

void spaces(Sheet& sheet) {
    const TextStyle caption = style(kArialBold, 20, 0x663399);
    sheet.sample(20, 180, "leading space", pointText(200, 36, {paragraph(Align::End, caption, " الكتاب المدرسى")}));
    // In a left-to-right paragraph, trailing spaces belong at the right end, after the Arabic
    // word. With right alignment the sample shows whether they push the word away from the edge.
    sheet.sample(240, 180, "trailing spaces, right aligned",
                 pointText(220, 36, {paragraph(Align::End, style(kTraditional, 20), "الصيف      ")}));
    // The long gap is made of plain spaces inside the sentence, so it survives only if the layout
    // does not collapse them.
    sheet.sample(480, 180, "a run of spaces in a stem",
                 pointText(524, 36, {paragraph(Align::End, style(kTraditional, 20, 0x000099),
                                               "ينخفض المطر فى                     الإقليم الصحراوى")}));
}

void tabsAndKashida(Sheet& sheet) {
    ParagraphStyle stem;
    stem.align = Align::End;
    // The single stop applies to the paragraph that sets it; `statement` below sets none and falls
    // back on the engine's default stops.
    stem.tabStops = {238.984375};
    const TextStyle body = style(kTraditional, 20, 0x000099);
    const Paragraph withStop = ParagraphBuilder(stem).add(body, "أ").tab(body).add(body, "أعلى قمة فى مصر").build();
    sheet.sample(20, 250, "tab stop at 238.98", pointText(480, 36, {withStop}));
    ParagraphStyle statement;
    statement.align = Align::End;
    const Paragraph defaultTab = ParagraphBuilder(statement).tab(body).add(body, "يسقط المطر شتاء").build();
    sheet.sample(520, 250, "leading tab, default stops", pointText(300, 36, {defaultTab}));
    // The stretch comes from kashida characters stored in the word itself, not from justification.
    sheet.sample(840, 250, "kashida", pointText(164, 44, {paragraph(Align::Centre, style(kSimplified, 22, 0x006600), "تعليمــات")}));
}

// Each row sets the same words twice in one font, and the two styles differ in `ligatures` alone,
// so any difference between left and right comes from that setting. The rows start at 320 and 390;
// the second ends at 456, just above the font samples at 460.
void ligatures(Sheet& sheet) {
    const std::string words = "لا إله إلا الله، الأقاليم المناخية";
    for (int i = 0; i < 2; ++i) {
        const FontName& font = i == 0 ? kTraditional : kHashimy;
        TextStyle standard = style(font, 26, 0x006600);
        TextStyle fullest = standard;
        fullest.ligatures = Ligatures::Fullest;
        const double y = 320 + i * 70;
        sheet.sample(20, y, font.family + ", standard ligatures", pointText(480, 50, {paragraph(Align::End, standard, words)}));
        sheet.sample(520, y, font.family + ", fullest ligatures", pointText(484, 50, {paragraph(Align::End, fullest, words)}));
    }
}

void families(Sheet& sheet) {
    const std::vector<FontName> all = {kTraditional, kSimplified, kArialBold, kArial, kHashimy, kDamour, kManal, kMiriam};
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Two samples to a row, filled left to right; the integer division gives the row. Font 5
        // lands at x = 520, y = 584. Eight fonts end at 704, and a ninth would run into the
        // wrapped paragraphs at 720.
        const double x = 20 + (i % 2) * 500, y = 460 + (i / 2) * 62;
        // Arabic, digits and Latin letters share the line, so a font lacking one of them shows it
        // here.
        const std::string line = "جغرافيا ص 85 الصف الأول الثانوى zoom";
        sheet.sample(x, y, all[i].describe(), pointText(480, 42, {paragraph(Align::End, style(all[i], 22, 0x990000), line)}));
    }
}

void wrapping(Sheet& sheet) {
    ContainerFormat high;
    high.antiAlias = AntiAlias::High;
    const std::string sentence =
        "يمتد إقليم البحر المتوسط فى شريط ضيق على الساحل الشمالى من السلوم غربا إلى رفح شرقا، "
        "وهو أغزر أقاليم مصر مطرا (نحو 190 مم فى الإسكندرية)";
    // Paragraph layout breaks the sentence at the box's width, unlike the point text of the other
    // samples.
    const TextLayout wrapped({300, 150}, LayoutType::Paragraph, high, {paragraph(Align::End, style(kTraditional, 18), sentence)});
    sheet.sample(20, 720, "paragraph text wrapped to 300 px, high-quality anti-aliasing", wrapped);
    // The same sentence in a box of the same size, so the space above and the indent can be judged
    // against the sample at its left; the font differs too, so the line breaks may not match.
    ParagraphStyle indented;
    indented.align = Align::End;
    indented.firstLineIndent = 10;
    indented.spaceBefore = 12;
    const TextStyle body = style(kSimplified, 18, 0x000099);
    const TextLayout second({300, 150}, LayoutType::Paragraph, {},
                            {ParagraphBuilder(indented).add(body, sentence).build()});
    sheet.sample(340, 720, "space before 12, first-line indent 10", second);
    ContainerFormat centredBox;
    // The box is 80 high for one line of size 20, since centring shows only where there is height
    // to spare.
    centredBox.verticalAlign = VerticalAlign::Centre;
    centredBox.insets = {0, 0, 0, 3.1};
    sheet.sample(660, 720, "content centred vertically", pointText(344, 80, {paragraph(Align::Centre, style(kTraditional, 20, 0x000099), "أعلى قمة جبلية فى مصر هى")}, centredBox));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s sheet.png\n", argv[0]);
        return 2;
    }
    // Each font that a sample or caption names is registered before the first layout is built. A
    // font added to `families` belongs in this list as well.
    for (const FontName& font : {kTraditional, kSimplified, kArialBold, kArial, kHashimy, kDamour, kManal, kMiriam})
        registerFont(font);
    // The samples sit at fixed coordinates made for this size: the lowest boxes end at 886 of 900,
    // so another row needs a taller sheet.
    Sheet sheet(1024, 900);
    alignments(sheet);
    punctuation(sheet);
    spaces(sheet);
    tabsAndKashida(sheet);
    ligatures(sheet);
    families(sheet);
    wrapping(sheet);
    if (!sheet.write(argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
