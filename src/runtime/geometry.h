// Points, rectangles and 2D affine matrices in stage units.
#pragma once

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const Rect&) const = default;
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    Point centre() const { return {x + w / 2, y + h / 2}; }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& other) const;
    // The part that both cover; empty when they do not overlap.
    Rect intersected(const Rect& other) const;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scale, then rotate (degrees, clockwise on screen), then translate.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg);
    // this applied after `inner`
    Matrix operator*(const Matrix& inner) const;
    Point map(Point p) const;
    Rect mapRect(const Rect& r) const;
    bool invertible() const;
    Matrix inverted() const;
};

}  // namespace rt
