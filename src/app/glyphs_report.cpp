#include "app/glyphs_report.h"

#include <cmath>

#include "app/report_json.h"

namespace app {

std::string glyphsReport(const rt::TextNode& block) {
    const rt::Matrix toStage = block.stageMatrix();
    const double scale = std::hypot(toStage.a, toStage.b);
    Json lines = Json::array();
    for (const rt::LineBox& line : block.lines()) {
        const rt::Point start = toStage.map({line.left, line.baseline});
        Json clusters = Json::array();
        for (const rt::ClusterBox& cluster : line.clusters)
            clusters.push_back({{"index", cluster.index},
                                {"x", jsonNumber(toStage.map({cluster.x, line.baseline}).x)},
                                {"advance", jsonNumber(cluster.advance * scale)}});
        lines.push_back({{"baseline", jsonNumber(start.y)},
                         {"left", jsonNumber(start.x)},
                         {"width", jsonNumber(line.width * scale)},
                         {"clusters", std::move(clusters)},
                         {"missing", line.missing}});
    }
    return reportText({{"name", jsonName(block.name())}, {"text", block.text()}, {"lines", std::move(lines)}});
}

}  // namespace app
