// One font file, opened once: HarfBuzz shapes with it (one hb_font kept per size), cairo
// draws its glyphs through FreeType, unhinted.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>
#include <hb.h>

struct FT_FaceRec_;

namespace text {

struct VerticalMetrics {
    double ascent = 0;   // above the baseline, positive
    double descent = 0;  // below the baseline, positive
};

class FontFace {
public:
    // Null, with the reason in `error`, when the file cannot be read, is no font, or lists
    // tables that lie outside it.
    static std::unique_ptr<FontFace> open(const std::filesystem::path& file, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& fileName() const { return fileName_; }
    bool hasGlyph(char32_t cp) const;
    // Whether FreeType can load the glyph's outline; one that it cannot is not drawn.
    bool canDraw(hb_codepoint_t glyph) const;
    // The HarfBuzz font at `size` pixels; positions come out in 1/64 pixel.
    hb_font_t* hbFont(double size) const;
    VerticalMetrics metrics(double size) const;
    // Of liga, rlig, dlig and calt, those the font's substitutions offer.
    const std::vector<hb_tag_t>& ligatureFeatures() const { return ligatureFeatures_; }
    cairo_font_face_t* cairoFace() const { return cairoFace_; }

private:
    FontFace() = default;
    enum class Drawable : signed char { Unknown, Yes, No };

    std::string fileName_;
    FT_FaceRec_* ftFace_ = nullptr;  // owned by cairoFace_
    mutable std::vector<Drawable> drawable_;  // by glyph, found out on first use
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* unitFont_ = nullptr;  // for glyph coverage
    cairo_font_face_t* cairoFace_ = nullptr;
    std::vector<hb_tag_t> ligatureFeatures_;
    mutable std::map<int, hb_font_t*> bySize_;  // key: size in 1/64 pixel
};

}  // namespace text
