// Text blocks declared by clips and button faces: shown by frame range and by button
// state, present at start or not, named fields taking new text, and the glyphs report.
#include "runtime/shape.h"
#include "text/text_registry.h"
#include "text_test_support.h"

namespace text::test {
namespace {

class TextBlocks : public TextTest {
protected:
    // The record points at the owner without holding it, so the owner has to outlive it. Clips
    // pass a frame range as placement, buttons a state and a stacking position.
    static BlockRecord record(rt::DisplayObject& owner, const std::string& name, BlockPlacement placement,
                              const std::string& content = "جغرافيا") {
        BlockRecord r;
        r.owner = &owner;
        r.name = name;
        r.box = {200, 40};
        r.content = {paragraphOf(content, styleIn(kTraditional))};
        r.placement = placement;
        return r;
    }

    // Plain pointers let the tests compare identity as well as order: the same block kept, or
    // another in its place.
    static std::vector<const rt::DisplayObject*> shown(const rt::DisplayObject& owner) {
        std::vector<const rt::DisplayObject*> out;
        for (const auto& child : owner.children()) out.push_back(child.get());
        return out;
    }
};

TEST_F(TextBlocks, FrameVaryingClipShowsTheBlocksOfEachFrame) {
    rt::Clip clip("Summary", 5);
    std::shared_ptr<TextBlock> heading, single, late;
    BlockRecord a = record(clip, "heading", rt::FrameRange{1, 3});
    BlockRecord b = record(clip, "page2", rt::FrameRange{2, 2});
    BlockRecord c = record(clip, "late", rt::FrameRange{4, 5});
    for (BlockRecord* r : {&a, &b, &c}) r->frameVarying = true;
    b.presentAtStart = c.presentAtStart = false;
    declareBlock(a, &heading);
    declareBlock(b, &single);
    declareBlock(c, &late);
    finishDeclarations(clip, BlockKind::Static);

    // A block present at start exists before its owner shows its first frame.
    ASSERT_TRUE(heading);
    EXPECT_FALSE(late);
    const TextBlock* firstHeading = heading.get();
    const std::weak_ptr<const rt::DisplayObject> firstHeadingKept = heading->weak_from_this();

    clip.start();
    EXPECT_EQ(shown(clip), (std::vector<const rt::DisplayObject*>{firstHeading}));
    clip.gotoAndStop(2);
    ASSERT_TRUE(single);
    EXPECT_EQ(shown(clip), (std::vector<const rt::DisplayObject*>{firstHeading, single.get()}));
    clip.gotoAndStop(4);
    EXPECT_FALSE(heading);
    EXPECT_FALSE(single);
    ASSERT_TRUE(late);
    EXPECT_EQ(shown(clip), (std::vector<const rt::DisplayObject*>{late.get()}));
    clip.gotoAndStop(1);
    ASSERT_TRUE(heading);
    // Shown anew, as declared: the first is gone, whatever address the new one was given.
    EXPECT_TRUE(firstHeadingKept.expired());
}

TEST_F(TextBlocks, ClipWithoutTheFlagShowsEveryBlockOnEveryFrame) {
    rt::Clip clip("TitleScreen", 3);
    // frameVarying is not set here, so the range of frame 1 alone has no effect and the same
    // object is still there on frame 3.
    declareBlock(record(clip, "title", rt::FrameRange{1, 1}));
    finishDeclarations(clip, BlockKind::Static);
    clip.start();
    const auto* title = shown(clip).at(0);
    clip.gotoAndStop(3);
    EXPECT_EQ(shown(clip), (std::vector<const rt::DisplayObject*>{title}));
}

TEST_F(TextBlocks, ButtonShowsItsCaptionsByStateAtTheirStackingPositions) {
    rt::Button button("NextFace");
    auto plate = [](const char* source) { return std::make_shared<rt::Shape>(source, rt::Rect{0, 0, 80, 30}); };
    for (auto state : {rt::FaceState::Up, rt::FaceState::Over, rt::FaceState::Down}) {
        button.addFacePart(state, plate("art/back.drawing"));
        button.addFacePart(state, plate("art/front.drawing"));
    }
    declareBlock(record(button, "next_caption", StatePlacement{rt::FaceState::Over, 1}, "التالى"));
    declareBlock(record(button, "next_caption", StatePlacement{rt::FaceState::Down, 1}, "التالى"));
    finishDeclarations(button, BlockKind::Static);

    EXPECT_EQ(button.faceParts(rt::FaceState::Up).size(), 2u);  // no caption until the pointer is over it
    const auto& over = button.faceParts(rt::FaceState::Over);
    ASSERT_EQ(over.size(), 3u);
    EXPECT_EQ(over[1]->type(), rt::NodeType::Text);
    EXPECT_EQ(button.faceParts(rt::FaceState::Down).at(1), over[1]);  // one caption in both states

    EXPECT_EQ(shown(button).size(), 2u);
    button.setState(rt::ButtonState::Over);
    EXPECT_EQ(shown(button).at(1), over[1].get());
    button.setState(rt::ButtonState::Up);
    EXPECT_EQ(shown(button).size(), 2u);
}

TEST_F(TextBlocks, NamedFieldTakesNewTextInItsFirstDeclaredFormat) {
    rt::Clip item("Question", 1);
    std::shared_ptr<TextBlock> feedback;
    BlockRecord r = record(item, "txt", rt::FrameRange{1, 1}, "");
    r.kind = BlockKind::NamedField;
    r.layout = LayoutType::Paragraph;
    r.container.singleLine = true;
    TextStyle declared = styleIn(kSimplified, 22);
    declared.colour = {0x000099};
    // The text is empty, but the paragraph still carries a style and an alignment, and setText
    // must reuse both. Centre differs from the helper's default of End, so a lost alignment would
    // show.
    r.content = {paragraphOf("", declared, Align::Centre)};
    declareBlock(r, &feedback);
    finishDeclarations(item, BlockKind::NamedField);
    item.start();
    ASSERT_TRUE(feedback && feedback->isNamedField());
    EXPECT_TRUE(feedback->layout().laidOut().runs.empty());

    // The two spaces at the end must come back unchanged from text().
    feedback->setText("إجابة صحيحة  ");
    EXPECT_EQ(feedback->text(), "إجابة صحيحة  ");
    const auto& paragraphs = feedback->layout().paragraphs();
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_EQ(paragraphs[0].style.align, Align::Centre);
    EXPECT_EQ(paragraphs[0].runs.at(0).style, declared);
    const auto& runs = feedback->layout().laidOut().runs;
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0].face->fileName(), "NotoNaskhArabic-Bold.ttf");
    EXPECT_EQ(runs[0].colour, Colour{0x000099});
}

}  // namespace
}  // namespace text::test
