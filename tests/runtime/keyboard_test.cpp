// Buttons worked without the pointer: a press by key reaches a button exactly where a click
// at its centre would, and the focus walks the live buttons in reading order.
#include <gtest/gtest.h>

#include "runtime/button.h"
#include "runtime/clip.h"
#include "runtime/shape.h"
#include "runtime/stage.h"

namespace {

std::shared_ptr<rt::Button> makeButton(const std::string& name, double x, double y) {
    auto b = std::make_shared<rt::Button>("TestFace");
    b->setName(name);
    for (auto s : {rt::FaceState::Up, rt::FaceState::Over, rt::FaceState::Down})
        b->addFacePart(s, std::make_shared<rt::Shape>("art/box.drawing", rt::Rect{0, 0, 40, 20}));
    b->setPosition(x, y);
    return b;
}

// Keeps the handlers' calls in the order they came, so that a test can compare the whole sequence
// at once.
struct Log {
    std::vector<std::string> events;
    void press() { events.push_back("press"); }
    void release() { events.push_back("release"); }
    void click() { events.push_back("click"); }
};

struct Keyboard : ::testing::Test {
    rt::Stage stage{400, 300};
    std::shared_ptr<rt::Clip> root = std::make_shared<rt::Clip>("Root", 1);
    Log log;

    void SetUp() override { stage.setRoot(root); }

    std::shared_ptr<rt::Button> add(const std::string& name, double x, double y) {
        auto b = makeButton(name, x, y);
        // Binding a click is what makes the button count for the focus; a button straight from
        // makeButton is passed over.
        b->onClick(&log, &Log::click);
        root->addChild(b);
        return b;
    }

