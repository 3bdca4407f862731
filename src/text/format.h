// The formats of text: what a run of characters looks like, how a paragraph is set, and
// how a block's box holds its paragraphs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace text {

enum class Weight { Regular, Bold };

// A font as the texts name it: a family and a weight.
struct FontName {
    std::string family;
    Weight weight = Weight::Bold;

    bool operator==(const FontName&) const = default;
    // Spelled out: Emscripten's C++ library has no three-way comparison of strings.
    bool operator<(const FontName& other) const {
        return family != other.family ? family < other.family : weight < other.weight;
    }
    // "Traditional Arabic bold"
    std::string describe() const;
};

// An opaque colour as 0xRRGGBB.
struct Colour {
    std::uint32_t rgb = 0x000000;

    double red() const { return ((rgb >> 16) & 0xff) / 255.0; }
    double green() const { return ((rgb >> 8) & 0xff) / 255.0; }
    double blue() const { return (rgb & 0xff) / 255.0; }
    bool operator==(const Colour&) const = default;
};

// Standard: the shaper's default features. Fullest: every ligature feature the font has.
enum class Ligatures { Standard, Fullest };

// The format of a run of characters.
struct TextStyle {
    FontName font;
    double size = 12;  // pixels
    Colour colour;
    bool kerning = false;
    Ligatures ligatures = Ligatures::Standard;
    std::string locale = "en_US";
    double lineHeightPercent = 120;  // of the size

    bool operator==(const TextStyle&) const = default;
};

// Alignment within a left-to-right line: Start is the left end, End the right end.
enum class Align { Start, Centre, End };

struct ParagraphStyle {
    Align align = Align::Start;
    double firstLineIndent = 0;
    double spaceBefore = 0;
    // Start-aligned tab stops, in pixels from the left edge of the content area, ascending.
    // Past the last one (or when there are none) the default stops apply.
    std::vector<double> tabStops{};

    bool operator==(const ParagraphStyle&) const = default;
};

// Spacing of the default tab stops of a paragraph.
inline constexpr double kDefaultTabSpacing = 48;

enum class AntiAlias { Normal, High };
enum class VerticalAlign { Top, Centre };

struct Insets {
    double left = 2;
    double top = 2;
    double right = 2;
    double bottom = 2;

    bool operator==(const Insets&) const = default;
};

// Point text breaks lines only at paragraph ends; paragraph text wraps to the box width.
enum class LayoutType { Point, Paragraph };

struct ContainerFormat {
    bool singleLine = false;  // paragraph text that never wraps
    AntiAlias antiAlias = AntiAlias::Normal;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    Insets insets{};

    bool operator==(const ContainerFormat&) const = default;
};

// The width and height of a block's box.
struct BoxSize {
    double width = 0;
    double height = 0;

    bool operator==(const BoxSize&) const = default;
};

}  // namespace text
