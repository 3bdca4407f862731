// The glyphs report of a text block: lines and clusters as drawn, in stage coordinates.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/glyphs_report.h"
#include "runtime/clip.h"
#include "runtime/module.h"
#include "text/font_registry.h"
#include "text/text_registry.h"

namespace {

// The screen's scale of 2 and position of (10, 20) turn a local point (x, y) into (10 + 2x, 20 +
// 2y) on the stage, and the expected values below are built from that.
TEST(GlyphsReport, LinesAndClustersInStageCoordinates) {
    rt::setProgramFolder(DIST_DIR);
    const text::FontName body{"Traditional Arabic", text::Weight::Bold};
    text::registerFont(body);
    rt::Clip screen("Screen", 1);
    screen.setScale(2, 2);
    screen.setPosition(10, 20);
    text::TextStyle style;
    style.font = body;
    style.size = 20;
    text::BlockRecord record;
    record.owner = &screen;
    record.name = "title_txt";
    record.kind = text::BlockKind::NamedField;
    record.box = {200, 40};
    record.content = {text::ParagraphBuilder().add(style, "ص 85").build()};
    record.placement = rt::FrameRange{1, 1};
    std::shared_ptr<text::TextBlock> title;
    // The 5 is a horizontal offset of the block in its owner, so it comes back in the expected
    // left edge but not in the baseline.
    text::declareBlock(record, &title, {5, 0});
    text::finishDeclarations(screen, text::BlockKind::NamedField);
    screen.start();
    ASSERT_TRUE(title);

    const auto report = nlohmann::json::parse(app::glyphsReport(*title));
    const text::LineBox& line = title->layout().laidOut().lines.at(0);
    EXPECT_EQ(report["name"], "title_txt");
    EXPECT_EQ(report["text"], "ص 85");
    ASSERT_EQ(report["lines"].size(), 1u);
    const auto& reported = report["lines"][0];
    EXPECT_NEAR(reported["baseline"].get<double>(), 20 + 2 * line.baseline, 1e-6);
    EXPECT_NEAR(reported["left"].get<double>(), 10 + 2 * (5 + line.left), 1e-6);
    // A width is a length, so it takes the scale but neither the screen's position nor the block's
    // offset.
    EXPECT_NEAR(reported["width"].get<double>(), 2 * line.width, 1e-6);
    std::vector<int> order;
    for (const auto& cluster : reported["clusters"]) order.push_back(cluster["index"]);
    // Indices count characters, not bytes: 0 is the letter, 1 the space, 2 and 3 the digits.
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1, 0})) << "the digits in stored order, then the letter";
    EXPECT_EQ(reported["missing"], 0);
}

}  // namespace
