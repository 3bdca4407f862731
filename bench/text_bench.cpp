// Shaping and layout time per paragraph, ours and Pango's from the same font file, and the
// cost of drawing a laid-out paragraph again from the cache.
// Run quickly with: text_bench --benchmark_min_time=0.05
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "runtime/module.h"
#include "text/font_registry.h"
#include "text/text_layout.h"

namespace {

using namespace text;

// PangoReference names its font file and face separately, so a change of face here has to be
// matched there, or the two engines are timed on different glyphs.
const FontName kBody{"Traditional Arabic", Weight::Bold};
constexpr double kSize = 22;
// Both engines wrap the one wrapped sample at this width: layoutOf takes it as it stands, while
// Pango counts in units of 1/1024 and gets 300 * 1024 = 307200.
constexpr double kWrapWidth = 300;

struct Sample {
    const char* name;
    const char* utf8;
    bool wrapped;
};

// Benchmarks pick a sample by its position here, so reordering the list renumbers the runs. It has
// to stand above the BENCHMARK lines, whose Apply calls read its size during static
// initialisation.
const std::vector<Sample> kSamples = {
    {"subject", "جغرافيا", false},
    {"grade", "الصف الأول الثانوى", false},
    {"prompt", "اضغط على الكتاب لاستعراض المحتوى", false},
    {"ratio", "ينخفض 1 : 150 متر (تقريبا)", false},
    {"wrapped",
     "يمتد إقليم البحر المتوسط فى شريط ضيق على الساحل الشمالى من السلوم غربا إلى رفح شرقا، "
     "وهو أغزر أقاليم مصر مطرا (نحو 190 مم فى الإسكندرية)",
     true},
};

// The benchmark library may enter a benchmark function several times while it settles on an
// iteration count. The static local makes the registration run on the first call only.
void useProgramFonts() {
    static const bool done = [] {
        rt::setProgramFolder(DIST_DIR);
        registerFont(kBody);
        return true;
    }();
    (void)done;
}

// Builds a whole new layout on each call. ColdLayout therefore calls it inside its timed loop, and
// RedrawFromCache once before its own.
TextLayout layoutOf(const Sample& sample, AntiAlias antiAlias = AntiAlias::Normal) {
    TextStyle style;
    style.font = kBody;
    style.size = kSize;
    style.lineHeightPercent = 137.272727;
    ParagraphStyle paragraph;
    paragraph.align = Align::End;
    ContainerFormat format;
    format.antiAlias = antiAlias;
    return TextLayout({kWrapWidth, 150}, sample.wrapped ? LayoutType::Paragraph : LayoutType::Point, format,
                      {ParagraphBuilder(paragraph).add(style, sample.utf8).build()});
}

// Fonts are registered before the loop, so that cost stays out of the figures. Asking for the line
// count through DoNotOptimize keeps the layout from being discarded as unused.
void ColdLayout(benchmark::State& state) {
    useProgramFonts();
    const Sample& sample = kSamples[state.range(0)];
    for (auto _ : state) {
        const TextLayout layout = layoutOf(sample);
        benchmark::DoNotOptimize(layout.laidOut().lines.size());
    }
    state.SetLabel(sample.name);
}

// Pango with a private fontconfig configuration holding the one font file.
class PangoReference {
public:
    // A configuration made by FcConfigCreate starts without the system's fonts, so Pango can't
    // fall back on another face. The font map takes its own reference to it, which is why ours can
    // be dropped straight away.
    PangoReference() {
        FcConfig* config = FcConfigCreate();
        const std::string file = std::string(DIST_DIR) + "/assets/fonts/Amiri-Bold.ttf";
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file.c_str()));
        map_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map_), config);
        FcConfigDestroy(config);
        context_ = pango_font_map_create_context(map_);
        // Together with auto_dir switched off in layOut, this fixes the base direction at left to
        // right instead of letting Pango derive it from the Arabic text.
        pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
        pango_context_set_round_glyph_positions(context_, FALSE);
        description_ = pango_font_description_from_string("Amiri Bold");
        // An absolute size is in device units and skips the conversion from points by resolution:
        // 22 * 1024 = 22528.
        pango_font_description_set_absolute_size(description_, kSize * PANGO_SCALE);
    }
    ~PangoReference() {
        pango_font_description_free(description_);
        g_object_unref(context_);
        g_object_unref(map_);
    }

    // Pango lays out lazily, so setting the text does little work; asking for the extents is what
    // forces shaping and line breaking. A layout without a width never wraps, which suits the
    // single-line samples.
    int layOut(const Sample& sample) const {
        PangoLayout* layout = pango_layout_new(context_);
        pango_layout_set_auto_dir(layout, FALSE);
        pango_layout_set_font_description(layout, description_);
        pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
        if (sample.wrapped) pango_layout_set_width(layout, static_cast<int>(kWrapWidth * PANGO_SCALE));
        pango_layout_set_text(layout, sample.utf8, -1);
        PangoRectangle extents;
        pango_layout_get_extents(layout, nullptr, &extents);
        const int lines = pango_layout_get_line_count(layout);
        g_object_unref(layout);
        return lines;
    }

private:
    PangoFontMap* map_;
    PangoContext* context_;
    PangoFontDescription* description_;
};

void PangoLayout(benchmark::State& state) {
    // Built on the first call and then shared by all samples, so opening the font map is never
    // inside the timed loop.
    static const PangoReference pango;
    const Sample& sample = kSamples[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(pango.layOut(sample));
    state.SetLabel(sample.name);
}

void RedrawFromCache(benchmark::State& state) {
    useProgramFonts();
    const Sample& sample = kSamples[state.range(0)];
    const TextLayout layout = layoutOf(sample, state.range(1) ? AntiAlias::High : AntiAlias::Normal);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320, 160);
    cairo_t* cr = cairo_create(surface);
    // This untimed paint fills the cache, so the loop measures repeat drawing only.
    layout.paint(cr);
    for (auto _ : state) {
        layout.paint(cr);
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    state.SetLabel(std::string(sample.name) + (state.range(1) ? ", high quality" : ", normal"));
}

void EverySample(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < kSamples.size(); ++i) b->Arg(static_cast<int>(i));
}

// Registers each sample twice, with 0 for normal and 1 for high quality as the second argument:
// five samples give ten runs.
void EverySampleAndQuality(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < kSamples.size(); ++i) b->Args({static_cast<int>(i), 0})->Args({static_cast<int>(i), 1});
}

BENCHMARK(ColdLayout)->Apply(EverySample);
BENCHMARK(PangoLayout)->Apply(EverySample);
BENCHMARK(RedrawFromCache)->Apply(EverySampleAndQuality);

}  // namespace

BENCHMARK_MAIN();
