/*
 * Resolves embedding levels once for a whole paragraph, then uses them to find where each
 * character of a line stands from the left.
 */
#include "text/bidi.h"

#include <numeric>

namespace text {

BidiLevels resolveLevels(const std::u32string& paragraph) {
    const auto length = static_cast<FriBidiStrIndex>(paragraph.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(paragraph.data());
    BidiLevels out;
    out.types.resize(paragraph.size());
    out.levels.resize(paragraph.size());
    std::vector<FriBidiBracketType> brackets(paragraph.size());
    fribidi_get_bidi_types(chars, length, out.types.data());
    fribidi_get_bracket_types(chars, length, out.types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    // Zero means failure; level 0 throughout then treats the text as plain left-to-right.
    if (!fribidi_get_par_embedding_levels_ex(out.types.data(), brackets.data(), length, &direction, out.levels.data()))
        std::fill(out.levels.begin(), out.levels.end(), 0);
    return out;
}

LineOrder reorderLine(const BidiLevels& paragraph, int start, int end) {
    const int length = end - start;
    // A copy, because FriBidi resets the levels of white space at the line's end and the
    // paragraph's own levels serve its other lines.
    std::vector<FriBidiLevel> levels = paragraph.levels;
    std::vector<FriBidiStrIndex> map(paragraph.levels.size());
    std::iota(map.begin(), map.end(), 0);
    // Without memory to reorder, the line keeps its stored order.
    if (!fribidi_reorder_line(0, paragraph.types.data(), length, start, FRIBIDI_PAR_LTR, levels.data(), nullptr,
                              map.data()))
        std::iota(map.begin(), map.end(), 0);
    LineOrder order;
    order.levels.assign(levels.begin() + start, levels.begin() + end);
    order.visualPosition.resize(length);
    // Inverts the map, which gives the paragraph index at each visual place. For a reversed line
    // of three starting at 10, the map holds 12, 11, 10 and the positions become 2, 1, 0.
    for (int visual = 0; visual < length; ++visual) order.visualPosition[map[start + visual] - start] = visual;
    return order;
}

}  // namespace text
