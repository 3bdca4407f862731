#include "lesson/quiz/quiz_text.h"

#include <algorithm>
#include <limits>

namespace lesson::quiz {

text::TextStyle styleOf(const text::FontName& font, double size, std::uint32_t colour) {
    text::TextStyle style;
    style.font = font;
    style.size = size;
    style.colour = {colour};
    style.lineHeightPercent = kLineHeight;
    return style;
}

text::Paragraph rightAligned(const text::TextStyle& style, std::string_view utf8) {
    text::ParagraphStyle paragraph;
    paragraph.align = text::Align::End;
    return text::ParagraphBuilder(paragraph).add(style, utf8).build();
}

text::BlockRecord clipBlock(rt::Clip& owner, std::string name, text::BlockKind kind, text::BoxSize box,
                            std::vector<text::Paragraph> content) {
    text::BlockRecord record;
    record.owner = &owner;
    record.name = std::move(name);
    record.kind = kind;
    record.box = box;
    record.layout = text::LayoutType::Point;
    record.content = std::move(content);
    record.placement = rt::FrameRange{1, owner.totalFrames()};
    return record;
}

LineExtent firstLineOf(const text::BlockRecord& record) {
    const text::TextLayout probe(record.box, record.layout, record.container, record.content);
    const auto& lines = probe.laidOut().lines;
    if (lines.empty()) return {};
    return {lines.front().left, lines.front().left + lines.front().width, lines.front().baseline};
}

Span spanOf(const text::TextBlock& block, int first, int count) {
    Span span{std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(), 0, false};
    for (const text::LineBox& line : block.layout().laidOut().lines)
        for (const text::ClusterBox& cluster : line.clusters) {
            if (cluster.index < first || cluster.index >= first + count) continue;
            span.left = std::min(span.left, cluster.x);
            span.right = std::max(span.right, cluster.x + cluster.advance);
            span.baseline = line.baseline;
            span.found = true;
        }
    return span.found ? span : Span{};
}

double sentenceEndOn(const text::LineBox& line, const std::u32string& chars) {
    double end = line.left + line.width;
    for (const text::ClusterBox& cluster : line.clusters) {
        const auto index = static_cast<std::size_t>(cluster.index);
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
