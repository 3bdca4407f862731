#include "lesson/content/egypt_map.h"

#include <cmath>
#include <numbers>

namespace lesson::egypt {

namespace {

constexpr double kCentralLon = 30.5;
constexpr double kCentralLat = 27;
constexpr double kEarthRadiusKm = 6371;

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Even-odd rule over a closed ring of points.
bool insideRing(const GeoLine& ring, GeoPoint p) {
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const GeoPoint& a = ring[i];
        const GeoPoint& b = ring[j];
        if ((a.lat > p.lat) != (b.lat > p.lat) && p.lon < (b.lon - a.lon) * (p.lat - a.lat) / (b.lat - a.lat) + a.lon)
            inside = !inside;
    }
    return inside;
}

// A ring of `sides` points round a centre, `radius` degrees of latitude across the ground.
GeoLine disc(GeoPoint centre, double radius, int sides = 24) {
    GeoLine ring;
    const double lonScale = 1 / std::cos(radians(centre.lat));
    for (int i = 0; i < sides; ++i) {
        const double a = 2 * std::numbers::pi * i / sides;
        ring.push_back({centre.lat + radius * std::sin(a), centre.lon + radius * std::cos(a) * lonScale});
    }
    return ring;
}

// Everything north of a line running west to east across the frame.
GeoLine northOf(GeoLine line) {
    const double top = frame().northWest.lat + 1;
    line.push_back({top, line.back().lon});
    line.push_back({top, line.front().lon});
    return line;
}

// The shore of the land, from the Libyan border eastwards and round Sinai, down the Red Sea
// to the Sudanese border. Where a city stands on the shore, the shore point lies a little
// seaward of it, so that the city's symbol falls on land.
const GeoLine& mediterraneanShore() {
    static const GeoLine shore{
        {31.65, 25.00},                                                  // the border at the coast
        {31.57, 25.15},                                                  // Sallum
        {31.61, 25.93},                                                  // Sidi Barrani
        {31.38, 27.24},                                                  // Marsa Matruh
        {30.83, 28.95},                                                  // El Alamein
        {31.23, 29.92},                                                  // Alexandria
        {31.32, 30.07},                                                  // Abu Qir
        {31.47, 30.37},                                                  // Rosetta mouth
        {31.60, 31.05},                                                  // Cape Burullus
        {31.52, 31.84},                                                  // Damietta mouth
        {31.29, 32.30},                                                  // Port Said
        {31.17, 33.10},                                                  // Bardawil
        {31.16, 33.80},                                                  // El Arish
        {31.29, 34.24},                                                  // Rafah
    };
    return shore;
}

const GeoLine& gulfOfAqabaShore() {
    static const GeoLine shore{
        {29.49, 34.89},  // Taba
        {29.03, 34.67},  // Nuweiba
        {28.49, 34.51},  // Dahab
        {27.91, 34.33},  // Sharm El Sheikh
        {27.73, 34.25},  // Ras Muhammad
    };
    return shore;
}

const GeoLine& gulfOfSuezEastShore() {
    static const GeoLine shore{
        {28.24, 33.62},  // El Tor
        {28.90, 33.18},  // Abu Rudeis
        {29.58, 32.70},  // Ras Sudr
        {29.97, 32.55},  // Suez
    };
    return shore;
}

const GeoLine& redSeaShore() {
    static const GeoLine shore{
        {29.60, 32.36},  // Ain Sokhna
        {29.11, 32.65},  // Zafarana
        {28.36, 33.08},  // Ras Gharib
        {27.26, 33.81},  // Hurghada
        {26.73, 33.94},  // Safaga
        {26.10, 34.28},  // Quseir
        {25.07, 34.89},  // Marsa Alam
        {23.95, 35.47},  // Berenice
        {23.90, 35.78},  // Ras Banas
        {23.55, 35.55},  // Foul Bay
        {23.13, 35.60},  // Shalateen
        {22.22, 36.64},  // the Halaib area
        {22.00, 36.87},  // the coast at 22° N
    };
    return shore;
}

void append(GeoLine& to, const GeoLine& from) { to.insert(to.end(), from.begin(), from.end()); }

void appendReversed(GeoLine& to, const GeoLine& from) { to.insert(to.end(), from.rbegin(), from.rend()); }

}  // namespace

const Frame& frame() {
    static const Frame f{{32.3, 24.4}, {21.0, 37.4}, 46};
    return f;
}

MapPoint project(GeoPoint p) {
    const double cosine = std::cos(radians(kCentralLat));
    const Frame& f = frame();
    const double x = (p.lon - kCentralLon) * cosine;
    const double y = -(p.lat - kCentralLat);
    const double left = (f.northWest.lon - kCentralLon) * cosine;
    const double top = -(f.northWest.lat - kCentralLat);
    return {(x - left) * f.pixelsPerDegree, (y - top) * f.pixelsPerDegree};
}

// Whole pixels, so that the map shown at its own size is drawn pixel for pixel.
double mapWidth() { return std::ceil(project({frame().northWest.lat, frame().southEast.lon}).x); }
double mapHeight() { return std::ceil(project({frame().southEast.lat, frame().northWest.lon}).y); }

