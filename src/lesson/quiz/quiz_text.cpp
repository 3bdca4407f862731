/*
 * Measures laid-out text so that drawings can be placed against it, and builds transforms for
 * placing them. The searches compare cluster indices with positions in the text, so both must
 * refer to the same text.
 */
#include "lesson/quiz/quiz_text.h"

#include <algorithm>
#include <limits>

namespace lesson::quiz {

Span spanOf(const text::TextBlock& block, int first, int count) {
    // The edges start reversed so that the first match sets both.
    Span span{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(), 0, false};
    for (const text::LineBox& line : block.layout().laidOut().lines)
        for (const text::ClusterBox& cluster : line.clusters) {
            if (cluster.index < first || cluster.index >= first + count) continue;
            span.left = std::min(span.left, cluster.x);
            span.right = std::max(span.right, cluster.x + cluster.advance);
            // A range that runs over two lines would merge their extents and keep the later
            // baseline, so ask for characters of one line.
            span.baseline = line.baseline;
            span.found = true;
        }
    return span.found ? span : Span{};
}

double sentenceEndOn(const text::LineBox& line, const std::u32string& chars) {
    // This right edge is also the result for an empty or blank line.
    double end = line.left + line.width;
    for (const text::ClusterBox& cluster : line.clusters) {
        const auto index = static_cast<std::size_t>(cluster.index);
        // An index past the end of the text counts as a space and cannot move the edge.
        const char32_t c = index < chars.size() ? chars[index] : U' ';
        if (c != U' ' && c != U'\t') end = std::min(end, cluster.x);
    }
    return end;
}

rt::Transform at(double x, double y, double alpha) {
    rt::Transform t;
    t.x = x;
    t.y = y;
    t.alpha = alpha;
    return t;
}

}  // namespace lesson::quiz
