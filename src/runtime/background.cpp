#include "runtime/background.h"

#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "runtime/process_end.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rt {

namespace {

#if defined(__GLIBC__)
// Each thread of the background work, and each painter of the drawing layer, would get a
// heap (a malloc arena) of its own from glibc, which keeps what is freed in a heap for that
// heap alone: the memory that one page load frees would not serve the next one on another
// thread, and the program's memory would creep up each time viewers come and go. One heap
// for the whole program, set before any thread starts, keeps it flat.
[[maybe_unused]] const bool kOneHeap = (mallopt(M_ARENA_MAX, 1), true);
#endif

struct Pool {
    std::mutex mutex;
    std::condition_variable finished;
    std::list<std::thread> threads;
    std::deque<Completion> done;
    int running = 0;  // started and not yet finished, the series' waiting work included

    std::thread seriesThread;
    std::condition_variable seriesReady;
    std::vector<std::function<Completion()>> series;  // the latest at the back
    std::deque<std::function<Completion()>> whenFree;  // the earliest at the front
    bool stopping = false;

    ~Pool() {
        // Threads ended by the system may have died holding the lock or in a wait: they are
        // let go without a word to them.
        if (system::otherThreadsAreGone()) {
            if (seriesThread.joinable()) seriesThread.detach();
            for (std::thread& t : threads) t.detach();
            return;
        }
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        seriesReady.notify_all();
        if (seriesThread.joinable()) seriesThread.join();
        for (std::thread& t : threads) t.join();
    }

    std::function<void()> completionReady;

    // The completion is told about before the work counts as finished, so that whoever
    // waits for the work finds it told.
    void finish(Completion completion) {
        {
            std::lock_guard lock(mutex);
            done.push_back(std::move(completion));
        }
        tellCompletionReady();
        std::lock_guard lock(mutex);
        --running;
        finished.notify_all();
    }

    void tellCompletionReady() {
        std::function<void()> listener;
        {
            std::lock_guard lock(mutex);
            listener = completionReady;
        }
        if (listener) listener();
    }

    void runSeries() {
        for (;;) {
            std::function<Completion()> work;
            {
                std::unique_lock lock(mutex);
                seriesReady.wait(lock, [this] { return stopping || !series.empty() || !whenFree.empty(); });
                if (stopping) return;
                if (!series.empty()) {
                    work = std::move(series.back());
                    series.pop_back();
                } else {
                    work = std::move(whenFree.front());
                    whenFree.pop_front();
                }
            }
            Completion completion = work();
            work = nullptr;  // what it holds is let go before it counts as finished
            finish(std::move(completion));
        }
    }
};

Pool& pool() {
    static Pool p;
    return p;
}

}  // namespace

void runInBackground(std::function<Completion()> work) {
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    ++p.running;
    p.threads.emplace_back([&p, work = std::move(work)]() mutable {
        Completion completion = work();
        work = nullptr;
        p.finish(std::move(completion));
    });
}

namespace {

void addToSeries(std::function<Completion()> work, bool whenFree) {
    Pool& p = pool();
    {
        std::lock_guard lock(p.mutex);
        ++p.running;
        if (whenFree)
            p.whenFree.push_back(std::move(work));
        else
            p.series.push_back(std::move(work));
        if (!p.seriesThread.joinable()) p.seriesThread = std::thread([&p] { p.runSeries(); });
    }
    p.seriesReady.notify_one();
}

}  // namespace

void runInSeries(std::function<Completion()> work) { addToSeries(std::move(work), false); }

void runInSeriesWhenFree(std::function<Completion()> work) { addToSeries(std::move(work), true); }

void completeSoon(Completion completion) {
    Pool& p = pool();
    {
        std::lock_guard lock(p.mutex);
        p.done.push_back(std::move(completion));
    }
    p.tellCompletionReady();
}

void setCompletionReadyListener(std::function<void()> listener) {
    Pool& p = pool();
    bool waiting;
    {
        std::lock_guard lock(p.mutex);
        p.completionReady = listener;
        waiting = !p.done.empty();
    }
    // Work that finished before there was anyone to tell is told now: nothing else would
    // wake the listener for it.
    if (waiting && listener) listener();
}

void deliverFinishedWork() {
    Pool& p = pool();
    std::deque<Completion> ready;
    std::list<std::thread> ended;
    {
        std::lock_guard lock(p.mutex);
        ready.swap(p.done);
        if (p.running == 0) ended.swap(p.threads);
    }
    for (std::thread& t : ended) t.join();
    for (Completion& c : ready)
        if (c) c();
}

void waitForBackgroundWork() {
    Pool& p = pool();
    std::unique_lock lock(p.mutex);
    p.finished.wait(lock, [&p] { return p.running == 0; });
}

void runWaitingWorkHere() {}

bool backgroundWorkPending() {
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    return p.running > 0 || !p.done.empty();
}

bool settleBackgroundWork() {
    while (backgroundWorkPending()) {
        waitForBackgroundWork();
        deliverFinishedWork();
    }
    return true;
}

Deadline pieceDeadline() { return Deadline::max(); }

}  // namespace rt
