// Draws the map of Egypt's climatic regions and its legend samples as SVG files, from the
// geography in lesson/content/egypt_map.h:
//   make_map PROGRAM_FOLDER OUTPUT_FOLDER
// reads the fonts of PROGRAM_FOLDER/assets/fonts and writes into OUTPUT_FOLDER
// the map map_regions.svg, for each region a small locator map map_locator_<region>.svg,
// and the legend samples legend_<sample>.svg. The map's names are set in the
// lesson's body font and written as outlines, so the files hold no text for a renderer to
// draw in fonts of its own.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include <cairo.h>

#include "lesson/content/egypt_map.h"
#include "runtime/module.h"
#include "text/font_registry.h"
#include "text/text_layout.h"

namespace {

using namespace lesson::egypt;
namespace fs = std::filesystem;

// main() must register this font before the first label is laid out, because outlinePath() sets
// all labels in it.
const text::FontName kLabelFont{"Traditional Arabic", text::Weight::Bold};

// The fills of the four regions differ in lightness and in marks as well as in hue, so
// that a reader who cannot tell the hues apart still tells the regions apart. The marks
// are drawn as geometry on a grid of cells rather than as SVG patterns, which the renderer
// draws slowly at any scale but one.
enum class Marks { None, Hatch, Dots, Peaks };

// Cell sizes are in map pixels at scale 1. The colours go into the SVG text as they stand, and the
// ink may be empty only where the marks are None, since marksElement() then writes nothing.
struct RegionStyle {
    Region region;
    const char* name;  // in the names of its files
    const char* ground;
    const char* ink;
    Marks marks;
    double cellWidth;
    double cellHeight;
};
const RegionStyle kRegionStyles[] = {
    {Region::SemiMediterranean, "semi_mediterranean", "#8cc7b9", "#4b8f82", Marks::Hatch, 6, 6},
    {Region::SemiDesert, "semi_desert", "#f1eaad", "#a99a45", Marks::Dots, 7, 7},
    {Region::Desert, "desert", "#efc383", "", Marks::None, 8, 8},
    {Region::Highlands, "highlands", "#a4694a", "#5e3520", Marks::Peaks, 10, 8},
};

// A region without an entry in the table takes the first style rather than failing, so a new
// region needs its own row to look different.
const RegionStyle& styleOf(Region region) {
    for (const RegionStyle& style : kRegionStyles)
        if (style.region == region) return style;
    return kRegionStyles[0];
}

const char* kSea = "#cfe4ee";
const char* kNeighbours = "#e9e4d6";
const char* kShore = "#4f86a6";
const char* kWater = "#3f7fb0";
const char* kPaleLand = "#f6f0e1";
const char* kBorderColour = "#4a2b5c";

// One decimal keeps the paths short. Values that would round to zero are set to zero first, so
// that -0.04 comes out as "0.0" and not "-0.0".
std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", std::abs(v) < 0.05 ? 0.0 : v);
    return buffer;
}

std::string pathData(const GeoLine& line, bool closed) {
    std::string d;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const MapPoint p = project(line[i]);
        // The command letters also part one point from the next, as in "M1.0 2.0L3.0 4.0", so no
        // other separator is needed.
        d += (i == 0 ? "M" : "L") + number(p.x) + " " + number(p.y);
    }
    if (closed) d += "Z";
    return d;
}

// The rings become subpaths of a single path, so the fill rule weighs overlapping rings together
// and the way they run matters. Where that is unwanted, mapDocument() writes one path per ring
// instead.
std::string rings(const std::vector<GeoLine>& list) {
    std::string d;
    for (const GeoLine& ring : list) d += pathData(ring, true);
    return d;
}

// A box in the map's pixels.
struct Box {
    double left, top, right, bottom;
};

Box boundsOf(const GeoLine& ring) {
    // Starts inside out so that the first point sets all four sides. An empty ring keeps this
    // inverted box, for which marksIn() finds no cell.
    Box box{1e9, 1e9, -1e9, -1e9};
    for (const GeoPoint& point : ring) {
        const MapPoint p = project(point);
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
    }
    return box;
}

