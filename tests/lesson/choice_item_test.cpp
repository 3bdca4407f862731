// The multiple-choice items: every transition of the template, in every member, by clicks
// through the pointer; final states that take no more clicks; presses and drags that are
// not clicks.
#include <map>

#include "lesson/quiz/choice_item.h"
#include "lesson/quiz/choice_members.h"
#include "quiz_support.h"

namespace {

using lesson::ChoiceItem;
using lesson::quiz::kChoiceMembers;

// What the student sees of an item, and its flag.
struct ItemState {
    const char* name;
    std::vector<std::string> buttonsLeft;
    double t2, t3;
    bool answerShown;
    std::string message;
    int aa;
};

const ItemState kUnanswered{"unanswered", {"q1a", "q1b", "q1c"}, 1, 1, false, "", 0};
const ItemState kTriedT2{"one wrong tried, t2", {"q1a", "q1c"}, 0.5, 1, false, quiz_test::kTryAgain, 0};
const ItemState kTriedT3{"one wrong tried, t3", {"q1a", "q1b"}, 1, 0.5, false, quiz_test::kTryAgain, 0};
const ItemState kSolved{"solved", {}, 0.5, 0.5, true, quiz_test::kWellDone, 2};
const ItemState kRevealed{"revealed", {}, 0.5, 0.5, true, quiz_test::kTryAgain, 0};

struct ChoiceItemTest : quiz_test::QuizTest {
    std::shared_ptr<ChoiceItem> item;
    std::map<std::string, rt::Point> rowCentres;  // where each button stood at the start

    void show(const lesson::quiz::ChoiceMember& member) {
        item = std::make_shared<ChoiceItem>(member);
        stage.setRoot(item);
        rowCentres.clear();
        for (const auto& [name, button] : buttons()) rowCentres[name] = button->stageBounds().centre();
        forgetSounds();
        tracesBefore = rt::traceLog().size();
    }

    std::map<std::string, std::shared_ptr<rt::Button>> buttons() const {
        return {{"q1a", item->q1a}, {"q1b", item->q1b}, {"q1c", item->q1c}};
    }

    void clickOption(const std::string& name) { click(buttons().at(name)); }

    void expectState(const ItemState& state, const std::string& where) {
        SCOPED_TRACE(where + ", expected " + state.name);
        for (const auto& [name, button] : buttons()) {
            const bool left = std::find(state.buttonsLeft.begin(), state.buttonsLeft.end(), name) !=
                              state.buttonsLeft.end();
            EXPECT_EQ(stage.targetAt(rowCentres[name]) == button.get(), left) << name;
            if (left) continue;
            EXPECT_EQ(button->x(), -800) << name;
            // A tried wrong option keeps its y; the right option's steps, and the reveal for
            // q1a, move a button to y -800 as well.
            if (state.aa == 2 || name == "q1a") EXPECT_EQ(button->y(), -800) << name;
            else EXPECT_GT(button->y(), 0) << name;
        }
        EXPECT_EQ(item->t1->alpha(), 1);
        EXPECT_EQ(item->t2->alpha(), state.t2);
        EXPECT_EQ(item->t3->alpha(), state.t3);
        EXPECT_EQ(item->yyy->alpha(), state.answerShown ? 1 : 0);
        EXPECT_EQ(item->dot->x() == -800 && item->dot->y() == -800, state.answerShown);
        EXPECT_EQ(item->txt->text(), state.message);
        EXPECT_EQ(item->aa, state.aa);
    }
};

TEST_F(ChoiceItemTest, AFreshItemStandsUnansweredOnItsOnlyFrame) {
    for (const auto& member : kChoiceMembers) {
        show(member);
        EXPECT_EQ(item->className(), member.symbol);
        EXPECT_EQ(item->currentFrame(), 1);
        EXPECT_FALSE(item->isPlaying());
        EXPECT_EQ(item->yyy->text(), item->t1->text()) << "the answer is the right option's words";
        expectState(kUnanswered, member.symbol);
    }
}

TEST_F(ChoiceItemTest, EveryTransitionOfEveryMemberWithItsSoundAndTrace) {
    struct Row {
        std::vector<std::string> before;
        std::string click;
        const ItemState& to;
        const char* sound;
    };
    const Row rows[] = {
        {{}, "q1a", kSolved, "true1"},           {{}, "q1b", kTriedT2, "wrong"},
        {{}, "q1c", kTriedT3, "wrong"},          {{"q1b"}, "q1a", kSolved, "true1"},
        {{"q1b"}, "q1c", kRevealed, "wrong"},    {{"q1c"}, "q1a", kSolved, "true1"},
        {{"q1c"}, "q1b", kRevealed, "wrong"},
    };
    for (const auto& member : kChoiceMembers)
        for (const Row& row : rows) {
            show(member);
            for (const std::string& earlier : row.before) clickOption(earlier);
            forgetSounds();
            clickOption(row.click);
            const std::string where = std::string(member.symbol) + ": " + row.click + " after " +
                                      (row.before.empty() ? "nothing" : row.before[0]);
            EXPECT_EQ(sounds(), std::vector<std::string>{std::string("start ") + row.sound}) << where;
            // The right option writes its flag's value, 0, as one trace line.
            const bool solved = &row.to == &kSolved;
            EXPECT_EQ(traces(), solved ? std::vector<std::string>{"0"} : std::vector<std::string>{}) << where;
            expectState(row.to, where);
        }
}

TEST_F(ChoiceItemTest, ASolvedOrRevealedItemTakesNoMoreClicks) {
    for (const auto& [path, state] : {std::pair{std::vector<std::string>{"q1a"}, &kSolved},
                                      std::pair{std::vector<std::string>{"q1b", "q1c"}, &kRevealed},
                                      std::pair{std::vector<std::string>{"q1c", "q1b"}, &kRevealed}}) {
        show(kChoiceMembers[3]);
        for (const std::string& name : path) clickOption(name);
        forgetSounds();
        tracesBefore = rt::traceLog().size();
        for (const auto& [name, centre] : rowCentres) clickAt(centre);
        // On a solved item the right option's steps, run again, end at their first step.
        if (state == &kSolved) item->chooseRight();
        EXPECT_TRUE(sounds().empty());
        EXPECT_TRUE(traces().empty());
        expectState(*state, path[0]);
    }
}

TEST_F(ChoiceItemTest, ATriedWrongOptionIsGoneAndQuickClicksNeverCutASound) {
    show(kChoiceMembers[0]);
    clickAt(rowCentres["q1b"]);
    clickAt(rowCentres["q1b"]);  // the same place again at once: its button has gone
    clickOption("q1a");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"start wrong", "start true1"})) << "played together, no stop-all";
    expectState(kSolved, "wrong then right");
}

TEST_F(ChoiceItemTest, PressesAndDragsThatEndOverAnotherOptionAnswerNothing) {
    show(kChoiceMembers[5]);
    // Pressed on one option, released over another.
    stage.pointerDown(rowCentres["q1b"]);
    stage.pointerUp(rowCentres["q1c"]);
    // A drag across all three.
    stage.pointerDown(rowCentres["q1c"]);
    for (const char* over : {"q1b", "q1a", "q1b"}) stage.pointerMove(rowCentres[over]);
    stage.pointerUp(rowCentres["q1a"]);
    EXPECT_TRUE(sounds().empty());
    expectState(kUnanswered, "after the presses and drags");
    // The next whole click answers one option.
    clickOption("q1c");
    EXPECT_EQ(sounds(), std::vector<std::string>{"start wrong"});
    expectState(kTriedT3, "after one click");
}

}  // namespace
