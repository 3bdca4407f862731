// Background work in a page without threads: the work waits in queues and runs on the
// main thread, a piece at a time, in what is left of each frame once it is drawn; its
// completion runs with the completions delivered next, at the start of the next frame. A
// piece that can stop part way stops at the frame's deadline (pieceDeadline) and asks to go
// on; one that cannot runs whole, so a frame waits at most for the one piece that started
// last in it. What the browser does for the program (fetches, compiling modules) runs
// outside all this and hands its completion in when it is done.
#include <deque>
#include <vector>

#include "runtime/background.h"
#include "runtime/page_work.h"

namespace rt {

namespace {

struct Queues {
    std::deque<std::function<Completion()>> background;  // in the order asked for
    std::vector<std::function<Completion()>> series;      // the latest at the back
    std::deque<std::function<Completion()>> whenFree;     // the earliest at the front
    std::deque<Completion> done;
    int outside = 0;       // work of the browser's begun and not finished
    bool running = false;  // a piece runs now: what it starts waits for the next turn
    Deadline deadline = Deadline::max();  // of the pieces that run now
};

Queues& queues() {
    static Queues q;
    return q;
}

bool anyWork(const Queues& q) { return !q.background.empty() || !q.series.empty() || !q.whenFree.empty(); }

// The next piece, in the order the threads would take it up: loads of their own first,
// then the series, the latest first, then what waits until the series is free.
std::function<Completion()> nextPiece(Queues& q) {
    std::function<Completion()> work;
    if (!q.background.empty()) {
        work = std::move(q.background.front());
        q.background.pop_front();
    } else if (!q.series.empty()) {
        work = std::move(q.series.back());
        q.series.pop_back();
    } else {
        work = std::move(q.whenFree.front());
        q.whenFree.pop_front();
    }
    return work;
}

void runOnePiece(Queues& q) {
    std::function<Completion()> work = nextPiece(q);
    q.running = true;
    Completion completion = work();
    work = nullptr;
    q.running = false;
    q.done.push_back(std::move(completion));
}

void runCompletions(Queues& q) {
    std::deque<Completion> ready;
    ready.swap(q.done);
    for (Completion& c : ready)
        if (c) c();
}

}  // namespace

void runInBackground(std::function<Completion()> work) { queues().background.push_back(std::move(work)); }

void runInSeries(std::function<Completion()> work) { queues().series.push_back(std::move(work)); }

void runInSeriesWhenFree(std::function<Completion()> work) { queues().whenFree.push_back(std::move(work)); }

void completeSoon(Completion completion) { queues().done.push_back(std::move(completion)); }

void beginOutside() { ++queues().outside; }

void finishOutside(Completion completion) {
    Queues& q = queues();
    --q.outside;
    q.done.push_back(std::move(completion));
}

void deliverFinishedWork() {
    Queues& q = queues();
    if (!q.running) runCompletions(q);
}

namespace page {

void runWaitingWork(Deadline startBy, Deadline until) {
    Queues& q = queues();
    if (q.running) return;
    q.deadline = until;
    while (anyWork(q) && std::chrono::steady_clock::now() < startBy) runOnePiece(q);
    q.deadline = Deadline::max();
}

}  // namespace page

Deadline pieceDeadline() { return queues().deadline; }

void waitForBackgroundWork() {
    Queues& q = queues();
    if (q.running) return;
    while (anyWork(q)) runOnePiece(q);
}

// The page's loop runs the work and delivers it every frame of the browser's; it needs no
// word of work that has finished.
void setCompletionReadyListener(std::function<void()>) {}

void runWaitingWorkHere() { waitForBackgroundWork(); }

bool backgroundWorkPending() {
    const Queues& q = queues();
    return anyWork(q) || !q.done.empty() || q.outside > 0;
}

bool settleBackgroundWork() {
    Queues& q = queues();
    while (anyWork(q) || !q.done.empty()) {
        waitForBackgroundWork();
        runCompletions(q);
    }
    return q.outside == 0;
}

}  // namespace rt
