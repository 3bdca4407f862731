#include "lesson/content/title_map_screen.h"

#include "lesson/common/lesson_text.h"
#include "lesson/content/egypt_map.h"
#include "runtime/shape.h"
#include "text/block_builder.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"

namespace lesson {

namespace {

constexpr int kTotalFrames = 25;
constexpr rt::FrameRange kAllFrames{1, kTotalFrames};
constexpr double kSpaceBefore = 12;

// The right-hand column beside the map: the captions, the title and the legend.
constexpr double kColumnLeft = 560;
constexpr double kColumnRight = 958;
constexpr double kColumnCentre = (kColumnLeft + kColumnRight) / 2;

// The legend: one row per sample, the sample at the row's right end, its label beside it.
constexpr double kLegendTop = 256;
constexpr double kLegendRowPitch = 46;
constexpr double kSampleWidth = 40;
constexpr double kSampleHeight = 24;
constexpr double kSampleRight = kColumnRight - 22;
constexpr double kLabelRight = kSampleRight - kSampleWidth - 10;

struct LegendRow {
    const char* name;
    const char* label;
    double boxWidth;
    const char* sample;
};
const LegendRow kLegend[] = {
    {"legend_semi_mediterranean", "إقليم شبه البحر المتوسط", 157.95, "legend_semi_mediterranean.drawing"},
    {"legend_semi_desert", "الإقليم شبه الصحراوى", 143.95, "legend_semi_desert.drawing"},
    {"legend_desert", "الإقليم الصحراوى", 115.95, "legend_desert.drawing"},
    {"legend_highlands", "إقليم المرتفعات", 100.95, "legend_highlands.drawing"},
    {"legend_cities", "مدن رئيسية", 74.95, "legend_city.drawing"},
    {"legend_borders", "الحدود السياسية", 106.95, "legend_border.drawing"},
};
constexpr double kLegendBoxHeight = 37.7;
constexpr double kLegendSize = 22;

double rowTop(int row) { return kLegendTop + row * kLegendRowPitch; }

// The first baseline of a 22-pixel text lies below its box's top by the inset, the space
// before and the font's ascent.
constexpr double kBaselineFromTop = 38.7;
// A label whose letters stand level with the middle of a sample: its baseline sits about
// a third of the size below that middle.
double labelTopFor(double middle) { return middle + 6.7 - kBaselineFromTop; }

std::shared_ptr<rt::Shape> artwork(const std::string& file, rt::Rect box) {
    return std::make_shared<rt::Shape>("art/" + file, box);
}

}  // namespace

TitleMapScreen::TitleMapScreen() : rt::Clip("TitleMapScreen", kTotalFrames) {
    text::registerOwnFontsWhenAvailable(*this, {kTraditionalBold});
    placeArtwork();
    declareTexts();
    text::finishDeclarations(*this, text::BlockKind::Static);
}

void TitleMapScreen::placeArtwork() {
    place(kAllFrames, [] { return artwork("title_ground.drawing", {0, 0, kWidth, kHeight}); });
    place(kAllFrames, [] { return artwork("map_regions.drawing", {0, 0, egypt::mapWidth(), egypt::mapHeight()}); })
        .at({kMapAt.x, kMapAt.y});
    for (int row = 0; row < static_cast<int>(std::size(kLegend)); ++row) {
        const std::string sample = kLegend[row].sample;
        place(kAllFrames, [sample] { return artwork(sample, {0, 0, kSampleWidth, kSampleHeight}); })
            .at({kSampleRight - kSampleWidth, rowTop(row)});
    }
}

// The eleven texts, declared in this order: the title's two lines, the lesson
// and unit captions, the six legend labels and the scale's unit.
void TitleMapScreen::declareTexts() {
    using text::Align;
    const auto declare = [this](const char* name, const char* content, double size, std::uint32_t colour, Align align,
                                rt::Rect box, text::Ligatures ligatures = text::Ligatures::Standard) {
        text::TextStyle style = textStyle(kTraditionalBold, size, colour);
        style.ligatures = ligatures;
        text::BlockBuilder(name, box)
            .text({.align = align, .spaceBefore = kSpaceBefore}, style, content)
            .declareIn(*this);
    };
    constexpr std::uint32_t kGreen = 0x006600;
    constexpr std::uint32_t kPurple = 0x663399;
    constexpr double kTitleTop = 76;
    constexpr double kTitleLinePitch = 60;
    declare("title_line_1", "الأقاليم المناخية فى مصر\" ", 34, kGreen, Align::Centre,
            {kColumnCentre - 254 / 2.0, kTitleTop, 254, 56.1});
    declare("title_line_2", "\"وأثر التغيرات المناخية", 34, kGreen, Align::Centre,
            {kColumnCentre - 215.95 / 2.0, kTitleTop + kTitleLinePitch, 215.95, 56.1});

    // The unit caption at the column's right end, where an Arabic line begins, and the
    // lesson caption after it.
    constexpr double kCaptionTop = 4;
    constexpr double kUnitLeft = kColumnRight - 138.95;
    declare("lesson_caption", "الدرس الثانى ", 36, kPurple, Align::End, {kUnitLeft - 40 - 148.95, kCaptionTop, 148.95, 59.15},
            text::Ligatures::Fullest);
    declare("unit_caption", "الوحـدة الثالثة", 36, kPurple, Align::End, {kUnitLeft, kCaptionTop, 138.95, 59.15},
            text::Ligatures::Fullest);

    for (int row = 0; row < static_cast<int>(std::size(kLegend)); ++row) {
        const LegendRow& entry = kLegend[row];
        declare(entry.name, entry.label, kLegendSize, 0x000000, Align::End,
                {kLabelRight - entry.boxWidth, labelTopFor(rowTop(row) + kSampleHeight / 2), entry.boxWidth,
                 kLegendBoxHeight});
    }

    // The unit stands after the scale bar's far end, on the level of the bar's lower edge.
    const egypt::ScaleBar bar = egypt::scaleBar();
    declare("scale_unit", "كـم", kLegendSize, 0x000000, Align::End,
            {kMapAt.x + bar.start.x + bar.length() + 14,
             kMapAt.y + bar.start.y + egypt::ScaleBar::kHeight - kBaselineFromTop, 25, kLegendBoxHeight});
}

}  // namespace lesson
