// Shaping: joined letter forms, fallback faces, missing glyphs and font features, checked
// on the glyphs that would be drawn.
#include "text_test_support.h"

namespace text::test {
namespace {

// Glyph numbers belong to one font file, so two lists can be compared only when both texts use the
// same face.
std::vector<unsigned long> glyphIds(const TextLayout& layout) {
    std::vector<unsigned long> ids;
    for (const GlyphRun& run : layout.laidOut().runs)
        for (const cairo_glyph_t& glyph : run.glyphs) ids.push_back(glyph.index);
    return ids;
}

std::vector<std::string> facesDrawing(const TextLayout& layout) {
    std::vector<std::string> files;
    for (const GlyphRun& run : layout.laidOut().runs) files.push_back(run.face->fileName());
    return files;
}

class Shaping : public TextTest {};

TEST_F(Shaping, ArabicLettersTakeJoinedForms) {
    for (const FontName& font : {kTraditional, kSimplified, kArialBold}) {
        const auto word = glyphIds(pointText("بيت", styleIn(font)));
        // The spaces keep the letters from joining. Left to right this gives taa, space, yaa,
        // space, baa, so the letters are at 0, 2 and 4.
        const auto alone = glyphIds(pointText("ب ي ت", styleIn(font)));
        ASSERT_EQ(word.size(), 3u) << font.describe();
        ASSERT_EQ(alone.size(), 5u) << font.describe();
        // Left to right: the final taa, the medial yaa, the initial baa.
        EXPECT_NE(word[0], alone[0]) << font.describe();
        EXPECT_NE(word[1], alone[2]) << font.describe();
        EXPECT_NE(word[2], alone[4]) << font.describe();
    }
}

TEST_F(Shaping, KashidaLengthensTheJoinedWord) {
    const TextStyle style = styleIn(kSimplified, 22);
    const LineBox stretched = firstLine("تعليمــات", style);
    // A missing glyph could also widen the line, so it is ruled out before the widths are
    // compared.
    EXPECT_EQ(stretched.missing, 0);
    EXPECT_GT(stretched.width, firstLine("تعليمات", style).width + 5);
}

TEST_F(Shaping, CharactersTheFirstFileLacksComeFromTheFallback) {
    const TextLayout layout = pointText("zoom ص 85", styleIn(kArialBold));
    // The Latin letters and the Arabic letter must come from two different files, with no
    // character left missing.
    const auto faces = facesDrawing(layout);
    EXPECT_NE(std::find(faces.begin(), faces.end(), "LiberationSans-Bold.ttf"), faces.end());
    EXPECT_NE(std::find(faces.begin(), faces.end(), "NotoSansArabic-Bold.ttf"), faces.end());
    EXPECT_EQ(layout.laidOut().lines.at(0).missing, 0);

    const TextLayout option = pointText("(أ)", styleIn(kSimplified));
    EXPECT_EQ(option.laidOut().lines.at(0).missing, 0);
}

TEST_F(Shaping, CharactersNoFileHasAreMissingGlyphs) {
    const TextLayout layout = pointText("ص 中文", styleIn(kTraditional));
    const LineBox& line = layout.laidOut().lines.at(0);
    EXPECT_EQ(line.missing, 2);
    const auto ids = glyphIds(layout);
    // Glyph 0 is a font's own sign for a missing character. The count matches the two Chinese
    // characters, so the Arabic letter and the space were found.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0ul), 2);
}

TEST_F(Shaping, FullestLigaturesTurnOnTheFontsDiscretionaryLigatures) {
    TextStyle standard = styleIn({"ALW Cool Hashimy.", Weight::Regular});
    TextStyle fullest = standard;
    fullest.ligatures = Ligatures::Fullest;
    // Lam and alef stay two glyphs at the style's default level and become one when the
    // discretionary ligatures are on.
    EXPECT_EQ(glyphIds(pointText("لا", standard)).size(), 2u);
    EXPECT_EQ(glyphIds(pointText("لا", fullest)).size(), 1u);
    // A font without discretionary ligatures sets the same glyphs at either level.
    TextStyle bodyFullest = styleIn(kTraditional);
    bodyFullest.ligatures = Ligatures::Fullest;
    EXPECT_EQ(glyphIds(pointText("الصف الأول الثانوى", bodyFullest)),
              glyphIds(pointText("الصف الأول الثانوى", styleIn(kTraditional))));
}

TEST_F(Shaping, KerningChangesAdvancesOnlyWhenOn) {
    TextStyle kerned = styleIn(kArialBold);
    kerned.kerning = true;
    const double plain = firstLine("AVAV To", styleIn(kArialBold)).width;
    // Kerning draws pairs such as AV closer together. The line must shrink by more than one whole
    // unit, so a rounding difference does not pass.
    EXPECT_LT(firstLine("AVAV To", kerned).width, plain - 1);
}

}  // namespace
}  // namespace text::test
