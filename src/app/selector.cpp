#include "app/selector.h"

#include <algorithm>
#include <string>
#include <vector>

namespace app {

namespace {

bool matches(const rt::DisplayObject& node, std::string_view name) {
    return node.name() == name || node.className() == name;
}

// Every descendant of `node` (and `node` itself when `includeSelf`) in drawing order:
// a parent before its children, children back to front, so later ones lie on top.
void collect(rt::DisplayObject& node, std::string_view name, bool includeSelf, std::vector<rt::DisplayObject*>& out) {
    if (includeSelf && matches(node, name)) out.push_back(&node);
    for (const auto& child : node.children()) collect(*child, name, true, out);
}

std::vector<std::string_view> split(std::string_view selector) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= selector.size()) {
        const std::size_t end = std::min(selector.find('/', start), selector.size());
        parts.push_back(selector.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

rt::DisplayObject* select(rt::DisplayObject& root, std::string_view selector) {
    const auto parts = split(selector);
    for (const auto part : parts)
        if (part.empty()) return nullptr;
    std::vector<rt::DisplayObject*> found;
    collect(root, parts.front(), true, found);
    for (std::size_t i = 1; i < parts.size(); ++i) {
        std::vector<rt::DisplayObject*> below;
        for (rt::DisplayObject* node : found) {
            std::vector<rt::DisplayObject*> hits;
            collect(*node, parts[i], false, hits);
            for (rt::DisplayObject* hit : hits)
                if (std::find(below.begin(), below.end(), hit) == below.end()) below.push_back(hit);
        }
        found = std::move(below);
    }
    if (found.empty()) return nullptr;
    // Drawing order across branches: the match that a full traversal reaches last is on top.
    std::vector<rt::DisplayObject*> order;
    collect(root, parts.back(), true, order);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if (std::find(found.begin(), found.end(), *it) != found.end()) return *it;
    return nullptr;
}

rt::DisplayObject* selectOnStage(const rt::Stage& stage, std::string_view selector) {
    if (rt::Clip* overlay = stage.overlay())
        if (rt::DisplayObject* hit = select(*overlay, selector)) return hit;
    return stage.root() ? select(*stage.root(), selector) : nullptr;
}

}  // namespace app