// Boxes that do not meet give one with opposite sides crossed. marksIn() then visits at most one
// row or one column of cells, and the clip path hides what they draw.
Box common(const Box& a, const Box& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The marks of a region's style in every cell of its grid that meets one of `areas`, as one
// path; the grid's cells are `scale` times the style's own, from the map's corner.
std::string marksIn(const RegionStyle& style, const std::vector<Box>& areas, double scale) {
    const double w = style.cellWidth * scale;
    const double h = style.cellHeight * scale;
    // Areas may overlap or share a cell; the set draws each cell once, and its order by row, then
    // column, keeps the output the same from run to run.
    std::set<std::pair<long, long>> cells;
    // The first cell is the one that holds the area's top left corner, and a cell that starts on
    // the far edge is left out: with h = 6, an area from 13 to 24 takes rows 2 and 3, which start
    // at 12 and 18.
    for (const Box& area : areas)
        for (long row = std::lround(std::floor(area.top / h)); row * h < area.bottom; ++row)
            for (long column = std::lround(std::floor(area.left / w)); column * w < area.right; ++column)
                cells.insert({row, column});
    std::string d;
    const auto at = [&](double x, double y) { return number(x) + " " + number(y); };
    for (const auto& [row, column] : cells) {
        const double x = column * w;
        const double y = row * h;
        switch (style.marks) {
            case Marks::None: break;
            // A stroke ends at the corner where that of the cell above and to the right begins, so
            // the cells join into unbroken diagonals.
            case Marks::Hatch: d += "M" + at(x, y + h) + "L" + at(x + w, y); break;
            case Marks::Dots:
                // Two dots on the cell's diagonal give staggered rows: in a 7 by 7 cell they sit
                // at 1.75, 1.75 and 5.25, 5.25. SVG cannot draw a full circle with one arc, so
                // each dot is two half circles, there and back.
                for (const double f : {0.25, 0.75}) {
                    const double r = 0.9 * scale;
                    d += "M" + at(x + f * w - r, y + f * h) + "a" + at(r, r) + " 0 1 0 " + at(2 * r, 0) + "a" + at(r, r) +
                         " 0 1 0 " + at(-2 * r, 0) + "Z";
                }
                break;
            case Marks::Peaks:
                // An open chevron; in a 10 by 8 cell at the origin it runs from 2, 6 up to 5, 2.5
                // and down to 8, 6.
                d += "M" + at(x + 0.2 * w, y + 0.75 * h) + "L" + at(x + 0.5 * w, y + 0.31 * h) + "L" +
                     at(x + 0.8 * w, y + 0.75 * h);
                break;
        }
    }
    return d;
}

// The path element that draws a style's marks, clipped by the clip path `clip`.
std::string marksElement(const RegionStyle& style, const std::string& d, const std::string& clip, double scale) {
    // Marks of None, or areas without cells, leave no path and so no element.
    if (d.empty()) return {};
    // Dots are closed shapes and are filled. Hatching and peaks are open lines and need
    // fill="none", as SVG would otherwise fill the peaks black.
    const std::string paint = style.marks == Marks::Dots
                                  ? std::string("fill=\"") + style.ink + "\""
                                  : std::string("fill=\"none\" stroke=\"") + style.ink + "\" stroke-width=\"" +
                                        number(0.95 * scale) + "\"";
    // The clip path's id must be defined in the same document: "area" and an index in a map,
    // "plate" in a legend sample.
    return "<path d=\"" + d + "\" " + paint + " clip-path=\"url(#" + clip + ")\"/>\n";
}

// Where a label stands against its anchor point.
enum class Anchor { Centre, RightEnd, LeftEnd };

// The position is in map pixels, already projected. The colour is a borrowed pointer, so it has to
// outlive the label; the labels here use string constants.
struct Label {
    std::string text;
    double size;
    const char* colour;
    MapPoint at;
    Anchor anchor = Anchor::Centre;
    double angle = 0;  // degrees, clockwise
};

// A label's glyphs as outlines: laid out by the lesson's text engine in its body font,
// turned into a path on the map, the anchor on the middle of the letters' height.
std::string outlinePath(const Label& label) {
    text::TextStyle style;
    style.font = kLabelFont;
    style.size = label.size;
    style.lineHeightPercent = 100;
    text::TextLayout layout({0, 0}, text::LayoutType::Point, {},
                            {text::ParagraphBuilder().add(style, label.text).build()});
    const text::LaidOutText& laid = layout.laidOut();
    // A text that yields no glyphs gives an empty path, which labelElement() still writes as an
    // element that draws nothing.
    if (laid.lines.empty() || laid.runs.empty()) return {};
    const text::LineBox& line = laid.lines.front();
    // The ends are those on the page, not those of reading: RightEnd puts the right edge of the
    // line on the point even for Arabic, so the name stretches to the left.
    const double share = label.anchor == Anchor::Centre ? 0.5 : label.anchor == Anchor::RightEnd ? 1 : 0;
    const double dx = line.left + line.width * share;
    // The middle of the letters is taken as 0.3 of the size above the baseline, 3.6 pixels for a
    // label of 12.
    const double dy = line.baseline - label.size * 0.3;

    // A recording surface without extents has no bounds to choose, and nothing is painted on it:
    // the context serves only to turn glyphs into a path.
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_ALPHA, nullptr);
    cairo_t* cr = cairo_create(surface);
    // Cairo applies the last transform first: the anchor moves to the origin, the text turns about
    // it, and the result moves to the label's place. In another order the label would swing away
    // from its point.
    cairo_translate(cr, label.at.x, label.at.y);
    cairo_rotate(cr, label.angle * std::numbers::pi / 180);
    cairo_translate(cr, -dx, -dy);
    // Each call adds to the current path, so the runs of a label gather into one.
    for (const text::GlyphRun& run : laid.runs) {
        cairo_set_font_face(cr, run.face->cairoFace());
        cairo_set_font_size(cr, run.size);
        cairo_glyph_path(cr, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
    }
    // cairo_copy_path() gives points in the coordinates in force when it is called. Resetting the
    // matrix first yields map pixels; with the old one still set, the copy would undo the placing
    // and turning.
    cairo_identity_matrix(cr);
    cairo_path_t* path = cairo_copy_path(cr);
    std::string d;
    // An element is a header followed by its points, and the header's length counts both. So the
    // points start at item[1], and a curve, with three points, advances i by 4.
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* item = &path->data[i];
        switch (item->header.type) {
            case CAIRO_PATH_MOVE_TO: d += "M" + number(item[1].point.x) + " " + number(item[1].point.y); break;
            case CAIRO_PATH_LINE_TO: d += "L" + number(item[1].point.x) + " " + number(item[1].point.y); break;
            case CAIRO_PATH_CURVE_TO:
                d += "C" + number(item[1].point.x) + " " + number(item[1].point.y) + " " + number(item[2].point.x) + " " +
                     number(item[2].point.y) + " " + number(item[3].point.x) + " " + number(item[3].point.y);
                break;
            case CAIRO_PATH_CLOSE_PATH: d += "Z"; break;
        }
    }
    cairo_path_destroy(path);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return d;
}

