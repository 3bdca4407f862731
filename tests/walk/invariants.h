// What must hold of the lesson and its viewers after any step a person can take:
//  - the main screen stands on a frame of a section: stopped on a resting frame (1, 3, 5,
//    7, 41) or playing from the frame of a label on to it (2, 4, 6, 40);
//  - each viewer shows one of its seven pages, titled as the page list titles it, with its
//    page holder at one of the ten reachable scales whenever no effect runs, and inside its
//    position range whenever nothing drags it;
//  - each multiple-choice item is in one of its five states, and each true/false widget
//    stands still on frame 1, 2 or 3;
//  - no text block shows on a frame of its clip outside the frames it was declared on;
//  - no instance taken off the display lives on: the main screen's placed instances, the
//    loaders and the viewers they show are freed once they leave it;
//  - nothing is written on the trace but the multiple-choice items' debug line.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/stage.h"

namespace walk {

class Invariants {
public:
    // Every broken rule, one sentence each; empty when all hold.
    std::vector<std::string> check(const rt::Stage& stage);

private:
    void visit(const rt::DisplayObject& node, const rt::Stage& stage, std::vector<std::string>& out);

    // The instances that must be freed once they leave the display, by address, with the
    // place they were first seen at.
    struct Watch {
        std::weak_ptr<const rt::DisplayObject> node;
        std::string place;
    };
    std::unordered_map<const rt::DisplayObject*, Watch> watched_;
    std::vector<const rt::DisplayObject*> seen_;
    std::size_t traceChecked_ = 0;
};

}  // namespace walk
