/*
 * Keeps the bound calls in one vector in binding order and picks them out by event and key.
 */
#include "runtime/handlers.h"

#include <algorithm>

namespace rt {

bool Handlers::bind(PointerEvent event, HandlerKey key, std::function<void()> call) {
    // Both parts must match, so one key may be bound once for each of several events.
    const bool bound = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.event == event && e.key == key;
    });
    if (bound) return false;
    entries_.push_back({event, key, std::move(call)});
    return true;
}

void Handlers::unbind(PointerEvent event, HandlerKey key) {
    std::erase_if(entries_, [&](const Entry& e) { return e.event == event && e.key == key; });
}

bool Handlers::has(PointerEvent event) const { return count(event) > 0; }

std::size_t Handlers::count(PointerEvent event) const {
    return std::count_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.event == event; });
}

void Handlers::fire(PointerEvent event) const {
    std::vector<std::function<void()>> calls;
    // Copied before any call runs: a handler unbound during this round still runs, and one bound
    // during it waits for the next.
    for (const Entry& e : entries_)
        if (e.event == event) calls.push_back(e.call);
    for (const auto& call : calls) call();
}

}  // namespace rt
