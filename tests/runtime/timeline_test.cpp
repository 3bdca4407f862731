// The timeline rules of clips, one by one.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "runtime/button.h"
#include "runtime/clip.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace {

// Three frames; counts how often its frame 1 runs, so a fresh instance is visible.
class Wheel : public rt::Clip {
public:
    // The log belongs to the caller and must outlive the wheel; null means that nothing is logged.
    // The line records the parent's frame at the moment the wheel's own frame 1 runs.
    explicit Wheel(std::vector<std::string>* log = nullptr) : rt::Clip("Wheel", 3) {
        addFrameAction(1, [this, log] { if (log) log->push_back("wheel@1 sees parent frame " + std::to_string(parentFrame())); });
    }
    // Gives 0 for a wheel without a parent. The cast relies on every parent of a wheel being a
    // clip.
    int parentFrame() const { return parent() ? static_cast<const rt::Clip*>(parent())->currentFrame() : 0; }
};

// Six frames: a wheel on frames 2 to 4, labels, and actions that log what they see.
class Board : public rt::Clip {
public:
    // Filled and emptied by the timeline: set while the board is on frames 2 to 4, null on the
    // others.
    std::shared_ptr<Wheel> wheel;
    std::vector<std::string> log;

    Board() : rt::Clip("Board", 6) {
        addLabel(1, "start");
        addLabel(4, "middle");
        addFrameAction(1, [this] { log.push_back("board@1"); stop(); });
        addFrameAction(2, [this] { log.push_back(std::string("board@2 wheel ") + (wheel ? "present" : "absent")); });
        addFrameListener([this](int frame) { log.push_back("listener@" + std::to_string(frame)); });
        // Each arrival from outside the span calls this function for a new wheel. It hands over
        // the address of the board's log, so lines of wheel and board fall into one sequence.
        place(wheel, "wheel", {2, 4}, [this] { return std::make_shared<Wheel>(&log); });
    }
};

struct Fixture : ::testing::Test {
    rt::Stage stage{100, 100};
    std::shared_ptr<Board> board = std::make_shared<Board>();
    // Setting the root already runs the board's frame 1, so every test starts with two lines in
    // the log and the board stopped.
    void SetUp() override { stage.setRoot(board); }
};

TEST_F(Fixture, StartRunsFrameOneActionAfterListeners) {
    EXPECT_EQ(board->currentFrame(), 1);
    EXPECT_FALSE(board->isPlaying());
    EXPECT_EQ(board->log, (std::vector<std::string>{"listener@1", "board@1"}));
}

TEST_F(Fixture, NestedClipIsCreatedOnItsFrameOneBeforeTheParentsAction) {
    board->log.clear();
    board->gotoAndStop(2);
    ASSERT_TRUE(board->wheel);
    EXPECT_EQ(board->wheel->currentFrame(), 1);
    EXPECT_TRUE(board->wheel->isPlaying());
    // The board's frame number changes first, then the new wheel runs its frame 1, then the
    // listeners are told, and the board's own action comes last, when it can rely on its parts.
    EXPECT_EQ(board->log, (std::vector<std::string>{"wheel@1 sees parent frame 2", "listener@2", "board@2 wheel present"}));
}

TEST_F(Fixture, InstanceStaysTheSameAcrossFramesThatHoldIt) {
    board->gotoAndStop(2);
    const auto first = board->wheel;
    // The board is stopped, but the wheel plays on its own and moves to frame 2. That gives it a
    // state that a new instance would not have.
    stage.tick();
    EXPECT_EQ(board->wheel->currentFrame(), 2);
    board->gotoAndStop(4);
    EXPECT_EQ(board->wheel, first);
    EXPECT_EQ(board->wheel->currentFrame(), 2) << "a kept instance keeps its state";
}

TEST_F(Fixture, LeavingDiscardsTheInstanceAndComingBackCreatesItAnew) {
    board->gotoAndStop(3);
    // Weak, so that the test does not keep the removed wheel alive and expired() tells whether
    // anything else does.
    std::weak_ptr<Wheel> old = board->wheel;
    // Takes the wheel off its frame 1, so that frame 1 after the return means a new instance.
    stage.tick();
    board->gotoAndStop(5);
    EXPECT_FALSE(board->wheel);
    EXPECT_TRUE(board->children().empty());
    EXPECT_TRUE(old.expired()) << "a removed clip is discarded with its state";
    board->gotoAndStop(2);
    ASSERT_TRUE(board->wheel);
    EXPECT_EQ(board->wheel->currentFrame(), 1);
}

TEST_F(Fixture, NextAndPreviousStopAtTheEnds) {
    struct Case { int from; bool next; int expected; };
    for (const Case c : {Case{1, false, 1}, Case{6, true, 6}, Case{3, true, 4}, Case{3, false, 2}}) {
        // Starts from playing, so the last check shows that a step stops the clip, even at an end
        // where the frame stays the same.
        board->gotoAndPlay(c.from);
        c.next ? board->nextFrame() : board->prevFrame();
        EXPECT_EQ(board->currentFrame(), c.expected) << "from " << c.from;
        EXPECT_FALSE(board->isPlaying());
    }
}