// Letters on a pale halo, so that a name stays legible over any fill.
std::string labelElement(const Label& label) {
    // The halo is painted before the fill. In the usual order, the inner half of its 2.6 wide
    // stroke would cover the edges of the letters.
    return "<path d=\"" + outlinePath(label) + "\" fill=\"" + label.colour +
           "\" stroke=\"#fbf8ee\" stroke-width=\"2.6\" stroke-opacity=\"0.85\" stroke-linejoin=\"round\" "
           "paint-order=\"stroke\"/>\n";
}

// Shared by the map and the city legend sample, so the two cannot drift apart.
std::string citySymbol(MapPoint p) {
    return "<circle cx=\"" + number(p.x) + "\" cy=\"" + number(p.y) +
           "\" r=\"3.6\" fill=\"#ffffff\" stroke=\"#8c0d0d\" stroke-width=\"1.6\"/>"
           "<circle cx=\"" + number(p.x) + "\" cy=\"" + number(p.y) + "\" r=\"1.5\" fill=\"#8c0d0d\"/>\n";
}

// The angle, clockwise from the x axis, of the line from `a` to `b` on the map.
double angleOf(GeoPoint a, GeoPoint b) {
    const MapPoint p = project(a);
    const MapPoint q = project(b);
    // With y growing downwards, a positive atan2 angle is a clockwise one, the same sense that
    // cairo_rotate() uses in outlinePath(). Swapping the two points would turn a label upside
    // down.
    return std::atan2(q.y - p.y, q.x - p.x) * 180 / std::numbers::pi;
}

