/*
 * Lays out a text with Pango from a single font file and returns the order in which the clusters
 * of its first line stand. The file's family and weight are read back through fontconfig and used
 * to ask Pango for that font. Byte offsets are then turned into code-point indices, so the result
 * can be compared with the tests' own clusters.
 */
#include "pango_oracle.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace text::test {

std::vector<int> pangoClusterOrder(const std::filesystem::path& fontFile, double size, const std::string& utf8) {
    // A private fontconfig configuration that knows this one file only.
    FcConfig* config = FcConfigCreate();
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(fontFile.c_str()));
    FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
    // Will point into a pattern owned by config, so it is not freed here and must be used before
    // config is destroyed.
    FcChar8* family = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    if (fonts && fonts->nfont > 0) {
        FcPatternGetString(fonts->fonts[0], FC_FAMILY, 0, &family);
        FcPatternGetInteger(fonts->fonts[0], FC_WEIGHT, 0, &weight);
    }

    PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
    PangoContext* context = pango_font_map_create_context(map);
    pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
    pango_context_set_round_glyph_positions(context, FALSE);
    PangoLayout* layout = pango_layout_new(context);
    // With automatic direction on, Pango would take the direction from the first strong letter and
    // set an Arabic text right to left, whatever the context's base direction.
    pango_layout_set_auto_dir(layout, FALSE);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, family ? reinterpret_cast<const char*>(family) : "");
    pango_font_description_set_weight(description, weight >= FC_WEIGHT_BOLD ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));

    std::vector<int> order;
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
    for (GSList* r = line ? line->runs : nullptr; r; r = r->next) {
        const auto* run = static_cast<PangoGlyphItem*>(r->data);
        for (int g = 0; g < run->glyphs->num_glyphs; ++g) {
            // log_clusters counts bytes from the start of the run's item, so the item's own offset
            // is added. In a text of two-byte Arabic letters, byte 4 becomes index 2.
            const char* at = utf8.c_str() + run->item->offset + run->glyphs->log_clusters[g];
            const int index = static_cast<int>(g_utf8_pointer_to_offset(utf8.c_str(), at));
            // Glyphs of one cluster give the same index in a row, which is listed once.
            if (order.empty() || order.back() != index) order.push_back(index);
        }
    }

    pango_font_description_free(description);
    g_object_unref(layout);
    g_object_unref(context);
    g_object_unref(map);
    FcConfigDestroy(config);
    return order;
}

}  // namespace text::test
