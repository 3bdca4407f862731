// The faces of the lesson's buttons: their captions by state, stacking position and colour.
#include <gtest/gtest.h>

#include <string>

#include "lesson/shell/faces.h"
#include "runtime/module.h"
#include "text/text_block.h"

namespace {

using lesson::Face;
using rt::FaceState;

// The buttons need no stage here: the tests read the parts of each state straight from the button.
// The program folder is set before any face is made.
struct FacesTest : ::testing::Test {
    void SetUp() override { rt::setProgramFolder(DIST_DIR); }
};

// The caption blocks of one state, with their stacking positions.
struct Shown {
    // Points into the button's own parts, so the button has to outlive it. Null, with position -1,
    // means that the state has no caption.
    const text::TextBlock* block = nullptr;
    int position = -1;
    int parts = 0;
};

// Goes through all parts of one state and picks out the text. The position counts the other parts
// too, so 1 means that one part comes before the caption. A second text part fails the test, and
// the later one is then returned.
Shown captionOf(const rt::Button& button, FaceState state) {
    Shown shown;
    const auto& parts = button.faceParts(state);
    shown.parts = int(parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i]->type() != rt::NodeType::Text) continue;
        EXPECT_EQ(shown.block, nullptr) << "one caption per state";
        // The type check above makes this cast valid.
        shown.block = static_cast<const text::TextBlock*>(parts[i].get());
        shown.position = int(i);
    }
    return shown;
}

// Reads the colour of the first run only. A block with no runs fails the test and gives 0, which
// is also the value of black, so the expectation is what tells the two apart.
std::uint32_t colourOf(const text::TextBlock& block) {
    const auto& runs = block.layout().laidOut().runs;
    EXPECT_FALSE(runs.empty());
    return runs.empty() ? 0 : runs.front().colour.rgb;
}