MapPoint offset(MapPoint p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

std::vector<Label> cityLabels() {
    std::vector<Label> labels;
    constexpr double kSize = 12;
    // The symbol reaches 3.6 + 0.8 = 4.4 pixels from its centre, so a gap of 6 leaves 1.6 between
    // it and the letters.
    constexpr double kGap = 6;
    for (const City& city : cities()) {
        const MapPoint at = project(city.at);
        switch (city.side) {
            case LabelSide::Left: labels.push_back({city.name, kSize, "#222222", offset(at, -kGap, 0), Anchor::RightEnd}); break;
            case LabelSide::Right: labels.push_back({city.name, kSize, "#222222", offset(at, kGap, 0), Anchor::LeftEnd}); break;
            // Above and below keep the default centred anchor. These distances run to the middle
            // of the letters rather than to their edge, and so exceed kGap.
            case LabelSide::Above: labels.push_back({city.name, kSize, "#222222", offset(at, 0, -11)}); break;
            case LabelSide::Below: labels.push_back({city.name, kSize, "#222222", offset(at, 0, 12)}); break;
        }
    }
    return labels;
}

std::vector<Label> featureLabels() {
    const char* sea = "#2c6a8e";
    const char* land = "#5a4a3a";
    const char* mountains = "#4a2a16";
    // Measured between projected points, with latitude given first, so the names slope as the
    // coast does on this map. The northern point comes first to keep the text upright.
    const double redSeaAngle = angleOf({27.26, 33.81}, {23.95, 35.47});
    return {
        {"البحر المتوسط", 17, sea, project({31.84, 28.4})},
        {"البحر الأحمر", 15, sea, project({25.0, 35.95}), Anchor::Centre, redSeaAngle},
        {"جبال البحر الأحمر", 11, mountains, project({25.95, 33.5}), Anchor::Centre, redSeaAngle},
        {"نهر النيل", 12, kWater, offset(project({28.55, 30.95}), 8, 0), Anchor::LeftEnd},
        {"بحيرة ناصر", 11, kWater, offset(project({22.85, 31.85}), -4, 0), Anchor::RightEnd},
        {"مدار السرطان", 11, "#45607a", offset(project({kTropicOfCancer, 26.6}), 0, -8)},
        {"جبل علبة", 11, mountains, offset(project({22.45, 35.75}), -4, 0), Anchor::RightEnd},
        {"جبل العوينات", 11, mountains, offset(project({22.22, 25.45}), 4, 0), Anchor::LeftEnd},
        {"الصحراء الغربية", 14, land, project({26.7, 27.6})},
        {"الصحراء الشرقية", 12, land, project({27.75, 32.05})},
        {"سيناء", 14, land, project({29.7, 33.85})},
    };
}

// The bar in alternate dark and light parts, with its distances above the divisions.
std::string scaleBarElements() {
    const ScaleBar bar = scaleBar();
    const double part = bar.length() / bar.divisions;
    std::ostringstream out;
    // A pale plate under the bar and its numbers, from 22 pixels above the bar's top to 13 below
    // it and from 12 left of its start to 44 past its end.
    out << "<rect x=\"" << number(bar.start.x - 12) << "\" y=\"" << number(bar.start.y - 22) << "\" width=\""
        << number(bar.length() + 56) << "\" height=\"35\" rx=\"4\" fill=\"#fbf8ee\" fill-opacity=\"0.85\"/>\n";
    static const char* const kDigits[] = {"٠", "١", "٢", "٣", "٤", "٥", "٦", "٧", "٨", "٩"};
    for (int i = 0; i < bar.divisions; ++i)
        out << "<rect x=\"" << number(bar.start.x + i * part) << "\" y=\"" << number(bar.start.y) << "\" width=\""
            << number(part) << "\" height=\"" << ScaleBar::kHeight << "\" fill=\"" << (i % 2 ? "#ffffff" : "#3a3a3a")
            << "\" stroke=\"#3a3a3a\" stroke-width=\"0.8\"/>\n";
    // Every second division gets a number, the start included: a bar of 400 km in 4 divisions
    // would show 0, 200 and 400.
    for (int i = 0; i <= bar.divisions; i += 2) {
        std::string digits;
        // Each character indexes kDigits, so the distance must not be negative; a fraction of a
        // kilometre is cut off.
        for (char c : std::to_string(static_cast<int>(bar.km * i / bar.divisions))) digits += kDigits[c - '0'];
        out << labelElement({digits, 13, "#222222", offset(bar.start, i * part, -8)});
    }
    return out.str();
}

// The whole map, or with `focus` a locator: that region alone in its fill on a pale land,
// without names, its lines drawn `lineScale` times as thick for a map shown small.
struct MapStyle {
    std::optional<Region> focus;
    double lineScale = 1;
};

// SVG paints in the order written, so the sequence here is the stacking: neighbours, seas, land,
// areas, coast, tropic, lakes, rivers, canal, borders, names. Moving a block changes what covers
// what.
std::string mapDocument(const MapStyle& style) {
    const double w = mapWidth();
    const double h = mapHeight();
    const bool full = !style.focus;
    const auto width = [&](double px) { return number(px * style.lineScale); };
    const auto shown = [&](Region region) { return !style.focus || region == *style.focus; };
    const std::string egypt = pathData(outline(), true);
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number(w) << "\" height=\"" << number(h)
        << "\" viewBox=\"0 0 " << number(w) << " " << number(h) << "\">\n"
        << "<defs><clipPath id=\"egypt\"><path d=\"" << egypt << "\"/></clipPath>\n"
        << "<clipPath id=\"frame\"><rect width=\"" << number(w) << "\" height=\"" << number(h) << "\"/></clipPath>\n";
    // Each area's rings clip its marks; as separate paths they join, whichever way they run.
    const std::vector<RegionArea>& areas = regionAreas();
    const Box land = boundsOf(outline());
    // The index in the id ties each clip path to its area in the drawing loop below, so both loops
    // must walk the same list in the same order.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        svg << "<clipPath id=\"area" << i << "\">";
        for (const GeoLine& ring : areas[i].rings) svg << "<path d=\"" << pathData(ring, true) << "\"/>";
        svg << "</clipPath>\n";
    }
    // The whole country is first filled as desert, or pale when another region is in focus, so
    // land that no area covers still reads as desert.
    svg << "</defs>\n"
        << "<g clip-path=\"url(#frame)\">\n"
        << "<rect width=\"" << number(w) << "\" height=\"" << number(h) << "\" fill=\"" << kNeighbours << "\"/>\n"
        << "<path d=\"" << rings(seas()) << "\" fill=\"" << kSea << "\"/>\n"
        << "<g clip-path=\"url(#egypt)\">\n"
        << "<path d=\"" << egypt << "\" fill=\"" << (shown(Region::Desert) ? styleOf(Region::Desert).ground : kPaleLand)
        << "\"/>\n";
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const RegionStyle& look = styleOf(areas[i].region);
        const bool lit = shown(areas[i].region);
        std::vector<Box> boxes;
        for (const GeoLine& ring : areas[i].rings) {
            svg << "<path d=\"" << pathData(ring, true) << "\" fill=\"" << (lit ? look.ground : kPaleLand) << "\"/>\n";
            // Rings may reach past the country's outline. Cutting their boxes to the land avoids
            // writing marks that the clip would hide anyway.
            boxes.push_back(common(boundsOf(ring), land));
        }
        // Written after the area's last ring, so that no ring's fill hides marks of the same area.
        if (lit) svg << marksElement(look, marksIn(look, boxes, style.lineScale), "area" + std::to_string(i), style.lineScale);
    }
    // The clip to the country ends before its outline is stroked; inside it, the outer half of the
    // line would be cut away.
    svg << "</g>\n"
        << "<path d=\"" << egypt << "\" fill=\"none\" stroke=\"" << kShore << "\" stroke-width=\"" << width(1) << "\"/>\n";

    if (full) {
        // One projected point supplies y for the whole line, which relies on project() giving a
        // parallel of latitude the same y at any longitude.
        const MapPoint tropicWest = project({kTropicOfCancer, frame().northWest.lon});
        svg << "<path d=\"M0 " << number(tropicWest.y) << "H" << number(w)
            << "\" stroke=\"#45607a\" stroke-width=\"0.8\" stroke-dasharray=\"5 3\"/>\n";
    }
    svg << "<path d=\"" << rings(lakes()) << "\" fill=\"#9cc7e2\" stroke=\"" << kWater << "\" stroke-width=\""
        << width(0.8) << "\"/>\n";
    for (const GeoLine* river : {&nile(), &rosettaBranch(), &damiettaBranch()})
        svg << "<path d=\"" << pathData(*river, false) << "\" fill=\"none\" stroke=\"" << kWater << "\" stroke-width=\""
            << width(1.8) << "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"/>\n";
    svg << "<path d=\"" << pathData(suezCanal(), false) << "\" fill=\"none\" stroke=\"" << kWater << "\" stroke-width=\""
        << width(1.2) << "\"/>\n";
    // Dashes and gaps grow with the line, so the pattern keeps its look: at a scale of 2.2 the
    // first dash of 7 becomes 15.4.
    for (const GeoLine& border : landBorders())
        svg << "<path d=\"" << pathData(border, false) << "\" fill=\"none\" stroke=\"" << kBorderColour
            << "\" stroke-width=\"" << width(1.7) << "\" stroke-dasharray=\"" << width(7) << " " << width(2.5) << " "
            << width(1.5) << " " << width(2.5) << "\"/>\n";

    if (full) {
        // City symbols and city names come after the names of features and so stay on top where
        // they meet.
        for (const Label& label : featureLabels()) svg << labelElement(label);
        for (const City& city : cities()) svg << citySymbol(project(city.at));
        for (const Label& label : cityLabels()) svg << labelElement(label);
        svg << scaleBarElements();
    }
    // Drawn outside the clipped group. An inset of 0.75 is half the stroke of 1.5, so on the full
    // map the frame's outer edge lies on the picture's edge.
    svg << "</g>\n"
        << "<rect x=\"0.75\" y=\"0.75\" width=\"" << number(w - 1.5) << "\" height=\"" << number(h - 1.5)
        << "\" fill=\"none\" stroke=\"#6f7f5c\" stroke-width=\"" << width(1.5) << "\"/>\n"
        << "</svg>\n";
    return svg.str();
}

