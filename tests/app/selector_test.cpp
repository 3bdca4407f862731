/*
 * Checks which object a selector finds in a small clip tree where two wrr_35 clips each hold a
 * btwr. Each step of a path matches an instance name or a class, going from ancestor to
 * descendant. Where several objects fit, the one added last wins, as it lies on top.
 */
#include <gtest/gtest.h>

#include "app/selector.h"
#include "runtime/clip.h"

namespace {

std::shared_ptr<rt::Clip> clip(const std::string& cls, const std::string& name) {
    auto c = std::make_shared<rt::Clip>(cls, 1);
    c->setName(name);
    return c;
}

TEST(Selector, NamesAndClassesAlongAPathWithTheTopmostMatchWinning) {
    auto root = clip("Main", "root");
    auto sheet = clip("Question_23", "sheet");
    auto back = clip("wrr_35", "");
    auto front = clip("wrr_35", "");
    auto markBack = clip("Mark", "btwr");
    auto markFront = clip("Mark", "btwr");
    root->addChild(sheet);
    sheet->addChild(back);
    sheet->addChild(front);
    back->addChild(markBack);
    front->addChild(markFront);
    struct Case { const char* selector; rt::DisplayObject* expected; };
    // "sheet/Mark" passes over the wrr_35 level, so a step need not be a direct child. An empty
    // step matches nothing, and one object cannot serve two steps.
    for (const Case c : {Case{"root", root.get()}, Case{"Main", root.get()}, Case{"sheet", sheet.get()},
                         Case{"wrr_35", front.get()}, Case{"btwr", markFront.get()},
                         Case{"Question_23/wrr_35/btwr", markFront.get()}, Case{"sheet/Mark", markFront.get()},
                         Case{"btwr/sheet", nullptr}, Case{"nothing", nullptr}, Case{"sheet//btwr", nullptr},
                         Case{"root/root", nullptr}})
        EXPECT_EQ(app::select(*root, c.selector), c.expected) << c.selector;
}

}  // namespace
