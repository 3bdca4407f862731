#include "render/damage.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "render/effects.h"
#include "render/focus_ring.h"
#include "render/renderer.h"
#include "runtime/bit_cast.h"
#include "runtime/button.h"
#include "runtime/picture.h"
#include "runtime/shape.h"
#include "runtime/text_node.h"

namespace render {

namespace {

// Past this many rectangles the damage is one rectangle around them all.
constexpr std::size_t kMostRectangles = 12;
// Past this many changed entries on either side, the whole run between the unchanged
// first and last entries is damage: the common run is not looked for.
constexpr std::size_t kLongestCompared = 600;

class Signature {
public:
    Signature& add(std::uint64_t v) {
        h_ = (h_ ^ v) * 0x100000001b3ull;
        h_ ^= h_ >> 29;
        return *this;
    }
    Signature& add(double v) { return add(rt::bitCast<std::uint64_t>(v)); }
    Signature& add(const void* p) { return add(std::uint64_t(reinterpret_cast<std::uintptr_t>(p))); }
    Signature& add(std::string_view s) {
        for (unsigned char c : s) h_ = (h_ ^ c) * 0x100000001b3ull;
        return add(std::uint64_t(s.size()));
    }
    Signature& add(const rt::Matrix& m) { return add(m.a).add(m.b).add(m.c).add(m.d).add(m.tx).add(m.ty); }
    Signature& add(const rt::Rect& r) { return add(r.x).add(r.y).add(r.w).add(r.h); }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

// Stage units around what an object draws: anti-aliased edges and the marks of text reach
// a little beyond their boxes, and a sheet's shadow reaches further below it.
constexpr double kMargin = 4;
constexpr double kSheetShadowMargin = 8;

struct Reader {
    const PictureRasters& pictures;
    double stageScale;  // device pixels per stage unit

    rt::Rect padded(const rt::Rect& r, const rt::Rect& clip, double margin = kMargin) const {
        if (r.empty()) return {};
        const double m = margin * stageScale + 1;
        return rt::Rect{r.x - m, r.y - m, r.w + 2 * m, r.h + 2 * m}.intersected(clip);
    }

    rt::Rect contentBox(const rt::DisplayObject& object, const rt::Matrix& m, const rt::Rect& clip) const {
        const bool sheet = object.type() == rt::NodeType::Picture && static_cast<const rt::Picture&>(object).shadowed();
        return padded(m.mapRect(object.contentBounds()), clip, sheet ? kSheetShadowMargin : kMargin);
    }

    // What decides the pixels of an object's own content, beyond where and how it stands.
    void addContent(Signature& s, const rt::DisplayObject& object) const {
        switch (object.type()) {
            case rt::NodeType::Shape: {
                const auto& shape = static_cast<const rt::Shape&>(object);
                s.add(std::string_view(shape.source())).add(shape.box());
                break;
            }
            case rt::NodeType::Text: {
                const auto& block = static_cast<const rt::TextNode&>(object);
                s.add(std::string_view(block.text())).add(block.contentBounds()).add(block.drawingRevision());
                break;
            }
            case rt::NodeType::Picture: {
                const auto& picture = static_cast<const rt::Picture&>(object);
                // A raster taken in may change any picture: one made for a new size sharpens it.
                s.add(picture.data().get()).add(picture.box()).add(std::uint64_t(picture.shadowed()))
                    .add(std::uint64_t(pictures.rasterisations()));
                break;
            }
            case rt::NodeType::Clip:
            case rt::NodeType::Button:
            case rt::NodeType::Loader:
            case rt::NodeType::List: break;
        }
    }

    bool drawsOwnContent(const rt::DisplayObject& object) const {
        const rt::NodeType t = object.type();
        return t == rt::NodeType::Shape || t == rt::NodeType::Text || t == rt::NodeType::Picture;
    }

