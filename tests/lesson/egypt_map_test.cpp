// The geography of the map of climatic regions, and the files that the generator draws.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "lesson/content/egypt_map.h"

namespace {

using namespace lesson::egypt;

// Coordinates are in degrees, latitude north first and then longitude east, so Cairo is 30.04 N,
// 31.24 E. Keep that order in new entries: both numbers are of similar size here, and a swapped
// pair would still look plausible.
const GeoPoint kCairo{30.04, 31.24};
const GeoPoint kAlexandria{31.20, 29.92};
const GeoPoint kAswan{24.09, 32.90};
const GeoPoint kSallum{31.57, 25.15};
const GeoPoint kRafah{31.29, 34.24};
const GeoPoint kAsyut{27.18, 31.18};
const GeoPoint kHurghada{27.26, 33.81};

// Straight-line distance in map pixels between two projected places. Divide it by the scale bar's
// pixels per kilometre to get kilometres.
double mapDistance(GeoPoint a, GeoPoint b) {
    const MapPoint p = project(a);
    const MapPoint q = project(b);
    return std::hypot(q.x - p.x, q.y - p.y);
}

// The projection keeps distances true north to south everywhere and east to west along
// the 27th parallel, through the middle of the country; the map's distances there, and
// across the Delta, measure true by the scale bar.
TEST(EgyptMap, TheScaleBarMeasuresDistancesOnTheMapAsOnTheGround) {
    const ScaleBar bar = scaleBar();
    // A fatal check, because the next line divides by this value.
    ASSERT_GT(bar.km, 0);
    const double pixelsPerKm = bar.length() / bar.km;
    struct Case { const char* between; GeoPoint a, b; };
    // Cairo and Alexandria lie north of the 27th parallel, where the map draws east to west a
    // little too long. Their 1.32 degrees of longitude are about 126 km on the ground but about
    // 131 km on the map. With 129 km north to south that makes about 184 km against 180, a ratio
    // near 1.02, which the 3 percent tolerance admits.
    for (const Case& c : {Case{"Cairo and Alexandria", kCairo, kAlexandria}, Case{"Cairo and Aswan", kCairo, kAswan},
                          Case{"Asyut and Hurghada", kAsyut, kHurghada}}) {
        const double measured = mapDistance(c.a, c.b) / pixelsPerKm;
        const double ground = greatCircleKm(c.a, c.b);
        EXPECT_NEAR(measured / ground, 1, 0.03) << c.between << ": " << measured << " km on the map, " << ground
                                                << " km on the ground";
    }
    // Checked against a fixed figure, since an error shared by the map's scale and the distance
    // formula would cancel out in the ratios above.
    EXPECT_NEAR(greatCircleKm(kCairo, kAlexandria), 180, 8) << "the distance formula itself";
}

// Map y grows downwards, so the more northerly of two places has the smaller y, while x grows
// towards the east.
TEST(EgyptMap, PlacesStandOnTheRightSideOfEachOther) {
    const MapPoint cairo = project(kCairo);
    const MapPoint alexandria = project(kAlexandria);
    EXPECT_LT(alexandria.x, cairo.x) << "Alexandria lies west of Cairo";
    EXPECT_LT(alexandria.y, cairo.y) << "and north of it";
    EXPECT_GT(project(kAswan).y, cairo.y) << "Aswan lies south of Cairo";
    EXPECT_LT(project(kSallum).x, project(kRafah).x) << "Sallum lies west of Rafah";
}

TEST(EgyptMap, EveryCityLiesInsideTheOutlineInItsOwnRegionAndOnTheMap) {
    // Four is the least that can give each of the four regions a city. The check also keeps the
    // loop below from passing on an empty list.
    ASSERT_GE(cities().size(), 4u);
    for (const City& city : cities()) {
        EXPECT_TRUE(insideEgypt(city.at)) << city.name;
        // A point that belongs to no region gives an empty optional, which equals no region, so
        // such a city fails here too.
        EXPECT_EQ(regionAt(city.at), city.region) << city.name;
        const MapPoint p = project(city.at);
        EXPECT_GT(p.x, 0) << city.name;
        EXPECT_LT(p.x, mapWidth()) << city.name;
        EXPECT_GT(p.y, 0) << city.name;
        EXPECT_LT(p.y, mapHeight()) << city.name;
    }
    // Covers the other direction: the loop above would still pass if one region had no city at
    // all.
    for (Region region : {Region::SemiMediterranean, Region::SemiDesert, Region::Desert, Region::Highlands}) {
        bool named = false;
        for (const City& city : cities()) named = named || city.region == region;
        EXPECT_TRUE(named) << "a city in every region";
    }
}

TEST(EgyptMap, RegionsFallWhereSchoolMapsDrawThem) {
    struct Case { const char* place; GeoPoint at; std::optional<Region> region; };
    // The points without a region lie on several sides of the country, some of them close to the
    // border. The one in Libya is at 24.70 E, west of Sallum's 25.15, and the one in Sudan is half
    // a degree south of the 22nd parallel. The Gulf of Suez point lies between two parts of Egypt,
    // so a rough outline that closed the gulf would fail there.
    const Case cases[] = {
        {"the coast west of Marsa Matruh", {31.30, 26.50}, Region::SemiMediterranean},
        {"the Fayum", {29.31, 30.84}, Region::SemiDesert},
        {"the Western Desert", {27.00, 27.00}, Region::Desert},
        {"Upper Egypt at Luxor", {25.69, 32.64}, Region::Desert},
        {"central Sinai", {29.60, 33.80}, Region::Desert},
        {"Mount Catherine", {28.52, 33.97}, Region::Highlands},
        {"the Red Sea hills behind Quseir", {26.10, 33.95}, Region::Highlands},
        {"Gebel Elba", {22.18, 36.35}, Region::Highlands},
        {"Gebel Uweinat's slopes in Egypt", {22.10, 25.10}, Region::Highlands},
        {"the Mediterranean", {32.00, 30.00}, std::nullopt},
        {"the Red Sea", {25.00, 35.80}, std::nullopt},
        {"the Gulf of Suez", {28.80, 32.95}, std::nullopt},
        {"Libya", {27.00, 24.70}, std::nullopt},
        {"Sudan", {21.50, 30.00}, std::nullopt},
        {"the Negev", {30.50, 34.80}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(regionAt(c.at), c.region) << c.place;
}

// The bar's start is its left upper corner: its length is added to x and its height to y. The
// whole bar has to lie within the map, not just its start.
TEST(EgyptMap, TheScaleBarStandsOnTheMapClearOfEgypt) {
    const ScaleBar bar = scaleBar();
    EXPECT_GT(bar.start.x, 0);
    EXPECT_LT(bar.start.x + bar.length(), mapWidth());
    EXPECT_GT(bar.start.y, project({22.0, 30.0}).y) << "south of the border with Sudan";
    EXPECT_LT(bar.start.y + ScaleBar::kHeight, mapHeight());
}

std::string readArt(const std::string& file) {
    std::ifstream in(std::string(LESSON_SVG_DIR) + "/art/" + file);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// The renderer would draw text elements in the device's fonts; an element's own opacity
// costs an offscreen pass, and a pattern fill is drawn many times slower at any scale but
// one. The map sets its names as outlines, fades with fill-opacity and draws its marks.
TEST(EgyptMap, TheDrawnMapAndItsSamplesHoldNoTextNoElementOpacityAndNoPattern) {
    for (const char* file : {"map_regions.svg", "map_locator_semi_mediterranean.svg", "map_locator_semi_desert.svg",
                             "map_locator_desert.svg", "map_locator_highlands.svg", "legend_semi_mediterranean.svg",
                             "legend_semi_desert.svg", "legend_desert.svg", "legend_highlands.svg", "legend_city.svg",
                             "legend_border.svg"}) {
        const std::string svg = readArt(file);
        // This has to be fatal and come first, because an empty string would pass the three checks
        // for absence below.
        ASSERT_NE(svg.find("<svg"), std::string::npos) << file << " was drawn";
        EXPECT_EQ(svg.find("<text"), std::string::npos) << file;
        // The leading space matters. It matches an attribute named exactly opacity and leaves
        // fill-opacity alone, where a hyphen stands before the word.
        EXPECT_EQ(svg.find(" opacity="), std::string::npos) << file;
        EXPECT_EQ(svg.find("<pattern"), std::string::npos) << file;
    }
    const std::string map = readArt("map_regions.svg");
    // The cast drops any fraction and the text then adds .0, so a map 900 wide has to appear as
    // width="900.0". A width of 900.5 written to the file would not match.
    EXPECT_NE(map.find("width=\"" + std::to_string(static_cast<int>(mapWidth())) + ".0\""), std::string::npos)
        << "drawn at the size the geography gives, in whole pixels";
}

}  // namespace