TEST_F(Fixture, JumpsByLabelAndTheCurrentLabel) {
    board->gotoAndStop("middle");
    EXPECT_EQ(board->currentFrame(), 4);
    EXPECT_EQ(board->currentLabel(), "middle");
    board->gotoAndStop(6);
    EXPECT_EQ(board->currentLabel(), "middle") << "the last label before the frame";
    board->gotoAndPlay("start");
    EXPECT_EQ(board->currentFrame(), 1);
    EXPECT_FALSE(board->isPlaying()) << "frame 1's action stops it";
    board->gotoAndStop("nowhere");
    EXPECT_EQ(board->currentFrame(), 1) << "an unknown label changes nothing";
}

TEST_F(Fixture, PlayingMovesOneFrameATickAndWrapsAround) {
    board->gotoAndPlay(5);
    stage.tick();
    EXPECT_EQ(board->currentFrame(), 6);
    // After the last frame comes frame 1, whose action runs again on arrival and stops the board.
    stage.tick();
    EXPECT_EQ(board->currentFrame(), 1);
    EXPECT_FALSE(board->isPlaying());
}

TEST_F(Fixture, ParentMovesBeforeChildrenAndANewChildWaitsForTheNextTick) {
    board->gotoAndPlay(1);
    // Frame 1's action stops the board, so it is set playing once more before the tick.
    board->play();
    stage.tick();  // the board reaches frame 2 and creates the wheel on its frame 1
    ASSERT_TRUE(board->wheel);
    EXPECT_EQ(board->wheel->currentFrame(), 1);
    // The wheel was left alone in the tick that created it; from this one on it moves along with
    // the board.
    stage.tick();
    EXPECT_EQ(board->currentFrame(), 3);
    EXPECT_EQ(board->wheel->currentFrame(), 2);
}

TEST(Timeline, OneFrameClipStaysPutWhilePlaying) {
    rt::Stage stage(10, 10);
    int runs = 0;
    struct Still : rt::Clip {
        explicit Still(int& runs) : rt::Clip("Still", 1) { addFrameAction(1, [&runs] { ++runs; }); }
    };
    auto still = std::make_shared<Still>(runs);
    stage.setRoot(still);
    stage.tick();
    stage.tick();
    // The action runs on arrival at a frame. A clip whose only frame is frame 1 never arrives
    // again, so two ticks add no run, and the stage need not tick for it.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(stage.wantsTicks());
}

