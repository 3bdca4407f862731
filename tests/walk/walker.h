// A random walk over a program's stage: pointer presses, releases, moves, clicks, wheel
// turns, touches of up to three fingers, keys and ticks, drawn from a seed so that the same
// seed walks the same way. Keys, touches and the mouse go through the program's controls.
//
// The points are aimed: most fall inside something that is drawn (a button more often than
// not), the rest anywhere on the stage or just outside it. Like a person at work on one
// screen, the walk now and then keeps to one clip for a while, and clicks one place several
// times over, so that it gets deep into paged screens rather than only across the menu.
// Before each tick every load under way is let finish, so that what a tick delivers
// depends on the seed alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "app/controls.h"
#include "runtime/stage.h"

namespace walk {

class Walker {
public:
    Walker(rt::Stage& stage, app::Controls& controls, std::uint64_t seed);

    // Takes one step and says what it did, as a driver command would ("clickat 12.5 300").
    // A step of several ticks calls `betweenTicks` after each but the last.
    std::string step(const std::function<void()>& betweenTicks = {});

private:
    rt::Point aimedPoint();
    rt::Point anyPoint();
    void chooseFocus();
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    double between(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }

    rt::Stage& stage_;
    app::Controls& controls_;
    std::mt19937_64 random_;
    // The clip the walk keeps to, and for how many more steps.
    std::weak_ptr<const rt::DisplayObject> focus_;
    int focusSteps_ = 0;
    // A click to repeat, and how many more times.
    rt::Point repeatAt_;
    int repeats_ = 0;
};

}  // namespace walk
