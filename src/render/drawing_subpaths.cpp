#include "render/drawing_subpaths.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// A path of fewer steps than this is added whole: cutting it would save less than looking
// at its subpaths costs.
constexpr std::uint32_t kLongPath = 256;

// `v` as a float no larger, or no smaller, than it.
float floatBelow(double v) {
    const float f = float(v);
    return double(f) <= v ? f : std::nextafter(f, -INFINITY);
}
float floatAbove(double v) {
    const float f = float(v);
    return double(f) >= v ? f : std::nextafter(f, INFINITY);
}

using Subpath = DrawingSubpaths::Subpath;

// Cuts the rows from `y0` to `y1` as cutIntoRuns says, where `ids` are the subpaths that
// reach them and `areas` what each reaches.
void cutInto(PathRuns& cut, std::span<const Subpath> subpaths, const std::vector<DeviceArea>& areas, int y0, int y1,
             std::vector<std::uint32_t> ids, std::uint32_t mostVerbs) {
    if (ids.empty()) return;
    const auto verbs = [&](const std::vector<std::uint32_t>& of) {
        std::uint64_t sum = 0;
        for (const std::uint32_t id : of) sum += subpaths[id].verbCount;
        return sum;
    };
    const std::uint64_t total = verbs(ids);
    if (total > mostVerbs && y1 - y0 > 1) {
        const int middle = y0 + (y1 - y0) / 2;
        std::vector<std::uint32_t> above, below;
        for (const std::uint32_t id : ids) {
            if (areas[id].y0 < middle) above.push_back(id);
            if (areas[id].y1 > middle) below.push_back(id);
        }
        if (4 * std::max(verbs(above), verbs(below)) <= 3 * total) {
            cutInto(cut, subpaths, areas, y0, middle, std::move(above), mostVerbs);
            cutInto(cut, subpaths, areas, middle, y1, std::move(below), mostVerbs);
            return;
        }
    }
    cut.runs.push_back({y0, y1, std::uint32_t(cut.subpaths.size()), std::uint32_t(ids.size())});
    cut.subpaths.insert(cut.subpaths.end(), ids.begin(), ids.end());
}

}  // namespace

DrawingSubpaths::DrawingSubpaths(const DrawingModel& m) {
    first_.reserve(m.paths.size() + 1);
    for (const DrawingModel::Path& path : m.paths) {
        first_.push_back(std::uint32_t(subpaths_.size()));
        if (path.verbCount < kLongPath) continue;
        double box[4] = {};
        const auto keepBox = [&] {
            float* kept = subpaths_.back().box;
            kept[0] = floatBelow(box[0]), kept[1] = floatBelow(box[1]);
            kept[2] = floatAbove(box[2]), kept[3] = floatAbove(box[3]);
        };
        std::uint32_t point = path.firstPoint;
        for (std::uint32_t i = 0; i < path.verbCount; ++i) {
            const DrawingModel::Verb verb = m.verbs[path.firstVerb + i];
            if (i == 0 || verb == DrawingModel::Verb::Move) {
                if (i > 0) keepBox();
                subpaths_.push_back({path.firstVerb + i, 0, point, {}});
                box[0] = box[1] = INFINITY;
                box[2] = box[3] = -INFINITY;
            }
            ++subpaths_.back().verbCount;
            for (int k = 0; k < drawingVerbPoints(verb); ++k, ++point) {
                const double x = m.points[std::size_t(point) * 2], y = m.points[std::size_t(point) * 2 + 1];
                box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
                box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
            }
        }
        keepBox();
    }
    first_.push_back(std::uint32_t(subpaths_.size()));
}

std::span<const DrawingSubpaths::Subpath> DrawingSubpaths::of(std::uint32_t path) const {
    return std::span(subpaths_).subspan(first_[path], first_[path + 1] - first_[path]);
}

PathRuns cutIntoRuns(std::span<const Subpath> subpaths, const cairo_matrix_t& toDevice, const DeviceArea& touched,
                     const DeviceArea& open, std::uint32_t mostVerbs, double reach, double spread) {
    PathRuns cut;
    const DeviceArea area = open.within(touched);
    if (subpaths.empty() || !(area.x0 < area.x1 && area.y0 < area.y1)) return cut;
    cut.x0 = std::floor(touched.x0), cut.x1 = std::ceil(touched.x1);
    std::vector<DeviceArea> areas(subpaths.size());
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < subpaths.size(); ++i) {
        areas[i] = subpathArea(subpaths[i], toDevice, reach).grown(spread);
        if (areas[i].meets(area)) ids.push_back(i);
    }
    cutInto(cut, subpaths, areas, int(std::floor(area.y0)), int(std::ceil(area.y1)), std::move(ids), mostVerbs);
    return cut;
}

PathRuns cutIntoRows(const DeviceArea& touched, const DeviceArea& open, double mostPixels) {
    PathRuns cut;
    const DeviceArea area = open.within(touched);
    if (!(area.x0 < area.x1 && area.y0 < area.y1)) return cut;
    // The clip's sides stand where nothing more is drawn: beyond what the operation touches,
    // or at the sides of what can still be drawn on.
    cut.x0 = std::floor(std::max(touched.x0, open.x0)), cut.x1 = std::ceil(std::min(touched.x1, open.x1));
    const int rows = int(std::clamp(std::floor(mostPixels / (cut.x1 - cut.x0)), 1.0, 1e6));
    const int top = int(std::floor(area.y0)), bottom = int(std::ceil(area.y1));
    for (int y = top; y < bottom; y += rows) cut.runs.push_back({y, std::min(bottom, y + rows), 0, 0});
    return cut;
}

DeviceArea subpathArea(const DrawingSubpaths::Subpath& s, const cairo_matrix_t& m, double pad) {
    const double cx = (double(s.box[0]) + s.box[2]) / 2, cy = (double(s.box[1]) + s.box[3]) / 2;
    const double hx = (double(s.box[2]) - s.box[0]) / 2 + pad, hy = (double(s.box[3]) - s.box[1]) / 2 + pad;
    const double x = m.xx * cx + m.xy * cy + m.x0, y = m.yx * cx + m.yy * cy + m.y0;
    const double ex = std::abs(m.xx) * hx + std::abs(m.xy) * hy, ey = std::abs(m.yx) * hx + std::abs(m.yy) * hy;
    return {x - ex, y - ey, x + ex, y + ey};
}

}  // namespace render
