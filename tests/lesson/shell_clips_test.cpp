// The shell's clips in their sections: navigation strips, section captions and intros.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "lesson/shell/main_screen.h"
#include "lesson/shell/navigation_strip.h"
#include "runtime/background.h"
#include "runtime/module.h"
#include "runtime/shape.h"
#include "runtime/stage.h"
#include "runtime/window_services.h"
#include "text/text_block.h"

namespace {

// Searches depth first and tests each child before that child's own descendants, so the first
// match in this walk wins when several nodes share a class name. The node passed in is not tested
// itself, and a failed search gives nullptr.
rt::DisplayObject* find(const rt::DisplayObject& under, const std::string& className) {
    for (const auto& child : under.children()) {
        if (child->className() == className) return child.get();
        if (auto* found = find(*child, className)) return found;
    }
    return nullptr;
}

// The texts that a clip shows now, in stacking order.
std::vector<std::string> textsOf(const rt::DisplayObject& clip) {
    std::vector<std::string> texts;
    for (const auto& child : clip.children())
        if (child->type() == rt::NodeType::Text) texts.push_back(static_cast<const text::TextBlock&>(*child).text());
    return texts;
}

struct ShellClipsTest : ::testing::Test {
    rt::Stage stage{1024, 768};
    std::shared_ptr<lesson::MainScreen> screen;

    void SetUp() override {
        // The window services are one instance shared by the whole process, so each test starts by
        // replacing them; otherwise state left by an earlier test would carry over.
        rt::WindowServices::instance() = rt::WindowServices();
        rt::setProgramFolder(DIST_DIR);
        screen = std::make_shared<lesson::MainScreen>();
        stage.setRoot(screen);
    }

    void click(rt::Button& button) {
        const rt::Point at = button.hitBounds().centre();
        ASSERT_EQ(stage.targetAt(at), &button) << button.name() << " is covered";
        stage.pointerDown(at);
        stage.pointerUp(at);
    }

