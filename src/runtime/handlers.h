// Pointer event handlers bound to a display object. A handler is identified by its
// target object and member function, so binding the same handler twice adds nothing.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace rt {

// Over and Out tell a button that the pointer has come onto it or left it. ReleaseOutside
// goes to the objects that a press reached when the release that ends it lands elsewhere
// (over another object, over nothing, outside the window). DragMove goes to the objects
// that a press reached each time the pointer moves before the release. Wheel goes to the
// objects under the pointer when the wheel turns. The stage tells where the pointer is and
// how far the wheel turned.
enum class PointerEvent { Press, Release, Click, Over, Out, ReleaseOutside, DragMove, Wheel };

struct HandlerKey {
    const void* target = nullptr;
    std::array<unsigned char, 16> method{};

    bool operator==(const HandlerKey&) const = default;

    template <class T, class Method>
    static HandlerKey of(const T* target, Method method) {
        static_assert(std::is_member_function_pointer_v<Method>);
        static_assert(sizeof(Method) <= sizeof(HandlerKey::method));
        HandlerKey key;
        key.target = target;
        std::memcpy(key.method.data(), &method, sizeof(Method));
        return key;
    }
};

class Handlers {
public:
    // Binds `call` for `event` under `key`; returns false, changing nothing, when a handler
    // with that key is already bound for that event.
    bool bind(PointerEvent event, HandlerKey key, std::function<void()> call);

    template <class T>
    bool bind(PointerEvent event, T* target, void (T::*method)()) {
        return bind(event, HandlerKey::of(target, method), [target, method] { (target->*method)(); });
    }

    void unbind(PointerEvent event, HandlerKey key);
    bool has(PointerEvent event) const;
    std::size_t count(PointerEvent event) const;

    // Runs every handler bound for `event`, in binding order. Works on a copy of the list, so a
    // handler may bind, unbind or destroy the owner while the others still run to their end.
    void fire(PointerEvent event) const;

private:
    struct Entry {
        PointerEvent event;
        HandlerKey key;
        std::function<void()> call;
    };
    std::vector<Entry> entries_;
};

}  // namespace rt
