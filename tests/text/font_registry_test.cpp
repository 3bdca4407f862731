// The font registry: fonts open only from the program's own folder, a missing file is
// reported once and shows nothing, and a clip whose check font is not yet available
// registers its fonts at the first frame after it becomes available.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>

#include <cairo.h>
#include <hb.h>

#include "runtime/module.h"
#include "runtime/trace.h"
#include "text/font_registry.h"
#include "text/own_fonts.h"
#include "text/text_registry.h"
#include "text_test_support.h"

namespace text::test {
namespace {

namespace fs = std::filesystem;

// A program folder of its own whose font map names files that are not there yet.
class FontFolder : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        // The process id and the test's name keep tests that run side by side, or one after
        // another, out of each other's folders.
        folder_ = fs::temp_directory_path() / ("text_fonts_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_ / "assets/fonts");
        std::ofstream(folder_ / "assets/fonts/font_map.txt") << "Traditional Arabic | bold | Amiri-Bold.ttf |\n"
                                                                 "Arial | bold | LiberationSans-Bold.ttf |\n";
        rt::setProgramFolder(folder_);
        // The log is shared by the whole process, so its length is noted here and tracesNaming()
        // counts only the lines added later.
        tracesBefore_ = rt::traceLog().size();
    }
    void TearDown() override {
        // The program folder is also shared, so it is set back before the scratch folder
        // disappears.
        rt::setProgramFolder(DIST_DIR);
        fs::remove_all(folder_);
    }
    void bringFont(const std::string& file) {
        // copy_file throws when the target exists, so a test can bring a file only once this way,
        // whereas bringChanged() overwrites.
        fs::copy_file(fs::path(DIST_DIR) / "assets/fonts" / file, folder_ / "assets/fonts" / file);
    }
    // Brings a copy of a font that `change` has altered first.
    void bringChanged(const std::string& file, const std::function<void(std::string&)>& change) {
        std::string bytes = fileBytes(fs::path(DIST_DIR) / "assets/fonts" / file);
        change(bytes);
        std::ofstream(folder_ / "assets/fonts" / file, std::ios::binary) << bytes;
    }
    static std::string fileBytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Trace lines since the test began that name both.
    long tracesNaming(const std::string& a, const std::string& b) const {
        const auto& log = rt::traceLog();
        return std::count_if(log.begin() + static_cast<long>(tracesBefore_), log.end(), [&](const std::string& line) {
            return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
        });
    }

