#include "text/font_face.h"

#include <algorithm>
#include <cmath>

#include <cairo-ft.h>
#include <hb-ot.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "runtime/file_read.h"

namespace text {

namespace {

FT_Library freeType() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        FT_Init_FreeType(&made);
        return made;
    }();
    return library;
}

// The file's bytes, shared by HarfBuzz and FreeType and freed when both are done.
struct FontBytes {
    std::string data;
};

const cairo_user_data_key_t kFreeTypeFaceKey{};

void doneFreeTypeFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

std::vector<hb_tag_t> gsubLigatureFeatures(hb_face_t* face) {
    std::vector<hb_tag_t> present(hb_ot_layout_table_get_feature_tags(face, HB_OT_TAG_GSUB, 0, nullptr, nullptr));
    unsigned count = static_cast<unsigned>(present.size());
    hb_ot_layout_table_get_feature_tags(face, HB_OT_TAG_GSUB, 0, &count, present.data());
    std::vector<hb_tag_t> found;
    for (const char* name : {"liga", "rlig", "dlig", "calt"}) {
        const hb_tag_t tag = hb_tag_from_string(name, 4);
        if (std::find(present.begin(), present.end(), tag) != present.end()) found.push_back(tag);
    }
    return found;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::open(const std::filesystem::path& file, std::string& error) {
    auto content = rt::readFile(file, error);
    if (!content) return nullptr;
    auto bytes = std::make_shared<FontBytes>();
    bytes->data = std::move(*content);

    FT_Face ftFace = nullptr;
    if (FT_New_Memory_Face(freeType(), reinterpret_cast<const FT_Byte*>(bytes->data.data()),
                           static_cast<FT_Long>(bytes->data.size()), 0, &ftFace) != 0) {
        error = "damaged (not a font)";
        return nullptr;
    }

    std::unique_ptr<FontFace> face(new FontFace);
    face->fileName_ = file.filename().string();

    // HarfBuzz reads the same bytes; the blob keeps them alive as long as it needs them.
    auto* keep = new std::shared_ptr<FontBytes>(bytes);
    hb_blob_t* blob = hb_blob_create(bytes->data.data(), static_cast<unsigned>(bytes->data.size()),
                                     HB_MEMORY_MODE_READONLY, keep,
                                     [](void* p) { delete static_cast<std::shared_ptr<FontBytes>*>(p); });
    face->hbFace_ = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    face->unitFont_ = hb_font_create(face->hbFace_);
    face->ligatureFeatures_ = gsubLigatureFeatures(face->hbFace_);

    // Unhinted outlines, as HarfBuzz measures them; cairo closes the FreeType face when it
    // lets go of its own face, and the bytes go with the last owner.
    face->cairoFace_ = cairo_ft_font_face_create_for_ft_face(ftFace, FT_LOAD_NO_HINTING);
    cairo_font_face_set_user_data(face->cairoFace_, &kFreeTypeFaceKey, ftFace, doneFreeTypeFace);
    static const cairo_user_data_key_t bytesKey{};
    cairo_font_face_set_user_data(face->cairoFace_, &bytesKey, new std::shared_ptr<FontBytes>(bytes),
                                  [](void* p) { delete static_cast<std::shared_ptr<FontBytes>*>(p); });
    return face;
}

FontFace::~FontFace() {
    for (auto& [size, font] : bySize_) hb_font_destroy(font);
    hb_font_destroy(unitFont_);
    hb_face_destroy(hbFace_);
    cairo_font_face_destroy(cairoFace_);
}

bool FontFace::hasGlyph(char32_t cp) const {
    hb_codepoint_t glyph = 0;
    return hb_font_get_nominal_glyph(unitFont_, cp, &glyph) && glyph != 0;
}

hb_font_t* FontFace::hbFont(double size) const {
    const int scale = static_cast<int>(std::lround(size * 64));
    auto it = bySize_.find(scale);
    if (it != bySize_.end()) return it->second;
    hb_font_t* font = hb_font_create(hbFace_);
    hb_font_set_scale(font, scale, scale);
    bySize_.emplace(scale, font);
    return font;
}

VerticalMetrics FontFace::metrics(double size) const {
    hb_font_extents_t extents{};
    hb_font_get_h_extents(hbFont(size), &extents);
    return {extents.ascender / 64.0, -extents.descender / 64.0};
}

}  // namespace text
