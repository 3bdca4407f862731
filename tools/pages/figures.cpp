#include "figures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include <librsvg/rsvg.h>

#include "drawing.h"
#include "lesson/content/egypt_map.h"
#include "problems.h"
#include "runtime/module.h"
#include "typesetting.h"

namespace pages {

namespace {

// The fills of the four regions, as the lesson's map has them.
constexpr std::uint32_t kSemiMediterranean = 0x8cc7b9;
constexpr std::uint32_t kSemiDesert = 0xf1eaad;
constexpr std::uint32_t kDesert = 0xefc383;
constexpr std::uint32_t kHighlands = 0xa4694a;

constexpr std::uint32_t kAxis = 0x555555;
constexpr std::uint32_t kGrid = 0xdcdcd4;
constexpr std::uint32_t kWarm = 0xc8412f;
constexpr std::uint32_t kCold = 0x3f7fb0;
constexpr std::uint32_t kSea = 0xcfe4ee;
constexpr std::uint32_t kSeaEdge = 0x4f86a6;

constexpr double kPi = std::numbers::pi;

text::TextStyle label(std::uint32_t colour = ink::kBody, double size = 0) {
    text::TextStyle s = styleOf(Role::Label, colour);
    if (size > 0) s.size = size;
    return s;
}

struct Bar {
    std::string name;
    double value;
    std::uint32_t fill;
};

// Bars from right to left in the order given, on a scale from 0 to `top` with a grid line
// every `step`; the scale stands at the right, headed by its unit.
void barChart(cairo_t* cr, const rt::Rect& area, const std::vector<Bar>& bars, double top, double step,
              const std::string& unit) {
    const double axis = area.x + area.w - 26;
    const double left = area.x + 6;
    const double high = area.y + 26;
    const double low = area.y + area.h - 20;
    auto yOf = [&](double v) { return low - v / top * (low - high); };
    for (double v = 0; v <= top + 1e-9; v += step) {
        strokeLine(cr, left, yOf(v), axis, yOf(v), v == 0 ? kAxis : kGrid, v == 0 ? 1 : 0.6);
        placeText(cr, arabicNumber(v), label(ink::kMuted), axis + 4, yOf(v) - 7, Anchor::LeftEnd);
    }
    strokeLine(cr, axis, high - 6, axis, low, kAxis, 1);
    placeText(cr, unit, label(ink::kMuted), axis + 4, area.y - 2, Anchor::LeftEnd);
    const double slot = (axis - left) / bars.size();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Bar& bar = bars[i];
        const double centre = axis - slot * (i + 0.5);
        const double width = slot * 0.42;
        const double y = yOf(bar.value);
        const rt::Rect column{centre - width / 2, y, width, std::max(low - y, 1.2)};
        fillRect(cr, column, bar.fill);
        setColour(cr, kAxis);
        cairo_set_line_width(cr, 0.6);
        cairo_rectangle(cr, column.x, column.y, column.w, column.h);
        cairo_stroke(cr);
        placeText(cr, arabicNumber(bar.value), label(ink::kBody, 10), centre, y - 16);
        placeText(cr, bar.name, label(), centre, low + 3);
    }
}

void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

void sun(cairo_t* cr, double x, double y, double r) {
    setColour(cr, 0xe8a317);
    circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 10; ++i) {
        const double a = 2 * kPi * i / 10;
        cairo_move_to(cr, x + std::cos(a) * (r + 3), y + std::sin(a) * (r + 3));
        cairo_line_to(cr, x + std::cos(a) * (r + 7), y + std::sin(a) * (r + 7));
    }
    cairo_stroke(cr);
}

void moon(cairo_t* cr, double x, double y, double r) {
    setColour(cr, 0x6f7fa8);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0.35 * kPi, 1.65 * kPi);
    cairo_arc_negative(cr, x + r * 0.55, y - r * 0.05, r * 0.85, 1.72 * kPi, 0.28 * kPi);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A thermometer whose bulb sits at `bottom`, filled to `level` of its tube (0 to 1).
void thermometer(cairo_t* cr, double x, double top, double bottom, double level, std::uint32_t fill) {
    const double tube = 9, bulb = 8.5;
    const double tubeBottom = bottom - bulb;
    setColour(cr, 0xffffff);
    roundedRect(cr, {x - tube / 2, top, tube, tubeBottom - top + 2}, tube / 2);
    circle(cr, x, bottom - bulb + 2, bulb);
    cairo_fill(cr);
    const double mercury = tubeBottom - (tubeBottom - top - 4) * level;
    fillRect(cr, {x - 2.2, mercury, 4.4, tubeBottom - mercury + 2}, fill);
    setColour(cr, fill);
    circle(cr, x, bottom - bulb + 2, bulb - 2.5);
    cairo_fill(cr);
    setColour(cr, kAxis);
    cairo_set_line_width(cr, 0.9);
    roundedRect(cr, {x - tube / 2, top, tube, tubeBottom - top + 2}, tube / 2);
    cairo_stroke(cr);
    circle(cr, x, bottom - bulb + 2, bulb);
    cairo_stroke(cr);
    for (int i = 1; i < 8; ++i) {
        const double y = tubeBottom - (tubeBottom - top - 4) * i / 8.0;
        strokeLine(cr, x + tube / 2, y, x + tube / 2 + (i % 2 ? 3 : 5), y, kAxis, 0.6);
    }
}

