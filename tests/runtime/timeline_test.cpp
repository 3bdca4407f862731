// The timeline rules of clips, one by one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/clip.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace {

// Three frames; counts how often its frame 1 runs, so a fresh instance is visible.
class Wheel : public rt::Clip {
public:
    explicit Wheel(std::vector<std::string>* log = nullptr) : rt::Clip("Wheel", 3) {
        addFrameAction(1, [this, log] { if (log) log->push_back("wheel@1 sees parent frame " + std::to_string(parentFrame())); });
    }
    int parentFrame() const { return parent() ? static_cast<const rt::Clip*>(parent())->currentFrame() : 0; }
};

// Six frames: a wheel on frames 2 to 4, labels, and actions that log what they see.
class Board : public rt::Clip {
public:
    std::shared_ptr<Wheel> wheel;
    std::vector<std::string> log;

    Board() : rt::Clip("Board", 6) {
        addLabel(1, "start");
        addLabel(4, "middle");
        addFrameAction(1, [this] { log.push_back("board@1"); stop(); });
        addFrameAction(2, [this] { log.push_back(std::string("board@2 wheel ") + (wheel ? "present" : "absent")); });
        addFrameListener([this](int frame) { log.push_back("listener@" + std::to_string(frame)); });
        place(wheel, "wheel", {2, 4}, [this] { return std::make_shared<Wheel>(&log); });
    }
};

struct Fixture : ::testing::Test {
    rt::Stage stage{100, 100};
    std::shared_ptr<Board> board = std::make_shared<Board>();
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
    EXPECT_EQ(board->log, (std::vector<std::string>{"wheel@1 sees parent frame 2", "listener@2", "board@2 wheel present"}));
}

TEST_F(Fixture, InstanceStaysTheSameAcrossFramesThatHoldIt) {
    board->gotoAndStop(2);
    const auto first = board->wheel;
    stage.tick();
    EXPECT_EQ(board->wheel->currentFrame(), 2);
    board->gotoAndStop(4);
    EXPECT_EQ(board->wheel, first);
    EXPECT_EQ(board->wheel->currentFrame(), 2) << "a kept instance keeps its state";
}

TEST_F(Fixture, LeavingDiscardsTheInstanceAndComingBackCreatesItAnew) {
    board->gotoAndStop(3);
    std::weak_ptr<Wheel> old = board->wheel;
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
    stage.tick();
    EXPECT_EQ(board->currentFrame(), 1);
    EXPECT_FALSE(board->isPlaying());
}

TEST_F(Fixture, ParentMovesBeforeChildrenAndANewChildWaitsForTheNextTick) {
    board->gotoAndPlay(1);
    board->play();
    stage.tick();  // the board reaches frame 2 and creates the wheel on its frame 1
    ASSERT_TRUE(board->wheel);
    EXPECT_EQ(board->wheel->currentFrame(), 1);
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

TEST(Timeline, NestedClipsReachTheOutermostClipOfTheirMovie) {
    rt::Stage stage(10, 10);
    auto board = std::make_shared<Board>();
    stage.setRoot(board);
    board->gotoAndStop(2);
    EXPECT_EQ(board->wheel->movieRoot(), board.get());
    EXPECT_EQ(board->wheel->stage(), &stage);
}

}  // namespace