    template <class T = rt::Clip>
    T& clip(const std::string& className) {
        auto* found = find(*screen, className);
        EXPECT_NE(found, nullptr) << className << " is not on screen";
        // ASSERT macros need a function that returns void, so a missing clip is reported by the
        // expectation and then ends the test by throwing. The cast below is unchecked: T must be
        // the real type behind the class name.
        if (!found) throw std::runtime_error(className + " missing");
        return static_cast<T&>(*found);
    }
};

TEST_F(ShellClipsTest, EachStripsBackButtonWakesOnItsLastFrameAndLeadsOneSectionBack) {
    struct Case { const char* section; const char* strip; int last; const char* back; const char* other; int leadsTo; };
    const Case cases[] = {
        {"rr1", "Symbol11_19", 10, "button_8", "button_7", 1},
        {"rr2", "Symbol16_53", 11, "button_9", "button_11", 3},
        {"rr3", "Symbol35_58", 11, "button_15", "button_12", 5},
        {"rr4", "Symbol39_65", 15, "button_14", "tt", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strip);
        screen->gotoAndPlay(c.section);
        auto& strip = clip<lesson::NavigationStrip>(c.strip);
        ASSERT_EQ(strip.back->name(), c.back);
        ASSERT_EQ(strip.other->name(), c.other);
        // Worked out before the loop, while the screen still stands on the section's own frame: it
        // is expected to play one frame on and rest there. The rr4 case, picked out by its leadsTo
        // of 7, rests on frame 41 instead.
        const int resting = c.leadsTo == 7 ? 41 : screen->currentFrame() + 1;
        for (int frame = 1; frame < c.last; ++frame) {
            ASSERT_EQ(strip.currentFrame(), frame);
            // Before the strip's last frame neither button may lead away, so both are pressed on
            // each earlier frame and the section label must not change. For Symbol11_19 this
            // covers frames 1 to 9, and the ninth tick brings frame 10.
            click(*strip.back);
            click(*strip.other);
            EXPECT_EQ(screen->currentLabel(), c.section) << "frame " << frame;
            stage.tick();
        }
        EXPECT_EQ(strip.currentFrame(), c.last);
        EXPECT_FALSE(strip.isPlaying());
        EXPECT_EQ(screen->currentFrame(), resting);
        click(*strip.other);
        EXPECT_EQ(screen->currentFrame(), resting) << "the other button is never bound";
        click(*strip.back);
        stage.tick();
        EXPECT_EQ(screen->currentFrame(), c.leadsTo);
        EXPECT_FALSE(screen->isPlaying());
    }
}

// The artwork that a strip's plate and buttons draw in any state of the buttons.
void collectArtwork(const rt::DisplayObject& object, std::vector<std::string>& out) {
    if (object.type() == rt::NodeType::Shape) out.push_back(static_cast<const rt::Shape&>(object).source());
    if (object.type() == rt::NodeType::Button) {
        const auto& button = static_cast<const rt::Button&>(object);
        for (auto state : {rt::FaceState::Up, rt::FaceState::Over, rt::FaceState::Down, rt::FaceState::Hit})
            for (const auto& part : button.faceParts(state)) collectArtwork(*part, out);
    }
    for (const auto& child : object.children()) collectArtwork(*child, out);
}

TEST_F(ShellClipsTest, AStripShowsNoIconButThatOfTheSectionItsBackButtonLeadsTo) {
    struct Case { const char* section; const char* strip; const char* leadsTo; };
    const Case cases[] = {
        {"rr1", "Symbol11_19", nullptr},  // home has no section icon
        {"rr2", "Symbol16_53", "art/icon_summary.drawing"},
        {"rr3", "Symbol35_58", "art/icon_questions.drawing"},
        {"rr4", "Symbol39_65", "art/icon_instructions.drawing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strip);
        screen->gotoAndPlay(c.section);
        std::vector<std::string> artwork;
        collectArtwork(clip(c.strip), artwork);
        for (const std::string& source : artwork) {
            if (source.starts_with("art/icon_")) {
                EXPECT_EQ(source, c.leadsTo ? c.leadsTo : "no icon");
            }
        }
    }
}

TEST_F(ShellClipsTest, SectionCaptionsMoveInAndStopOnTheirLastFrame) {
    struct Case { const char* section; const char* clip; const char* caption; int last; };
    const Case cases[] = {
        {"rr", "Symbol4_9", "عنوان الدرس", 10},        {"rr1", "Symbol15_21", "ملخص الدرس", 15},
        {"rr2", "Symbol2_55", "أسئلة", 15},            {"rr3", "Symbol33_57", "تعليمات", 15},
        {"rr4", "Symbol37_64", " الكتاب المدرسى", 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        screen->gotoAndPlay(c.section);
        auto& caption = clip(c.clip);
        // The whole list is compared, so a second text on the same frame fails too. The match is
        // exact, including the space that begins the rr4 caption.
        const std::vector<std::string> shown{c.caption};
        // Runs two frames past the end to see that the caption holds: with a last frame of 10, the
        // passes for 11 and 12 still expect 10.
        for (int frame = 1; frame <= c.last + 2; ++frame) {
            EXPECT_EQ(caption.currentFrame(), std::min(frame, c.last));
            EXPECT_EQ(textsOf(caption), shown) << "frame " << frame;
            stage.tick();
        }
        EXPECT_FALSE(caption.isPlaying());
    }
}

TEST_F(ShellClipsTest, TheSummaryCaptionHandsOverBetweenItsTwoBlocksWithoutAGap) {
    screen->gotoAndPlay("rr1");
    auto& caption = clip("Symbol15_21");
    for (int i = 1; i < 14; ++i) stage.tick();
    ASSERT_EQ(caption.currentFrame(), 14);
    const auto* first = caption.children().back().get();
    // The bounds are copied out now because the next tick swaps the blocks, and the pointer to the
    // first one must not be used after that.
    const rt::Rect before = first->stageBounds();
    EXPECT_EQ(first->name(), "caption");
    stage.tick();
    const auto* second = caption.children().back().get();
    EXPECT_EQ(second->name(), "caption_resting");
    EXPECT_EQ(textsOf(caption), std::vector<std::string>{"ملخص الدرس"});
    const rt::Rect after = second->stageBounds();
    EXPECT_DOUBLE_EQ(after.x, before.x) << "the resting block stands where the moving one stopped";
    EXPECT_DOUBLE_EQ(after.y, before.y);
    EXPECT_DOUBLE_EQ(second->alpha(), 1);
}

TEST_F(ShellClipsTest, IntrosShowTheirTextsOnlyOnceTheyStopOnFrame40) {
    struct Case { const char* section; const char* clip; std::size_t texts; };
    for (const Case& c : {Case{"rr1", "summary_15", 2}, Case{"rr2", "question_22", 2}, Case{"rr3", "help_56", 12},
                          Case{"rr4", "book_61", 2}}) {
        SCOPED_TRACE(c.clip);
        screen->gotoAndPlay(c.section);
        auto& intro = clip(c.clip);
        for (int frame = 1; frame < 40; ++frame) {
            ASSERT_EQ(intro.currentFrame(), frame);
            EXPECT_TRUE(textsOf(intro).empty()) << "frame " << frame;
            stage.tick();
        }
        ASSERT_EQ(intro.currentFrame(), 40);
        // The stop is judged one tick after frame 40 is reached, and the texts are read only then.
        stage.tick();
        EXPECT_FALSE(intro.isPlaying());
        const auto texts = textsOf(intro);
        ASSERT_EQ(texts.size(), c.texts);
        EXPECT_EQ(texts[0], "الوحدة الثالثة");
        EXPECT_EQ(texts[1], "الدرس الثانى");
    }
}

TEST_F(ShellClipsTest, TheInstructionsScreenSaysItAllInOneLineEach) {
    screen->gotoAndPlay("rr3");
    for (int i = 0; i < 40; ++i) stage.tick();
    // Keyed by name, so of several texts with one name only the topmost is kept and checked.
    std::map<std::string, const text::TextBlock*> blocks;
    for (const auto& child : clip("help_56").children())
        if (child->type() == rt::NodeType::Text)
            blocks[child->name()] = static_cast<const text::TextBlock*>(child.get());
    // Asserted first because operator[] would add a null entry for an absent heading, which the
    // next line would dereference.
    ASSERT_TRUE(blocks.count("heading"));
    EXPECT_EQ(blocks["heading"]->text(), "تعليم\u0640\u0640ات") << "both stretching strokes kept";
    for (const auto& [name, block] : blocks) {
        SCOPED_TRACE(name);
        const auto& lines = block->layout().laidOut().lines;
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].missing, 0);
        const rt::Rect at = block->stageBounds();
        // Leaves 20 units free at either side of the 1024 wide stage: 1024 - 20 = 1004.
        EXPECT_GE(at.x, 20);
        EXPECT_LE(at.x + at.w, 1004) << "inside the card";
    }
    EXPECT_EQ(blocks["contact_web"]->text(), "www.example.org");
    EXPECT_EQ(blocks["contact_mail"]->text(), "info@example.org");
    EXPECT_EQ(blocks["contact_comma"]->text(), ",");
}

TEST_F(ShellClipsTest, LeavingASectionBeforeItsClipsStopAndComingBackStartsThemAnew) {
    for (const char* section : {"rr1", "rr2", "rr3", "rr4"}) {
        SCOPED_TRACE(section);
        screen->gotoAndPlay(section);
        stage.tick();
        stage.tick();
        // Weak pointers let the test watch the clips without keeping them alive; shared pointers
        // here would stop them from expiring.
        std::vector<std::weak_ptr<rt::DisplayObject>> before;
        for (const auto& child : screen->children())
            if (child->type() == rt::NodeType::Clip && child->name() != "mbk") before.push_back(child);
        // An empty list would let the loops below pass without checking anything.
        ASSERT_GE(before.size(), 2u);
        screen->gotoAndStop(1);
        screen->gotoAndPlay(section);
        for (const auto& old : before) EXPECT_TRUE(old.expired()) << "discarded on leaving";
        int clips = 0;
        for (const auto& child : screen->children()) {
            if (child->type() != rt::NodeType::Clip || child->name() == "mbk") continue;
            ++clips;
            EXPECT_EQ(static_cast<const rt::Clip&>(*child).currentFrame(), 1) << child->className();
        }
        EXPECT_EQ(clips, int(before.size()));
    }
}

}  // namespace