double pixelsForKm(double km) { return km / kKmPerDegree * frame().pixelsPerDegree; }

double greatCircleKm(GeoPoint a, GeoPoint b) {
    const double dLat = radians(b.lat - a.lat);
    const double dLon = radians(b.lon - a.lon);
    const double h = std::pow(std::sin(dLat / 2), 2) +
                     std::cos(radians(a.lat)) * std::cos(radians(b.lat)) * std::pow(std::sin(dLon / 2), 2);
    return 2 * kEarthRadiusKm * std::asin(std::sqrt(h));
}

const GeoLine& outline() {
    static const GeoLine ring = [] {
        GeoLine r;
        append(r, mediterraneanShore());
        append(r, gulfOfAqabaShore());  // the land border from Rafah runs straight to Taba
        append(r, gulfOfSuezEastShore());
        append(r, redSeaShore());
        r.push_back({22.00, 25.00});  // west along the 22nd parallel to the corner at Gebel Uweinat
        return r;  // and north along the 25th meridian back to the coast
    }();
    return ring;
}

const std::vector<GeoLine>& landBorders() {
    static const std::vector<GeoLine> borders{
        {{31.65, 25.00}, {22.00, 25.00}},
        {{22.00, 25.00}, {22.00, 36.87}},
        {{31.29, 34.24}, {29.49, 34.89}},
    };
    return borders;
}

const std::vector<GeoLine>& seas() {
    static const std::vector<GeoLine> rings = [] {
        const Frame& f = frame();
        const double top = f.northWest.lat + 0.1;
        const double west = f.northWest.lon - 0.1;
        const double east = f.southEast.lon + 0.1;
        const double bottom = f.southEast.lat - 0.1;

        GeoLine mediterranean{{top, west}, {top, 34.85}, {32.08, 34.77}, {31.67, 34.57}, {31.52, 34.45}};
        appendReversed(mediterranean, mediterraneanShore());
        append(mediterranean, {{31.90, 24.70}, {32.02, west}});

        GeoLine red;
        append(red, {{29.97, 32.55}});  // Suez, the head of its gulf
        append(red, redSeaShore());
        append(red, {{21.50, 37.02}, {bottom, 37.15}, {bottom, east}, {24.80, east}});
        append(red, {{25.05, 37.27}, {26.23, 36.47}, {27.35, 35.69}, {27.95, 35.20}, {27.95, 34.57}});  // Arabia
        append(red, {{28.40, 34.75}, {29.29, 34.94}, {29.53, 35.00}});  // up the Gulf of Aqaba to its head
        append(red, gulfOfAqabaShore());
        append(red, gulfOfSuezEastShore());
        return std::vector<GeoLine>{mediterranean, red};
    }();
    return rings;
}

const GeoLine& nile() {
    static const GeoLine river{
        {21.00, 30.75}, {21.40, 31.00},                                  // Lake Nubia, beyond the border
        {21.80, 31.35}, {22.34, 31.63}, {22.60, 31.95}, {22.75, 32.30},  // Lake Nasser
        {23.10, 32.60}, {23.50, 32.80}, {23.97, 32.88},                  // to the High Dam
        {24.09, 32.90},                                                  // Aswan
        {24.47, 32.95}, {24.98, 32.88}, {25.29, 32.55},                  // Kom Ombo, Edfu, Esna
        {25.69, 32.64},                                                  // Luxor
        {26.16, 32.72},                                                  // Qena
        {26.05, 32.25}, {26.34, 31.89}, {26.56, 31.69},                  // Nag Hammadi, Girga, Sohag
        {27.18, 31.18},                                                  // Asyut
        {28.10, 30.75},                                                  // Minya
        {29.07, 31.10},                                                  // Beni Suef
        {30.04, 31.24},                                                  // Cairo
        {30.19, 31.13},                                                  // the head of the Delta
    };
    return river;
}

const GeoLine& rosettaBranch() {
    static const GeoLine branch{{30.19, 31.13}, {30.45, 30.95}, {30.82, 30.81}, {31.15, 30.60}, {31.40, 30.42},
                                {31.47, 30.37}};
    return branch;
}

const GeoLine& damiettaBranch() {
    static const GeoLine branch{{30.19, 31.13}, {30.47, 31.18}, {30.71, 31.24}, {31.04, 31.38}, {31.30, 31.65},
                                {31.42, 31.81}, {31.52, 31.84}};
    return branch;
}