TEST_F(FacesTest, MenuAndBackFacesTurnTheirCaptionFromDarkRedToBlueUnderThePointer) {
    struct Case { Face face; const char* symbol; const char* caption; bool menu; };
    const Case cases[] = {
        {Face::Symbol6_10, "Symbol6_10", "ملخص الدرس", true},
        {Face::Symbol7_11, "Symbol7_11", "أسئلة", true},
        {Face::Symbol8_12, "Symbol8_12", "تعليمات", true},
        {Face::Symbol9_13, "Symbol9_13", " الكتاب المدرسى", true},
        {Face::Symbol12_20, "Symbol12_20", "عنوان الدرس", false},
        {Face::Symbol18_54, "Symbol18_54", "ملخص الدرس", false},
        {Face::Symbol36_59, "Symbol36_59", "أسئلة", false},
        {Face::Symbol40_66, "Symbol40_66", "تعليمات", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        const auto button = lesson::makeButton(c.face);
        EXPECT_EQ(button->className(), c.symbol);
        const Shown up = captionOf(*button, FaceState::Up);
        const Shown over = captionOf(*button, FaceState::Over);
        const Shown down = captionOf(*button, FaceState::Down);
        // Fatal, because the text and colour checks below dereference all three blocks.
        ASSERT_TRUE(up.block && over.block && down.block);
        // The hit state must carry no caption.
        EXPECT_EQ(captionOf(*button, FaceState::Hit).block, nullptr);
        for (const Shown* s : {&up, &over, &down}) EXPECT_EQ(s->block->text(), c.caption);
        EXPECT_EQ(colourOf(*up.block), 0x990000u);
        EXPECT_EQ(colourOf(*over.block), 0x0000ccu);
        // Compares addresses, not texts: the same words in two separate blocks would fail. The up
        // state needs a block of its own, because its colour differs.
        EXPECT_EQ(over.block, down.block) << "over and down share one block";
        EXPECT_NE(up.block, over.block);
        // The menu faces have one part before the caption in all three states. On the other faces
        // the caption comes first, and at rest it is the single part.
        if (c.menu) {
            EXPECT_EQ(up.position, 1);
            EXPECT_EQ(over.position, 1);
            EXPECT_EQ(down.position, 1);
        } else {
            EXPECT_EQ(up.parts, 1) << "the up state is the caption alone";
            EXPECT_EQ(over.position, 0);
            EXPECT_EQ(down.position, 0);
        }
    }
}

TEST_F(FacesTest, TheTextbookCaptionKeepsTheWidthOfItsLeadingSpace) {
    const auto button = lesson::makeButton(Face::Symbol9_13);
    // The button is kept in a variable because the block is reached through a pointer that does
    // not keep it alive.
    const auto& line = captionOf(*button, FaceState::Up).block->layout().laidOut().lines.at(0);
    bool spaceDrawn = false;
    // The space is character 0 of the stored caption. It is searched for by that index, since in a
    // right-to-left line the first character need not be the first cluster. If layout dropped the
    // space, no cluster would match and the flag would stay false.
    for (const auto& cluster : line.clusters)
        if (cluster.index == 0) spaceDrawn = cluster.advance > 2;
    EXPECT_TRUE(spaceDrawn);
}

TEST_F(FacesTest, PagerFacesShowTheirCaptionOnlyUnderThePointer) {
    struct Case { Face face; const char* caption; };
    for (const Case c : {Case{Face::flatgreyplay_17, "تالى"}, Case{Face::flatgreyback_16, "السابق"}}) {
        SCOPED_TRACE(c.caption);
        const auto button = lesson::makeButton(c.face);
        EXPECT_EQ(captionOf(*button, FaceState::Up).block, nullptr);
        // Without this check a face with no parts at all would pass as a face without a caption.
        EXPECT_GT(captionOf(*button, FaceState::Up).parts, 0) << "the disc shows at rest";
        const Shown over = captionOf(*button, FaceState::Over);
        const Shown down = captionOf(*button, FaceState::Down);
        ASSERT_TRUE(over.block && down.block);
        EXPECT_EQ(over.block, down.block);
        EXPECT_EQ(over.block->text(), c.caption);
        // One shared block stands at different positions in the two states: three parts come
        // before it under the pointer and two while pressed. A change to the parts of either state
        // moves these numbers.
        EXPECT_EQ(over.position, 3);
        EXPECT_EQ(down.position, 2);
        EXPECT_EQ(colourOf(*over.block), 0x000099u);
    }
}

TEST_F(FacesTest, TheExitFaceShowsOneBlackCaptionInEveryState) {
    const auto button = lesson::makeButton(Face::ext_14);
    const Shown up = captionOf(*button, FaceState::Up);
    ASSERT_TRUE(up.block);
    EXPECT_EQ(up.block->text(), "خروج");
    EXPECT_EQ(colourOf(*up.block), 0x000000u);
    // The up state is compared with itself as well, which costs nothing and also checks its
    // position.
    for (auto state : {FaceState::Up, FaceState::Over, FaceState::Down}) {
        EXPECT_EQ(captionOf(*button, state).block, up.block);
        EXPECT_EQ(captionOf(*button, state).position, 1);
    }
}

TEST_F(FacesTest, TheHomeButtonWearsTheGreyHomeLabel) {
    const auto label = lesson::makeHomeLabel();
    label->start();
    ASSERT_EQ(label->children().size(), 1u);
    // The cast relies on the label's single child being a text block; the count above proves no
    // more than that there is one child.
    const auto& caption = static_cast<const text::TextBlock&>(*label->children()[0]);
    EXPECT_EQ(caption.text(), "الرئيسية");
    EXPECT_EQ(colourOf(caption), 0x666666u);
    const auto button = lesson::makeHomeButton();
    // The last part of each state is checked, so the label has to stay at the end of the list when
    // parts are added.
    for (auto state : {FaceState::Up, FaceState::Over, FaceState::Down})
        EXPECT_EQ(button->faceParts(state).back()->className(), "HomeLabel");
}

}  // namespace
