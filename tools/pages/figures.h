// The figures of the book's pages, each drawn into the rectangle it is given. Every number
// in them is one that the lesson's texts state, the summary and the quiz alike: rain and
// temperature at the lesson's stations, the fall of temperature with height, the peaks.
#pragma once

#include <filesystem>
#include <string>

#include "page_composer.h"

namespace pages {

// Yearly rain at Alexandria, Cairo and Aswan, one bar each.
Figure yearlyRain();
// Mean temperature at Cairo in January and in July.
Figure cairoTemperatures();
// A hot summer day and a cold winter night in the desert, on two thermometers.
Figure desertDayAndNight();
// A mountain from sea level to Mount Catherine's summit, with the temperature falling
// 1 °C for every 150 m, and the heights of the other peaks.
Figure temperatureWithHeight();
// A section across the low northern coast of the Delta: today's sea, the risen sea, and
// salt water creeping under the land.
Figure risingSea();
// The map of the climatic regions, with its legend at the right.
Figure regionMap();
// Artwork of the SVG folder that `setArtFolder` names (the lesson's maps), drawn through
// librsvg so that it stays vector, fitted into the area and centred.
Figure artwork(std::string name);
void setArtFolder(const std::filesystem::path& folder);

}  // namespace pages
