#include "runtime/background.h"

#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

namespace rt {

namespace {

struct Pool {
    std::mutex mutex;
    std::condition_variable finished;
    std::list<std::thread> threads;
    std::deque<Completion> done;
    int running = 0;

    ~Pool() {
        for (std::thread& t : threads) t.join();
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
    p.threads.emplace_back([&p, work = std::move(work)] {
        Completion completion = work();
        std::lock_guard inner(p.mutex);
        p.done.push_back(std::move(completion));
        --p.running;
        p.finished.notify_all();
    });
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

bool backgroundWorkPending() {
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    return p.running > 0 || !p.done.empty();
}

}  // namespace rt