const std::vector<GeoLine>& lakes() {
    static const std::vector<GeoLine> rings = [] {
        // Lake Nasser follows the valley from the High Dam south past Abu Simbel into Sudan.
        const GeoLine east{{23.95, 32.93}, {23.50, 32.88}, {23.10, 32.70}, {22.78, 32.42}, {22.65, 32.05},
                           {22.36, 31.75}, {21.85, 31.45}, {21.40, 31.10}};
        const GeoLine west{{21.42, 30.98}, {21.82, 31.28}, {22.30, 31.55}, {22.62, 31.80}, {22.95, 32.00},
                           {23.05, 32.30}, {23.15, 32.50}, {23.55, 32.74}, {23.95, 32.84}};
        GeoLine nasser = east;
        append(nasser, west);
        GeoLine qarun;
        for (int i = 0; i < 16; ++i) {
            const double a = 2 * std::numbers::pi * i / 16;
            qarun.push_back({29.47 + 0.045 * std::sin(a), 30.62 + 0.2 * std::cos(a)});
        }
        return std::vector<GeoLine>{nasser, qarun};
    }();
    return rings;
}

const GeoLine& suezCanal() {
    static const GeoLine canal{{31.29, 32.31}, {30.90, 32.32}, {30.58, 32.28}, {30.40, 32.36}, {30.20, 32.46},
                               {29.97, 32.55}};
    return canal;
}

const std::vector<RegionArea>& regionAreas() {
    static const std::vector<RegionArea> areas{
        // South of the coastal strip to about 29.5° N: the middle and south of the Delta,
        // Cairo and the Fayum, narrowing westwards so that Siwa stays in the desert.
        {Region::SemiDesert,
         {northOf({{30.45, 24.0},
                   {30.30, 26.5},
                   {30.00, 28.0},
                   {29.60, 29.4},
                   {29.10, 30.2},
                   {29.20, 30.9},
                   {29.45, 31.5},
                   {29.70, 32.3},
                   {29.90, 32.9},
                   {30.10, 33.6},
                   {30.25, 34.4},
                   {30.30, 35.5}})}},
        // A strip along the whole northern coast, some 20 to 60 km deep.
        {Region::SemiMediterranean,
         {northOf({{31.25, 24.0},
                   {31.25, 25.0},
                   {31.10, 26.0},
                   {31.05, 27.2},
                   {30.55, 28.9},
                   {30.75, 29.6},
                   {30.95, 30.3},
                   {31.05, 31.0},
                   {31.00, 31.8},
                   {30.95, 32.3},
                   {30.85, 33.0},
                   {30.80, 33.8},
                   {30.85, 34.5},
                   {30.85, 35.5}})}},
        {Region::Highlands,
         {
             // The Red Sea hills, from about 28.5° N to the border, 40 to 80 km inland.
             {{28.60, 32.90}, {28.30, 33.30}, {27.70, 33.70}, {27.00, 34.30}, {26.00, 34.80}, {25.00, 35.40},
              {24.00, 36.20}, {23.00, 36.50}, {22.50, 37.20}, {21.90, 37.50}, {21.90, 35.60}, {22.50, 35.50},
              {23.00, 35.20}, {24.00, 34.80}, {25.00, 34.30}, {26.00, 33.80}, {26.70, 33.45}, {27.50, 33.05},
              {28.30, 32.70}},
             // The southern Sinai massif, south of about 29° N.
             {{28.85, 33.05}, {29.00, 33.30}, {29.10, 33.80}, {29.05, 34.30}, {28.95, 35.00}, {27.50, 35.00},
              {27.50, 33.05}},
             disc({22.18, 36.35}, 0.35),  // Gebel Elba
             disc({21.90, 25.00}, 0.40),  // Gebel Uweinat, at the corner of the three borders
         }},
    };
    return areas;
}

bool insideEgypt(GeoPoint point) { return insideRing(outline(), point); }

std::optional<Region> regionAt(GeoPoint point) {
    if (!insideEgypt(point)) return std::nullopt;
    Region region = Region::Desert;
    for (const RegionArea& area : regionAreas())
        for (const GeoLine& ring : area.rings)
            if (insideRing(ring, point)) region = area.region;
    return region;
}

const std::vector<City>& cities() {
    static const std::vector<City> list{
        {"الإسكندرية", {31.20, 29.92}, Region::SemiMediterranean, LabelSide::Above},
        {"مرسى مطروح", {31.35, 27.24}, Region::SemiMediterranean, LabelSide::Above},
        {"بورسعيد", {31.26, 32.30}, Region::SemiMediterranean, LabelSide::Above},
        {"العريش", {31.13, 33.80}, Region::SemiMediterranean, LabelSide::Above},
        {"القاهرة", {30.04, 31.24}, Region::SemiDesert, LabelSide::Left},
        {"طنطا", {30.79, 31.00}, Region::SemiDesert, LabelSide::Left},
        {"أسيوط", {27.18, 31.18}, Region::Desert, LabelSide::Left},
        {"أسوان", {24.09, 32.90}, Region::Desert, LabelSide::Right},
        {"الخارجة", {25.45, 30.55}, Region::Desert, LabelSide::Below},
        {"سيوة", {29.20, 25.52}, Region::Desert, LabelSide::Right},
        {"سانت كاترين", {28.56, 33.95}, Region::Highlands, LabelSide::Below},
    };
    return list;
}

// Under the southern border, over Sudan, where the map draws nothing of Egypt.
ScaleBar scaleBar() {
    const MapPoint start = project({21.42, 26.2});
    return {start, 200, 4};
}

}  // namespace lesson::egypt