void arrowHead(cairo_t* cr, double x, double y, double angle, double size) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x - size * std::cos(angle - 0.45), y - size * std::sin(angle - 0.45));
    cairo_line_to(cr, x - size * std::cos(angle + 0.45), y - size * std::sin(angle + 0.45));
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A line from (x0, y0) to (x1, y1) with a head at its end.
void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, std::uint32_t colour, double width = 1.2) {
    strokeLine(cr, x0, y0, x1, y1, colour, width);
    setColour(cr, colour);
    arrowHead(cr, x1, y1, std::atan2(y1 - y0, x1 - x0), 6);
}

void dashedLine(cairo_t* cr, double x0, double y0, double x1, double y1, std::uint32_t colour, double width) {
    const double dashes[] = {4, 3};
    cairo_set_dash(cr, dashes, 2, 0);
    strokeLine(cr, x0, y0, x1, y1, colour, width);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Draws the SVG file `name` of the art folder fitted into `area`, its aspect kept, centred;
// returns where it was drawn.
std::filesystem::path& artFolder() {
    static std::filesystem::path folder;
    return folder;
}

rt::Rect drawArtwork(cairo_t* cr, const std::string& name, const rt::Rect& area) {
    const auto file = artFolder() / name;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
    double width = 0, height = 0;
    rt::Rect drawn;
    if (handle && !(rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 && height > 0))
        complain(file.string() + " has no size of its own");
    if (handle && width > 0 && height > 0) {
        const double scale = std::min(area.w / width, area.h / height);
        drawn = {area.x + (area.w - width * scale) / 2, area.y + (area.h - height * scale) / 2, width * scale,
                 height * scale};
        const RsvgRectangle viewport{drawn.x, drawn.y, drawn.w, drawn.h};
        if (!rsvg_handle_render_document(handle, cr, &viewport, &error)) complain(file.string() + " cannot be drawn");
    }
    if (!handle) complain(file.string() + " cannot be read: " + (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
    if (handle) g_object_unref(handle);
    return drawn;
}

}  // namespace

Figure yearlyRain() {
    return [](cairo_t* cr, const rt::Rect& area) {
        barChart(cr, area,
                 {{"الإسكندرية", 190, kSemiMediterranean}, {"القاهرة", 25, kSemiDesert}, {"أسوان", 1, kDesert}}, 200, 50,
                 "مم");
    };
}

Figure cairoTemperatures() {
    return [](cairo_t* cr, const rt::Rect& area) {
        barChart(cr, area, {{"يناير", 14, 0x9cc3e0}, {"يوليو", 28, 0xe59a7e}}, 30, 5, "°م");
    };
}

Figure desertDayAndNight() {
    return [](cairo_t* cr, const rt::Rect& area) {
        const double top = area.y + 40, bottom = area.y + area.h - 38;
        const double day = area.x + area.w * 0.8, night = area.x + area.w * 0.2;
        sun(cr, day, area.y + 15, 8);
        moon(cr, night, area.y + 15, 9);
        const double hotLevel = 0.92, coldLevel = 0.3;
        thermometer(cr, day, top, bottom, hotLevel, kWarm);
        thermometer(cr, night, top, bottom, coldLevel, kCold);
        placeText(cr, "نهار الصيف", label(ink::kBody, 10), day, bottom + 4);
        placeText(cr, "أكثر من ٤٠°م", label(kWarm, 10), day, bottom + 18);
        placeText(cr, "ليل الشتاء", label(ink::kBody, 10), night, bottom + 4);
        placeText(cr, "بارد", label(kCold, 10), night, bottom + 18);
        // The range between the two, read from the hot day down to the cold night.
        const double tube = bottom - 8.5 - top - 4;
        const double hot = bottom - 8.5 - tube * hotLevel, cold = bottom - 8.5 - tube * coldLevel;
        const double middle = (day + night) / 2;
        dashedLine(cr, middle, hot, day - 6, hot, kWarm, 0.7);
        dashedLine(cr, night + 6, cold, middle, cold, kCold, 0.7);
        arrow(cr, middle, (hot + cold) / 2, middle, hot + 1, kAxis);
        arrow(cr, middle, (hot + cold) / 2, middle, cold - 1, kAxis);
        const rt::Rect plate{middle - 38, (hot + cold) / 2 - 10, 76, 20};
        setColour(cr, 0xfffdf7);
        roundedRect(cr, plate, 4);
        cairo_fill(cr);
        placeText(cr, "مدى حراري كبير", label(ink::kCaption, 10), middle, plate.y + 1);
    };
}

Figure temperatureWithHeight() {
    return [](cairo_t* cr, const rt::Rect& area) {
        const double axis = area.x + area.w - 30;
        const double base = area.y + area.h - 10;
        const double summitHeight = 2629;
        const double scaleTop = 3000;
        const double high = area.y + 18;
        auto yOf = [&](double metres) { return base - metres / scaleTop * (base - high); };

        // The scale of heights.
        for (int m = 0; m <= 3000; m += 500) {
            strokeLine(cr, axis, yOf(m), axis + 4, yOf(m), kAxis, 0.8);
            placeText(cr, arabicNumber(m), label(ink::kMuted), axis + 6, yOf(m) - 7, Anchor::LeftEnd);
        }
        strokeLine(cr, axis, yOf(0), axis, yOf(scaleTop) - 4, kAxis, 1);
        placeText(cr, "متر", label(ink::kMuted), axis + 6, area.y - 8, Anchor::LeftEnd);

        // The mountain, its summit at Mount Catherine's height, snow on its top.
        const double foot = area.x + 8;
        const double peak = area.x + area.w * 0.3;
        const double far = area.x + area.w * 0.62;
        const double summit = yOf(summitHeight);
        const std::vector<rt::Point> ridge{{foot, base}, {foot + 40, yOf(700)}, {foot + 60, yOf(900)}, {peak - 26, yOf(2000)},
                                           {peak, summit}, {peak + 30, yOf(2150)}, {peak + 52, yOf(2350)},
                                           {peak + 90, yOf(1400)}, {peak + 130, yOf(900)}, {far, base}};
        cairo_move_to(cr, ridge[0].x, ridge[0].y);
        for (const rt::Point& p : ridge) cairo_line_to(cr, p.x, p.y);
        cairo_close_path(cr);
        setColour(cr, 0xd8b48c);
        cairo_fill_preserve(cr);
        setColour(cr, kHighlands);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        strokeLine(cr, far, base, axis, base, kHighlands, 1);
        // Snow on the top, down to 2400 m on both slopes.
        const double snowLine = yOf(2400);
        const double leftSlope = (summitHeight - 2400) / (summitHeight - 2000) * 26;
        const double rightSlope = (summitHeight - 2400) / (summitHeight - 2150) * 30;
        setColour(cr, 0xffffff);
        cairo_move_to(cr, peak - leftSlope, snowLine);
        cairo_line_to(cr, peak, summit);
        cairo_line_to(cr, peak + rightSlope, snowLine);
        cairo_line_to(cr, peak + 6, yOf(2350));
        cairo_line_to(cr, peak + 1, yOf(2410));
        cairo_line_to(cr, peak - 4, yOf(2345));
        cairo_close_path(cr);
        cairo_fill(cr);

        // Three levels: two with their temperature, 1 °C less for every 150 m, and the summit's
        // left for the student to work out, as the page's question asks.
        struct Level {
            double metres;
            std::string words;
        };
        const std::vector<Level> levels{{0, "٣٠°م عند سطح البحر"}, {1500, "٢٠°م على ارتفاع ١٥٠٠ متر"},
                                        {summitHeight, "كم تبلغ الحرارة على قمة جبل سانت كاترين؟"}};
        for (const Level& level : levels) {
            const double y = yOf(level.metres);
            if (level.metres > 0) dashedLine(cr, peak + 4, y, axis, y, kCold, 0.8);
            setColour(cr, kWarm);
            circle(cr, axis, y, 2.2);
            cairo_fill(cr);
            placeText(cr, level.words, label(level.metres > 0 ? kCold : kWarm, 10), axis - 8, y - 19, Anchor::RightEnd);
        }
        placeText(cr, "٢٦٢٩ م", label(kHighlands, 10), peak - 12, summit - 8, Anchor::RightEnd);
    };
}

Figure risingSea() {
    return [](cairo_t* cr, const rt::Rect& area) {
        const double x0 = area.x, right = area.x + area.w, bottom = area.y + area.h;
        auto x = [&](double share) { return x0 + area.w * share; };
        const double shore = x(0.34);
        const double level = area.y + area.h * 0.4;
        const double risen = level - 11;
        const double soil = level + 22;  // where the ground water begins

        // The sea, and the ground of the coast and its lake.
        fillRect(cr, {x0, level, shore - x0, bottom - level}, kSea);
        const std::vector<rt::Point> surface{{shore, level - 2},       {x(0.46), level - 4}, {x(0.5), level + 5},
                                             {x(0.64), level + 5},     {x(0.68), level - 5}, {right, level - 24}};
        cairo_move_to(cr, shore, soil);
        for (const rt::Point& p : surface) cairo_line_to(cr, p.x, p.y);
        cairo_line_to(cr, right, soil);
        cairo_close_path(cr);
        setColour(cr, 0xd9c7a3);
        cairo_fill(cr);
        fillRect(cr, {x(0.495), level, x(0.645) - x(0.495), 5}, kSea);
        strokeLine(cr, x(0.495), level, x(0.645), level, kSeaEdge, 0.9);
        // Fresh ground water under the land, and the wedge of sea water pushing in under it.
        fillRect(cr, {shore, soil, right - shore, bottom - soil}, 0xbcdcea);
        setColour(cr, 0x6fa9c4);
        cairo_move_to(cr, shore, soil);
        cairo_line_to(cr, x(0.8), bottom);
        cairo_line_to(cr, shore, bottom);
        cairo_close_path(cr);
        cairo_fill(cr);
        strokeLine(cr, x0, level, shore, level, kSeaEdge, 1.2);

        // The expected level, over the low coast and the lake.
        dashedLine(cr, x0, risen, x(0.66), risen, kWarm, 1.1);
        arrow(cr, x(0.08), level - 1, x(0.08), risen + 2, kWarm, 1);

        placeText(cr, "منسوب البحر المتوقع", label(kWarm), x(0.12), risen - 19, Anchor::LeftEnd);
        placeText(cr, "منسوب البحر الحالي", label(kSeaEdge), x(0.02), level + 1, Anchor::LeftEnd);
        placeText(cr, "البحر المتوسط", label(kSeaEdge, 10), (x0 + shore) / 2, level + 24);
        placeText(cr, "بحيرة", label(kSeaEdge), x(0.57), level + 5);
        placeText(cr, "أرض منخفضة في شمال الدلتا", label(), right - 2, area.y, Anchor::RightEnd);
        placeText(cr, "مياه جوفية عذبة", label(0x2c6a8e), right - 4, soil + 4, Anchor::RightEnd);
        placeText(cr, "تسرب مياه البحر المالحة", label(0xffffff), shore + 4, bottom - 17, Anchor::LeftEnd);
    };
}

Figure regionMap() {
    return [](cairo_t* cr, const rt::Rect& area) {
        struct Key {
            const char* sample;
            const char* name;
        };
        const Key keys[] = {{"legend_semi_mediterranean.svg", "إقليم شبه البحر المتوسط"},
                            {"legend_semi_desert.svg", "الإقليم شبه الصحراوي"},
                            {"legend_desert.svg", "الإقليم الصحراوي"},
                            {"legend_highlands.svg", "إقليم المرتفعات"},
                            {"legend_city.svg", "مدن رئيسية"},
                            {"legend_border.svg", "الحدود السياسية"}};
        const double legendWidth = 128;
        const rt::Rect map = drawArtwork(cr, "map_regions.svg", {area.x, area.y, area.w - legendWidth - 8, area.h});
        // The scale's unit after the bar's far end, where the lesson's map places it.
        const lesson::egypt::ScaleBar bar = lesson::egypt::scaleBar();
        const double scale = map.w / lesson::egypt::mapWidth();
        placeText(cr, "كم", label(ink::kBody, 8), map.x + (bar.start.x + bar.length()) * scale + 7,
                  map.y + (bar.start.y + lesson::egypt::ScaleBar::kHeight) * scale - 10, Anchor::LeftEnd);
        const double right = area.x + area.w;
        const double pitch = 26;
        double y = area.y + (area.h - pitch * (std::size(keys) + 1)) / 2;
        placeText(cr, "مفتاح الخريطة", styleOf(Role::NoteTitle, ink::kHeading), right - 2, y, Anchor::RightEnd);
        y += pitch + 2;
        for (const Key& key : keys) {
            drawArtwork(cr, key.sample, {right - 30, y + 1, 30, 18});
            placeText(cr, key.name, label(ink::kBody, 10), right - 36, y + 1, Anchor::RightEnd);
            y += pitch;
        }
    };
}

Figure artwork(std::string name) {
    return [name = std::move(name)](cairo_t* cr, const rt::Rect& area) { drawArtwork(cr, name, area); };
}

void setArtFolder(const std::filesystem::path& folder) { artFolder() = folder; }

}  // namespace pages
