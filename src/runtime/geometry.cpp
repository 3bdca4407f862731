/*
 * Does the rectangle and affine matrix arithmetic by which display objects are placed, bounded and
 * hit-tested. Each operation returns a new value and changes no operand. Empty rectangles drop out
 * of unions and mappings, and invertible has to be asked before inverted, which divides by the
 * determinant.
 */
#include "runtime/geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

Rect Rect::united(const Rect& o) const {
    // Without these tests an empty rectangle at 0, 0 would stretch the union to the origin.
    if (o.empty()) return *this;
    if (empty()) return o;
    const double left = std::min(x, o.x), top = std::min(y, o.y);
    const double right = std::max(x + w, o.x + o.w), bottom = std::max(y + h, o.y + o.h);
    return {left, top, right - left, bottom - top};
}

Rect Rect::intersected(const Rect& o) const {
    const double left = std::max(x, o.x), top = std::max(y, o.y);
    const double right = std::min(x + w, o.x + o.w), bottom = std::min(y + h, o.y + o.h);
    // Touching edges count as no overlap: spans 0 to 10 and 10 to 20 give left 10, right 10.
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

Matrix Matrix::compose(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    const double rad = rotationDeg * std::numbers::pi / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    // With scaleX 2 and 90 degrees, a is 0 and b is 2, so the point (1, 0) maps to (0, 2).
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

Matrix Matrix::operator*(const Matrix& m) const {
    return {a * m.a + c * m.b,  b * m.a + d * m.b,  a * m.c + c * m.d,
            b * m.c + d * m.d,  a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Point Matrix::map(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

// Rotation can make any corner the outermost, so all four are mapped; the result is the upright
// box around them.
Rect Matrix::mapRect(const Rect& r) const {
    if (r.empty()) return {};
    const Point corners[] = {map({r.x, r.y}), map({r.x + r.w, r.y}), map({r.x, r.y + r.h}),
                             map({r.x + r.w, r.y + r.h})};
    double left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Point& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

bool Matrix::invertible() const { return std::abs(a * d - b * c) > 1e-12; }

Matrix Matrix::inverted() const {
    const double det = a * d - b * c;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // Undoes the translation in the inverted axes: a = 2 with tx = 100 gives 0.5 and -50.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

}  // namespace rt