    fs::path folder_;
    std::size_t tracesBefore_ = 0;
};

TEST_F(FontFolder, MissingFileIsReportedOnceAndItsTextShowsNothing) {
    bringFont("LiberationSans-Bold.ttf");
    EXPECT_FALSE(fontAvailable(kTraditional));
    registerFont(kTraditional);
    // The repeated call is the point here: it tries the missing file again but must not add a
    // second trace line.
    registerFont(kTraditional);
    registerFont(kArialBold);
    EXPECT_FALSE(fontRegistered(kTraditional));
    EXPECT_EQ(tracesNaming("Traditional Arabic", "Amiri-Bold.ttf"), 1);

    const TextLayout missing = pointText("جغرافيا", styleIn(kTraditional));
    const TextLayout present = pointText("zoom", styleIn(kArialBold));
    // Without its font the text yields no runs, yet it keeps its characters, and the text in the
    // other font is laid out as usual.
    EXPECT_TRUE(missing.laidOut().runs.empty());
    EXPECT_EQ(missing.text(), "جغرافيا");
    EXPECT_FALSE(present.laidOut().runs.empty());
}

TEST_F(FontFolder, ADamagedFontIsReportedOnceAndItsCharactersCountAsMissing) {
    struct Case { const char* what; std::function<void(std::string&)> change; };
    // A font's table directory starts at byte 12 with 16 bytes for each table, so a cut at 40
    // falls inside the second record. Byte 12 + 8 is the high byte of the first table's offset,
    // and 0x7f there points about 2 GB into the file.
    const Case cases[] = {
        {"cut to half its length", [](std::string& b) { b.resize(b.size() / 2); }},
        {"cut inside its table directory", [](std::string& b) { b.resize(40); }},
        {"a table moved past the end", [](std::string& b) { b[12 + 8] = '\x7f'; }},
        {"no font at all", [](std::string& b) { b = "<html>not found</html>"; }},
    };
    for (const Case& c : cases) {
        fs::remove(folder_ / "assets/fonts/Amiri-Bold.ttf");
        bringChanged("Amiri-Bold.ttf", c.change);
        // Moved away and back, the registry reads the map afresh and forgets what it reported.
        rt::setProgramFolder(DIST_DIR);
        // Asked while the other folder is set, so that the registry meets the change. Two folder
        // changes in a row with no question between them would end where they began.
        fontRegistryRevision();
        rt::setProgramFolder(folder_);
        const std::size_t before = rt::traceLog().size();
        registerFont(kTraditional);
        EXPECT_FALSE(fontRegistered(kTraditional)) << c.what;
        // Exactly one new line for each kind of damage, counted from just before the registration.
        ASSERT_EQ(rt::traceLog().size(), before + 1) << c.what;
        const std::string& line = rt::traceLog().back();
        EXPECT_NE(line.find("Amiri-Bold.ttf is damaged"), std::string::npos) << c.what << ": " << line;

        const TextLayout text = pointText("جغرافيا", styleIn(kTraditional));
        ASSERT_EQ(text.laidOut().lines.size(), 1u);
        // The word has seven letters, and each counts as missing.
        EXPECT_EQ(text.laidOut().lines[0].missing, 7) << c.what << ": no font of the text can draw them";
    }
}

TEST_F(FontFolder, AGlyphThatCannotBeDrawnCountsAsMissingAndTheRestIsDrawn) {
    // The outline of "A" in LiberationSans-Bold claims more contours than any glyph has.
    bringChanged("LiberationSans-Bold.ttf", [](std::string& b) {
        // Font files store numbers with the high byte first. The casts to unsigned char keep bytes
        // from 0x80 up from turning negative and spoiling the combined value.
        const auto u16 = [&](std::size_t at) { return unsigned(static_cast<unsigned char>(b[at])) << 8 | static_cast<unsigned char>(b[at + 1]); };
        const auto u32 = [&](std::size_t at) { return std::size_t(u16(at)) << 16 | u16(at + 2); };
        std::map<std::string, std::size_t> table;
        // The table count is at byte 4. Each record begins with a four-letter tag and holds the
        // table's offset 8 bytes in, so the map leads from tag to position in the file.
        for (std::size_t t = 0, count = u16(4); t < count; ++t) table[b.substr(12 + t * 16, 4)] = u32(12 + t * 16 + 8);
        // A read-only blob refers to the string's bytes without copying them, so the bytes are
        // altered only after the face and blob are destroyed.
        hb_blob_t* blob = hb_blob_create(b.data(), unsigned(b.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        hb_face_t* face = hb_face_create(blob, 0);
        hb_font_t* font = hb_font_create(face);
        hb_codepoint_t glyph = 0;
        ASSERT_TRUE(hb_font_get_nominal_glyph(font, 'A', &glyph));
        hb_font_destroy(font);
        hb_face_destroy(face);
        hb_blob_destroy(blob);
        // The "head" table says how "loca" stores glyph offsets: 1 means 32-bit byte offsets,
        // otherwise 16-bit values holding half the offset, so a stored 100 means byte 200.
        const bool longOffsets = u16(table.at("head") + 50) == 1;
        const std::size_t offset = longOffsets ? u32(table.at("loca") + 4 * glyph) : 2 * u16(table.at("loca") + 2 * glyph);
        // A glyph's data opens with its contour count as a signed 16-bit number. 0x7fff is 32767,
        // the largest positive count; a negative one would mark a composite glyph instead.
        b[table.at("glyf") + offset] = '\x7f';
        b[table.at("glyf") + offset + 1] = '\xff';
    });
    registerFont(kArialBold);
    // Only one outline is damaged, so the font as a whole must still register and the fault must
    // show up at the glyph.
    ASSERT_TRUE(fontRegistered(kArialBold));
    const TextLayout text = pointText("BAB", styleIn(kArialBold, 40));
    const LaidOutText& laid = text.laidOut();
    EXPECT_EQ(laid.lines.at(0).missing, 1);
    ASSERT_EQ(laid.runs.size(), 1u);
    EXPECT_EQ(laid.runs[0].glyphs.size(), 2u) << "the two B are drawn, the A is left out";

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 60);
    cairo_t* cr = cairo_create(surface);
    text.paint(cr);
    // A cairo context that meets an error stays in that state and ignores later drawing, so a bad
    // glyph passed to it could cost the good letters too.
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(surface);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface));
    // Cairo gives the stride in bytes, and a row may be longer than its 400 pixels; dividing by 4
    // gives the step for 32-bit pixels.
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    // Alpha is the top byte of an ARGB32 pixel, so this counts the pixels that are more than half
    // covered.
    int inked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 400; ++x) inked += (pixels[y * stride + x] >> 24) > 128;
    EXPECT_GT(inked, 200) << "the letters that can be drawn still are";
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST_F(FontFolder, RegisteringAgainChangesNothing) {
    bringFont("LiberationSans-Bold.ttf");
    registerFont(kArialBold);
    // Taken after the first registration, so that only the repeated one could still change it.
    const unsigned long revision = fontRegistryRevision();
    registerFont(kArialBold);
    EXPECT_EQ(fontRegistryRevision(), revision);
}

TEST_F(FontFolder, ClipRegistersItsFontsOnceTheCheckFontIsAvailable) {
    rt::Clip clip("LateClip", 3);
    // Neither font file exists yet, so this call can only leave the registration waiting for a
    // later frame of the clip.
    registerOwnFontsWhenAvailable(clip, {kTraditional, kArialBold});
    std::shared_ptr<TextBlock> caption;
    BlockRecord record;
    record.owner = &clip;
    record.name = "caption";
    record.box = {200, 40};
    record.content = {paragraphOf("جغرافيا", styleIn(kTraditional))};
    record.placement = rt::FrameRange{1, 3};
    // The block is declared with the address of the caption pointer, which is expected to be
    // filled once the clip has started.
    declareBlock(record, &caption);
    finishDeclarations(clip, BlockKind::Static);
    clip.start();
    ASSERT_TRUE(caption);
    EXPECT_FALSE(fontRegistered(kTraditional));
    EXPECT_TRUE(caption->layout().laidOut().runs.empty());

    bringFont("Amiri-Bold.ttf");
    bringFont("LiberationSans-Bold.ttf");
    EXPECT_FALSE(fontRegistered(kTraditional));  // nothing happens between frames
    // Entering frame 2 is what triggers the registration. The caption spans frames 1 to 3, so the
    // same block stays in place and has to be laid out again with the new font.
    clip.gotoAndStop(2);
    EXPECT_TRUE(fontRegistered(kTraditional));
    EXPECT_TRUE(fontRegistered(kArialBold));
    EXPECT_FALSE(caption->layout().laidOut().runs.empty());
}

}  // namespace
}  // namespace text::test