    // Follows the renderer's walk: the same objects, matrices and clips, the same groups.
    void read(const rt::DisplayObject& object, const rt::Matrix& parent, const rt::Rect& parentClip,
              std::vector<DamageTracker::Entry>& out) const {
        if (!object.visible() || object.alpha() <= 0) return;
        const rt::Matrix local = object.localMatrix();
        if (!local.invertible()) return;
        const auto& transition = object.transition();
        const rt::Matrix m = transition ? parent * effectMove(object, *transition) * local : parent * local;
        rt::Rect clip = parentClip;
        if (const auto& box = object.clipBox()) clip = clip.intersected(m.mapRect(*box));
        if (clip.empty()) return;

        const bool group = transition || (object.alpha() < 1 && !object.children().empty());
        if (!group) {
            if (drawsOwnContent(object)) {
                Signature s;
                s.add(&object).add(std::uint64_t(object.type())).add(m).add(object.alpha()).add(clip);
                addContent(s, object);
                out.push_back({&object, s.value(), contentBox(object, m, clip)});
            }
            for (const auto& child : object.children()) read(*child, m, clip, out);
            return;
        }

        // Drawn as one picture: one entry whose signature holds every part's.
        std::vector<DamageTracker::Entry> parts;
        if (drawsOwnContent(object)) {
            Signature s;
            s.add(std::uint64_t(object.type())).add(m).add(clip);
            addContent(s, object);
            parts.push_back({&object, s.value(), contentBox(object, m, clip)});
        }
        for (const auto& child : object.children()) read(*child, m, clip, parts);
        Signature s;
        s.add(&object).add(m).add(object.alpha()).add(clip);
        rt::Rect box;
        for (const auto& part : parts) {
            s.add(part.object).add(part.signature);
            box = box.united(part.box);
        }
        if (transition) {
            s.add(std::uint64_t(transition->effect)).add(std::uint64_t(transition->direction))
                .add(transition->shown()).add(std::uint64_t(transition->seed));
            // The effects scale by at most one and turn about the middle of what the object
            // draws: whatever they show lies in the circle around that middle.
            const rt::Rect b = object.localBounds();
            const rt::Point c = b.centre();
            const double r = std::hypot(b.w, b.h) / 2;
            box = box.united(padded(m.mapRect({c.x - r, c.y - r, 2 * r, 2 * r}), clip));
        }
        out.push_back({&object, s.value(), box});
    }
};

bool same(const DamageTracker::Entry& a, const DamageTracker::Entry& b) {
    return a.object == b.object && a.signature == b.signature;
}

PixelRect outward(const rt::Rect& r, const PixelRect& area) {
    const int left = std::max(area.x, int(std::floor(r.x)));
    const int top = std::max(area.y, int(std::floor(r.y)));
    const int right = std::min(area.x + area.w, int(std::ceil(r.x + r.w)));
    const int bottom = std::min(area.y + area.h, int(std::ceil(r.y + r.h)));
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

bool touch(const PixelRect& a, const PixelRect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

PixelRect around(const PixelRect& a, const PixelRect& b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {left, top, right - left, bottom - top};
}

// Rectangles that touch become one, until none touch; too many become one around all.
std::vector<PixelRect> merged(std::vector<PixelRect> rects) {
    std::erase_if(rects, [](const PixelRect& r) { return r.w <= 0 || r.h <= 0; });
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < rects.size() && !again; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (!touch(rects[i], rects[j])) continue;
                rects[i] = around(rects[i], rects[j]);
                rects.erase(rects.begin() + long(j));
                again = true;
                break;
            }
    }
    if (rects.size() > kMostRectangles) {
        PixelRect all = rects.front();
        for (const PixelRect& r : rects) all = around(all, r);
        rects = {all};
    }
    return rects;
}

// Marks in `changedOld` and `changedNew` the entries of a[lo..) and b[lo..) outside the
// longest common run of the two.
void markOutsideCommonRun(const std::vector<DamageTracker::Entry>& a, const std::vector<DamageTracker::Entry>& b,
                          std::vector<bool>& keptA, std::vector<bool>& keptB) {
    const std::size_t n = a.size(), m = b.size();
    std::vector<std::uint16_t> table((n + 1) * (m + 1), 0);
    auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return table[i * (m + 1) + j]; };
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            at(i, j) = same(a[i], b[j]) ? std::uint16_t(at(i + 1, j + 1) + 1) : std::max(at(i + 1, j), at(i, j + 1));
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (same(a[i], b[j])) {
            keptA[i++] = true;
            keptB[j++] = true;
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
}

}  // namespace

std::vector<PixelRect> DamageTracker::update(const rt::Stage& stage, const rt::Matrix& stageToDevice,
                                             const PixelRect& area, const Renderer& renderer) {
    const rt::Rect device{double(area.x), double(area.y), double(area.w), double(area.h)};
    const rt::Rect stageRect = stageToDevice.mapRect({0, 0, stage.width(), stage.height()}).intersected(device);
    const Reader reader{renderer.pictures(), std::hypot(stageToDevice.a, stageToDevice.b)};
    std::vector<Entry> now;
    if (const rt::Clip* root = stage.root()) reader.read(*root, stageToDevice, stageRect, now);
    if (const rt::Clip* overlay = stage.overlay()) reader.read(*overlay, stageToDevice, stageRect, now);
    if (const rt::Button* focused = stage.focused()) {
        static const char ring = 0;  // what the entry of the focus ring stands for
        const rt::Rect box = reader.padded(stageToDevice.mapRect(FocusRing::box(*focused)), stageRect);
        now.push_back({&ring, Signature().add(box).value(), box});
    }

    std::vector<PixelRect> damage;
    if (!known_) {
        damage.push_back(area);
    } else {
        const std::vector<Entry>& was = entries_;
        std::size_t first = 0;
        while (first < was.size() && first < now.size() && same(was[first], now[first])) ++first;
        std::size_t tail = 0;
        while (tail < was.size() - first && tail < now.size() - first &&
               same(was[was.size() - 1 - tail], now[now.size() - 1 - tail]))
            ++tail;
        const std::vector<Entry> a(was.begin() + long(first), was.end() - long(tail));
        const std::vector<Entry> b(now.begin() + long(first), now.end() - long(tail));
        std::vector<bool> keptA(a.size(), false), keptB(b.size(), false);
        if (a.size() <= kLongestCompared && b.size() <= kLongestCompared) markOutsideCommonRun(a, b, keptA, keptB);
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!keptA[i]) damage.push_back(outward(a[i].box, area));
        for (std::size_t i = 0; i < b.size(); ++i)
            if (!keptB[i]) damage.push_back(outward(b[i].box, area));
    }
    entries_ = std::move(now);
    known_ = true;
    return merged(std::move(damage));
}

}  // namespace render
