#include "text/font_face.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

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

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Why the font's table directory does not fit its file, or nothing when it does. FreeType
// reads most tables only when it needs them, so a font cut short would open and then draw
// nothing; every table the directory lists must lie inside the file.
std::optional<std::string> tableDamage(const std::string& bytes) {
    const std::uint64_t size = bytes.size();
    std::uint64_t directory = 0;
    if (size >= 16 && bytes.compare(0, 4, "ttcf") == 0) directory = bigEndian32(bytes, 12);  // a collection's first font
    if (directory + 12 > size) return "its table directory lies outside the file";
    const std::uint64_t tables = bigEndian32(bytes, directory + 4) >> 16;
    if (tables == 0 || directory + 12 + tables * 16 > size) return "its table directory lies outside the file";
    for (std::uint64_t t = 0; t < tables; ++t) {
        const std::uint64_t record = directory + 12 + t * 16;
        const std::uint64_t offset = bigEndian32(bytes, record + 8), length = bigEndian32(bytes, record + 12);
        if (offset + length > size) return "its table '" + bytes.substr(record, 4) + "' runs past the end of the file";
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::open(const std::filesystem::path& file, std::string& error) {
    auto content = rt::readFile(file, error);
    if (!content) return nullptr;
    if (const auto damage = tableDamage(*content)) {
        error = "damaged (" + *damage + ")";
        return nullptr;
    }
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
    face->ftFace_ = ftFace;
    face->drawable_.assign(static_cast<std::size_t>(std::max<FT_Long>(0, ftFace->num_glyphs)), Drawable::Unknown);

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

bool FontFace::canDraw(hb_codepoint_t glyph) const {
    if (glyph >= drawable_.size()) return false;
    Drawable& known = drawable_[glyph];
    if (known == Drawable::Unknown) {
        // In font units, unscaled: this touches neither the size nor the transform that
        // cairo sets on the face for its own drawing.
        const FT_Error failed = FT_Load_Glyph(ftFace_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
        known = failed ? Drawable::No : Drawable::Yes;
    }
    return known == Drawable::Yes;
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
