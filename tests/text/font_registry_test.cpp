// The font registry: fonts open only from the program's own folder, a missing file is
// reported once and shows nothing, and a clip whose check font is not yet available
// registers its fonts at the first frame after it becomes available.
#include <algorithm>
#include <fstream>
#include <unistd.h>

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
        folder_ = fs::temp_directory_path() / ("text_fonts_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_ / "assets/fonts");
        std::ofstream(folder_ / "assets/fonts/font_map.txt") << "Traditional Arabic | bold | Amiri-Bold.ttf |\n"
                                                                 "Arial | bold | LiberationSans-Bold.ttf |\n";
        rt::setProgramFolder(folder_);
        tracesBefore_ = rt::traceLog().size();
    }
    void TearDown() override {
        rt::setProgramFolder(DIST_DIR);
        fs::remove_all(folder_);
    }
    void bringFont(const std::string& file) {
        fs::copy_file(fs::path(DIST_DIR) / "assets/fonts" / file, folder_ / "assets/fonts" / file);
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
    registerFont(kTraditional);
    registerFont(kArialBold);
    EXPECT_FALSE(fontRegistered(kTraditional));
    EXPECT_EQ(tracesNaming("Traditional Arabic", "Amiri-Bold.ttf"), 1);

    const TextLayout missing = pointText("جغرافيا", styleIn(kTraditional));
    const TextLayout present = pointText("zoom", styleIn(kArialBold));
    EXPECT_TRUE(missing.laidOut().runs.empty());
    EXPECT_EQ(missing.text(), "جغرافيا");
    EXPECT_FALSE(present.laidOut().runs.empty());
}

TEST_F(FontFolder, RegisteringAgainChangesNothing) {
    bringFont("LiberationSans-Bold.ttf");
    registerFont(kArialBold);
    const unsigned long revision = fontRegistryRevision();
    registerFont(kArialBold);
    EXPECT_EQ(fontRegistryRevision(), revision);
}

TEST_F(FontFolder, ClipRegistersItsFontsOnceTheCheckFontIsAvailable) {
    rt::Clip clip("LateClip", 3);
    registerOwnFontsWhenAvailable(clip, {kTraditional, kArialBold});
    std::shared_ptr<TextBlock> caption;
    BlockRecord record;
    record.owner = &clip;
    record.name = "caption";
    record.box = {200, 40};
    record.content = {paragraphOf("جغرافيا", styleIn(kTraditional))};
    record.placement = rt::FrameRange{1, 3};
    declareBlock(record, &caption);
    finishDeclarations(clip, BlockKind::Static);
    clip.start();
    ASSERT_TRUE(caption);
    EXPECT_FALSE(fontRegistered(kTraditional));
    EXPECT_TRUE(caption->layout().laidOut().runs.empty());

    bringFont("Amiri-Bold.ttf");
    bringFont("LiberationSans-Bold.ttf");
    EXPECT_FALSE(fontRegistered(kTraditional));  // nothing happens between frames
    clip.gotoAndStop(2);
    EXPECT_TRUE(fontRegistered(kTraditional));
    EXPECT_TRUE(fontRegistered(kArialBold));
    EXPECT_FALSE(caption->layout().laidOut().runs.empty());
}

}  // namespace
}  // namespace text::test
