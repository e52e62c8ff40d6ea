#pragma once
#include <algorithm>
#include <cmath>

namespace display {

// A point in some object's coordinate space.
struct Point {
    double x = 0;
    double y = 0;
};

// An axis-aligned rectangle; a negative width or height is read as its mirror.
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return std::min(x, x + width); }
    double right() const { return std::max(x, x + width); }
    double top() const { return std::min(y, y + height); }
    double bottom() const { return std::max(y, y + height); }

    bool contains(double px, double py) const {
        return px >= left() && px <= right() && py >= top() && py <= bottom();
    }
    // Overlap with some area in common; rectangles that only touch along an edge do not.
    bool intersects(const Rectangle& o) const {
        return left() < o.right() && o.left() < right() && top() < o.bottom() && o.top() < bottom();
    }
    Rectangle united(const Rectangle& o) const {
        const double l = std::min(left(), o.left());
        const double t = std::min(top(), o.top());
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

// A 2D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // This transform applied after `inner`: (this * inner)(p) == this(inner(p)).
    Matrix operator*(const Matrix& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }

    // The inverse; a transform that collapses space (scale 0) inverts to the origin.
    bool isSingular() const {
        const double det = a * d - b * c;
        return det == 0 || !std::isfinite(det);
    }
    Matrix inverted() const {
        const double det = a * d - b * c;
        if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    // The bounding box of a rectangle after this transform.
    Rectangle transformBounds(const Rectangle& r) const {
        const Point p[4] = {apply({r.left(), r.top()}), apply({r.right(), r.top()}),
                            apply({r.left(), r.bottom()}), apply({r.right(), r.bottom()})};
        double l = p[0].x, rt = p[0].x, t = p[0].y, bt = p[0].y;
        for (const Point& q : p) {
            l = std::min(l, q.x);
            rt = std::max(rt, q.x);
            t = std::min(t, q.y);
            bt = std::max(bt, q.y);
        }
        return {l, t, rt - l, bt - t};
    }
};

}  // namespace display
