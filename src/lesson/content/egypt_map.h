// The geography behind the map of Egypt's climatic regions: the coordinates of the coast,
// the borders, the Nile and the cities, the four regions as school maps draw them, and the
// projection that turns degrees into the map's pixels. The map generator draws from here,
// and the screens that show the map place their texts by it.
//
// Projection: x = (longitude - 30.5) * cos 27°, y = -(latitude - 27), both in degrees of
// latitude, then scaled by pixelsPerDegree and moved so that the frame's north-west corner
// is the origin. One degree of latitude is about 111 km in every direction on this map,
// which sets the scale bar.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lesson::egypt {

// Degrees north and east.
struct GeoPoint {
    double lat = 0;
    double lon = 0;
};

// The map's own pixels, y running down.
struct MapPoint {
    double x = 0;
    double y = 0;
};

using GeoLine = std::vector<GeoPoint>;

inline constexpr double kKmPerDegree = 111;

// The map's frame: the part of the earth it shows and its pixels per degree of latitude.
struct Frame {
    GeoPoint northWest;
    GeoPoint southEast;
    double pixelsPerDegree = 0;
};
const Frame& frame();
double mapWidth();
double mapHeight();

MapPoint project(GeoPoint point);
// The length on the map of a distance on the ground.
double pixelsForKm(double km);
// The distance on the ground between two points, on a sphere of the earth's mean radius.
double greatCircleKm(GeoPoint a, GeoPoint b);

enum class Region { SemiMediterranean, SemiDesert, Desert, Highlands };

// Where a city's name stands beside its symbol.
enum class LabelSide { Left, Right, Above, Below };

struct City {
    std::string name;  // Arabic, as the map writes it
    GeoPoint at;
    Region region;
    LabelSide side;
};

// The land of Egypt, clockwise from the coast at the border with Libya.
const GeoLine& outline();
// The land borders: with Libya along the 25th meridian, with Sudan along the 22nd
// parallel, and from Rafah to Taba.
const std::vector<GeoLine>& landBorders();
// The seas' edges beyond Egypt: the Mediterranean and the Red Sea with its two gulfs, each
// a closed ring that takes in Egypt's own shore.
const std::vector<GeoLine>& seas();

// The Nile from the south to Cairo, and its two branches to the sea.
const GeoLine& nile();
const GeoLine& rosettaBranch();
const GeoLine& damiettaBranch();
// Closed rings of the lakes: Lake Nasser and Lake Qarun.
const std::vector<GeoLine>& lakes();
const GeoLine& suezCanal();
inline constexpr double kTropicOfCancer = 23.44;

// The regions as the map fills them over the desert, which is everything else: each a
// set of closed rings whose part inside the outline is that region. Later regions are
// drawn over earlier ones.
struct RegionArea {
    Region region;
    std::vector<GeoLine> rings;
};
const std::vector<RegionArea>& regionAreas();

// The region a point of Egypt belongs to, or none outside the outline.
std::optional<Region> regionAt(GeoPoint point);
bool insideEgypt(GeoPoint point);

const std::vector<City>& cities();

// The kilometre scale: a bar from `start` to the right, in `divisions` equal parts.
struct ScaleBar {
    static constexpr double kHeight = 5;
    MapPoint start;  // the top-left corner
    double km = 0;
    int divisions = 0;
    double length() const { return pixelsForKm(km); }
};
ScaleBar scaleBar();

}  // namespace lesson::egypt
