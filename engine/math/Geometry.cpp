/*
 * Maps all four corners of a rectangle and takes their extremes, because rotation or mirroring can
 * make any corner the outermost.
 */
#include "math/Geometry.h"

namespace gv {

Rect AffineTransform::applyToRect(const Rect& r) const {
    Point p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                  apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    // A quarter turn (a 0, b 1, c -1, d 0) turns Rect(0, 0, 2, 1) into Rect(-1, 0, 1, 2).
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Point& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace gv