TEST(Timeline, KeyframesEaseTheTransformBetweenThem) {
    struct Slide : rt::Clip {
        std::shared_ptr<rt::Shape> dot;
        Slide() : rt::Clip("Slide", 11) {
            place(dot, "dot", {1, 11}, [] { return std::make_shared<rt::Shape>("art/dot.drawing", rt::Rect{0, 0, 1, 1}); })
                .key(1, {0, 0}, rt::Ease::Linear)
                .key(11, {100, 50, 2, 2, 0, 0});
        }
    };
    rt::Stage stage(200, 200);
    auto slide = std::make_shared<Slide>();
    stage.setRoot(slide);
    slide->gotoAndStop(6);
    EXPECT_DOUBLE_EQ(slide->dot->x(), 50);
    EXPECT_DOUBLE_EQ(slide->dot->y(), 25);
    EXPECT_DOUBLE_EQ(slide->dot->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(slide->dot->alpha(), 0.5);
    slide->gotoAndStop(11);
    EXPECT_DOUBLE_EQ(slide->dot->x(), 100);
}

// Pages on frames: a dot on pages 2 and 3, its place keyed for page 3, a plate from page 2
// on, a named mark on page 1 alone, and a wheel (a clip, never made ahead) on page 2.
class Pages : public rt::Clip {
public:
    std::shared_ptr<rt::Shape> mark;
    int dotsMade = 0;

    Pages() : rt::Clip("Pages", 4) {
        addFrameAction(1, [this] { stop(); });
        place({2, 3}, [this] {
            ++dotsMade;
            return std::make_shared<rt::Shape>("art/dot.drawing", rt::Rect{0, 0, 4, 4});
        }).at({10, 0}).key(3, {20, 0});
        place({2, 4}, [] { return std::make_shared<rt::Shape>("art/plate.drawing", rt::Rect{0, 0, 8, 8}); });
        place(mark, "mark", {1, 1}, [] { return std::make_shared<rt::Shape>("art/mark.drawing", rt::Rect{0, 0, 2, 2}); });
        place({2, 2}, [] { return std::make_shared<Wheel>(); });
    }
};

TEST(Timeline, AStillClipMakesTheArtworkAndTextsOfTheFramesBesideItAhead) {
    rt::Stage stage(10, 10);
    auto pages = std::make_shared<Pages>();
    stage.setRoot(pages);
    const auto past = std::chrono::steady_clock::time_point::min();
    ASSERT_EQ(pages->makeAhead(past).size(), 1u) << "one at least, once its time is up";
    const auto ahead = pages->makeAhead(past);
    ASSERT_EQ(ahead.size(), 2u) << "the dot and the plate of page 2, not its wheel";
    EXPECT_EQ(pages->makeAhead(), ahead) << "each is made once";
    EXPECT_EQ(pages->dotsMade, 1);
    EXPECT_EQ(pages->children().size(), 1u) << "nothing made ahead is on the display";

    pages->nextFrame();
    EXPECT_EQ(pages->children().at(0), ahead[0]) << "entering page 2 takes what was made for it";
    EXPECT_EQ(pages->children().at(1), ahead[1]);
    EXPECT_EQ(pages->dotsMade, 1);
    EXPECT_FALSE(pages->mark);

    pages->stop();
    const auto behind = pages->makeAhead();
    ASSERT_EQ(behind.size(), 1u) << "page 3 keeps the dot and the plate; page 1 brings the mark";
    EXPECT_EQ(behind[0]->name(), "mark");
    pages->nextFrame();
    EXPECT_EQ(pages->children().at(0), ahead[0]) << "the dot stays the same instance, moved to page 3's place";
    EXPECT_DOUBLE_EQ(ahead[0]->x(), 20);
    EXPECT_FALSE(pages->mark) << "the mark made for page 1 is dropped on page 3";
    EXPECT_EQ(pages->makeAhead().size(), 0u) << "page 3 has nothing new beside it";

    pages->gotoAndStop(1);
    EXPECT_NE(pages->mark, behind[0]) << "page 1's mark is made anew on entering";
    pages->gotoAndStop(2);
    pages->play();
    const auto playedInto = pages->makeAhead();
    ASSERT_EQ(playedInto.size(), 0u) << "a playing clip makes only the frame it moves into, not the one before";
    stage.tick();
    stage.tick();
    ASSERT_EQ(pages->currentFrame(), 4);
    const auto looped = pages->makeAhead();
    ASSERT_EQ(looped.size(), 1u) << "from the last frame it moves into the first: its mark";
    EXPECT_EQ(looped[0]->name(), "mark");
    stage.tick();
    EXPECT_EQ(pages->mark, looped[0]);
}

// A clip whose construction only declares its frames: a plate on its first frame, and an
// action there that counts its runs.
class Sheet : public rt::Clip {
public:
    static constexpr bool kConstructedWithoutEffects = true;
    int actionsRun = 0;
    Sheet() : rt::Clip("Sheet", 2) {
        addFrameAction(1, [this] { ++actionsRun; });
        place({1, 1}, [] { return std::make_shared<rt::Shape>("art/plate.drawing", rt::Rect{0, 0, 8, 8}); });
    }
};

// A still clip with a sheet and a plain button on the frame after the one it shows.
class Sections : public rt::Clip {
public:
    std::shared_ptr<Sheet> sheet;
    Sections() : rt::Clip("Sections", 2) {
        addFrameAction(1, [this] { stop(); });
        place(sheet, "sheet", {2, 2}, [] { return std::make_shared<Sheet>(); });
        place({2, 2}, [] { return std::make_shared<rt::Button>("Plain"); });
    }
};

TEST(Timeline, AClipMadeAheadMakesItsFirstFrameAheadAndRunsNothingBeforeItShows) {
    rt::Stage stage(10, 10);
    auto sections = std::make_shared<Sections>();
    stage.setRoot(sections);
    const auto ahead = sections->makeAhead();
    ASSERT_EQ(ahead.size(), 2u) << "the sheet and the button";
    auto* sheet = static_cast<Sheet*>(ahead[0].get());
    EXPECT_FALSE(sheet->started());
    const auto plate = sheet->makeAhead();
    ASSERT_EQ(plate.size(), 1u) << "the plate of the sheet's first frame";
    EXPECT_EQ(sheet->actionsRun, 0);
    EXPECT_FALSE(sections->sheet) << "nothing made ahead is reached by name before it shows";

    sections->nextFrame();
    ASSERT_EQ(sections->sheet, ahead[0]) << "entering takes the sheet made ahead";
    EXPECT_EQ(sections->children().at(1), ahead[1]);
    EXPECT_EQ(sheet->actionsRun, 1) << "its first frame runs once, as it starts";
    ASSERT_EQ(sheet->children().size(), 1u);
    EXPECT_EQ(sheet->children().at(0), plate[0]) << "starting takes the plate made ahead";
    EXPECT_TRUE(sheet->makeAhead().empty()) << "its second frame, which it plays into, places nothing";
}

TEST(Timeline, NestedClipsReachTheOutermostClipOfTheirMovie) {
    rt::Stage stage(10, 10);
    auto board = std::make_shared<Board>();
    stage.setRoot(board);
    board->gotoAndStop(2);
    // The wheel was never handed the stage or the root itself; it finds both through the board
    // that holds it.
    EXPECT_EQ(board->wheel->movieRoot(), board.get());
    EXPECT_EQ(board->wheel->stage(), &stage);
}

}  // namespace
