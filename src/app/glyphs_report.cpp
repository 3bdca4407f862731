#include "app/glyphs_report.h"

#include <cmath>

#include "app/json_writer.h"

namespace app {

std::string glyphsReport(const text::TextBlock& block) {
    const rt::Matrix toStage = block.stageMatrix();
    const double scale = std::hypot(toStage.a, toStage.b);
    JsonWriter json;
    json.beginObject();
    json.key("name");
    if (block.name().empty()) json.null(); else json.value(block.name());
    json.key("text").value(block.text());
    json.key("lines").beginArray();
    for (const text::LineBox& line : block.layout().laidOut().lines) {
        const rt::Point start = toStage.map({line.left, line.baseline});
        json.beginObject();
        json.key("baseline").value(start.y).key("left").value(start.x).key("width").value(line.width * scale);
        json.key("clusters").beginArray();
        for (const text::ClusterBox& cluster : line.clusters) {
            json.beginObject().key("index").value(cluster.index);
            json.key("x").value(toStage.map({cluster.x, line.baseline}).x);
            json.key("advance").value(cluster.advance * scale).endObject();
        }
        json.endArray();
        json.key("missing").value(line.missing);
        json.endObject();
    }
    json.endArray();
    json.endObject();
    return json.str() + "\n";
}

}  // namespace app