constexpr double kSampleWidth = 40;
constexpr double kSampleHeight = 24;

std::string sampleDocument(const std::string& body) {
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kSampleWidth << "\" height=\"" << kSampleHeight
        << "\" viewBox=\"0 0 " << kSampleWidth << " " << kSampleHeight << "\">\n"
        << body << "</svg>\n";
    return svg.str();
}

// A region's sample: a rounded plate in its fill, with its marks.
std::string regionSample(const RegionStyle& style) {
    // One rectangle serves as clip, fill and outline. Inset by 0.5 and stroked 1 wide, it fills
    // the 40 by 24 sample exactly; the outline comes last to cover the ends of the marks.
    const std::string plate = R"(x="0.5" y="0.5" width="39" height="23" rx="3")";
    return sampleDocument("<defs><clipPath id=\"plate\"><rect " + plate + "/></clipPath></defs>\n<rect " + plate +
                          " fill=\"" + style.ground + "\"/>\n" +
                          marksElement(style, marksIn(style, {{0, 0, kSampleWidth, kSampleHeight}}, 1), "plate", 1) +
                          "<rect " + plate + " fill=\"none\" stroke=\"#6b5b45\" stroke-width=\"1\"/>\n");
}

bool write(const fs::path& file, const std::string& content) {
    // Binary mode keeps the line ends the same on every platform.
    std::ofstream out(file, std::ios::binary);
    out << content;
    if (!out) std::fprintf(stderr, "make_map: cannot write %s\n", file.string().c_str());
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_map PROGRAM_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const fs::path folder = argv[1];
    rt::setProgramFolder(folder);
    text::registerFont(kLabelFont);
    if (!text::fontRegistered(kLabelFont)) {
        std::fprintf(stderr, "make_map: the label font is missing from %s\n", (folder / "assets" / "fonts").string().c_str());
        return 1;
    }
    const fs::path art = argv[2];
    fs::create_directories(art);

    bool ok = write(art / "map_regions.svg", mapDocument({}));
    for (const RegionStyle& style : kRegionStyles) {
        ok &= write(art / (std::string("map_locator_") + style.name + ".svg"), mapDocument({style.region, 2.2}));
        ok &= write(art / (std::string("legend_") + style.name + ".svg"), regionSample(style));
    }
    ok &= write(art / "legend_city.svg", sampleDocument(citySymbol({20, 12})));
    ok &= write(art / "legend_border.svg",
                sampleDocument(std::string("<path d=\"M3 12H37\" fill=\"none\" stroke=\"") + kBorderColour +
                               "\" stroke-width=\"1.7\" stroke-dasharray=\"7 2.5 1.5 2.5\"/>\n"));
    return ok ? 0 : 1;
}