    // Turns the stage's focus order into names, which compare and print more readily than
    // pointers.
    std::vector<std::string> order() {
        std::vector<std::string> names;
        for (rt::Button* b : stage.focusOrder()) names.push_back(b->name());
        return names;
    }
};

TEST_F(Keyboard, APressByKeyRunsPressReleaseAndClickWithoutMovingThePointer) {
    auto a = add("a", 10, 10);
    a->handlers().bind(rt::PointerEvent::Press, &log, &Log::press);
    a->handlers().bind(rt::PointerEvent::Release, &log, &Log::release);
    // The pointer is parked away from the button, which covers x 10 to 50 and y 10 to 30, so a key
    // press that moved the pointer to the button would be noticed.
    stage.pointerMove({300, 250});
    EXPECT_TRUE(stage.pressButton(*a));
    EXPECT_EQ(log.events, (std::vector<std::string>{"press", "release", "click"}));
    EXPECT_EQ(stage.pointer().x, 300);
}

TEST_F(Keyboard, AButtonThatAClickCannotReachIsNotPressedByKey) {
    struct Case {
        const char* what;
        std::function<void(rt::Button&, Keyboard&)> arrange;
    };
    const Case cases[] = {
        {"moved away", [](rt::Button& b, Keyboard&) { b.setX(-800); }},
        {"hidden", [](rt::Button& b, Keyboard&) { b.setVisible(false); }},
        {"in a hidden clip",
         [](rt::Button& b, Keyboard& k) {
             auto holder = std::make_shared<rt::Clip>("Holder", 1);
             k.root->addChild(holder);
             holder->addChild(b.shared_from_this());
             // The button's own visible flag stays set; only its parent is hidden, so the parents
             // have to be taken into account too.
             holder->setVisible(false);
         }},
        {"covered", [](rt::Button&, Keyboard& k) { k.root->addChild(makeButton("cover", 5, 5)); }},
        {"off the stage", [](rt::Button& b, Keyboard& k) { k.root->removeChild(&b); }},
    };
    // In the covered case, the other button spans x 5 to 45 and y 5 to 25 and so lies over the
    // centre (30, 20). It has no click handler, which is why the focus order must still be empty.
    for (const Case& c : cases) {
        // Each case starts from a new root, as the changes of the one before would otherwise
        // remain. It must be set before add, which puts the button into the current root.
        root = std::make_shared<rt::Clip>("Root", 1);
        stage.setRoot(root);
        log.events.clear();
        // This pointer keeps the button alive in the case that takes it off the root.
        auto a = add("a", 10, 10);
        c.arrange(*a, *this);
        EXPECT_FALSE(stage.pressButton(*a)) << c.what;
        EXPECT_TRUE(log.events.empty()) << c.what;
        EXPECT_TRUE(stage.focusOrder().empty()) << c.what;
    }
}

TEST_F(Keyboard, FocusGoesRightToLeftInRowsFromTopToBottomAndSkipsButtonsThatDoNothing) {
    add("top_left", 20, 12);
    add("top_right", 300, 10);
    add("middle", 150, 100);
    add("bottom_left", 10, 200);
    add("bottom_right", 200, 205);
    root->addChild(makeButton("never_bound", 100, 150));
    // Small differences in height do not split a row: 10 and 12 form the top row, 200 and 205 the
    // bottom one. Within a row the larger x comes first, so top_right at 300 precedes top_left at
    // 20.
    EXPECT_EQ(order(), (std::vector<std::string>{"top_right", "top_left", "middle", "bottom_right", "bottom_left"}));
}

TEST_F(Keyboard, TabAndShiftTabWrapAroundAndALostFocusPassesToTheNextButton) {
    auto right = add("right", 200, 10);
    auto middle = add("middle", 100, 10);
    auto left = add("left", 10, 10);
    EXPECT_EQ(stage.focused(), nullptr);
    stage.moveFocus(true);
    EXPECT_EQ(stage.focused(), left.get()) << "backwards from nothing starts at the last";
    stage.moveFocus(false);
    EXPECT_EQ(stage.focused(), right.get()) << "forwards from the last wraps to the first";
    stage.moveFocus(false);
    EXPECT_EQ(stage.focused(), middle.get());

    root->removeChild(middle.get());
    stage.tick();
    EXPECT_EQ(stage.focused(), left.get()) << "the button after the lost one's place";
    root->addChild(middle);
    stage.tick();
    EXPECT_EQ(stage.focused(), left.get()) << "a button that comes back does not take the focus back";

    stage.pointerDown({390, 290});
    EXPECT_EQ(stage.focused(), nullptr) << "the pointer takes over";
    stage.moveFocus(false);
    EXPECT_EQ(stage.focused(), right.get()) << "and Tab starts again from the first";
}

// What a press does to the buttons on the stage.
struct Effect {
    rt::Clip* root = nullptr;
    rt::Button* pressed = nullptr;
    void nothing() {}
    void moveAway() { pressed->setX(-800); }
    void removeAll() {
        while (!root->children().empty()) root->removeChild(root->children().front().get());
    }
};

TEST_F(Keyboard, APressByKeyKeepsTheFocusOnItsButtonOrPassesItOnFromItsPlace) {
    struct Case {
        const char* what;
        void (Effect::*effect)();
        const char* focusAfter;  // null: no ring
        const char* afterTab;
    };
    const Case cases[] = {
        {"the button stays", &Effect::nothing, "middle", "left"},
        {"the button moves out of reach", &Effect::moveAway, "left", "right"},
        // With nothing left to ring, Tab goes on from the place of the pressed button: the
        // buttons put back after it are reached from there, not from the first.
        {"every button goes", &Effect::removeAll, nullptr, "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root = std::make_shared<rt::Clip>("Root", 1);
        stage.setRoot(root);
        stage.clearFocus();
        auto right = add("right", 200, 10);
        auto middle = add("middle", 100, 10);
        auto left = add("left", 10, 10);
        Effect effect{root.get(), middle.get()};
        middle->handlers().bind(rt::PointerEvent::Click, &effect, c.effect);
        stage.moveFocus(false);
        stage.moveFocus(false);
        ASSERT_EQ(stage.focused(), middle.get());
        ASSERT_TRUE(stage.pressButton(*middle));
        EXPECT_EQ(stage.focused() ? stage.focused()->name() : "none", c.focusAfter ? c.focusAfter : "none");
        if (root->children().empty())
            for (const auto& b : {right, left}) root->addChild(b);
        stage.moveFocus(false);
        ASSERT_NE(stage.focused(), nullptr);
        EXPECT_EQ(stage.focused()->name(), c.afterTab);
    }
}

}  // namespace
