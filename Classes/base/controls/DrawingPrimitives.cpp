/*
 * Builds pie slices as triangle fans in plain geometry and hands them to the renderer as one
 * textured triangle list. The outer points are computed first, then drawFan cuts the triangles to
 * the texture's square and derives texture coordinates from the positions. Nothing is kept between
 * calls. A percent slice changes its outline and leaves the picture upright, while a quarter slice
 * keeps its outline and turns the picture.
 */
#include "base/controls/DrawingPrimitives.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kStep = kPi / 6;  // 30 degrees

// Clips a convex polygon to the square of half side `half` around c (outer vertices of the fan
// lie at radius x sqrt 2, beyond the texture's edge).
std::vector<gv::Point> clipToSquare(std::vector<gv::Point> poly, const gv::Point& c, float half) {
    struct Edge {
        int axis;
        float value;
        bool keepBelow;
    };
    const Edge edges[] = {
        {0, c.x - half, false}, {0, c.x + half, true}, {1, c.y - half, false}, {1, c.y + half, true}};
    // Each pass cuts the result of the pass before against one side. A convex input stays convex,
    // which the fan split in drawFan relies on.
    for (const Edge& e : edges) {
        std::vector<gv::Point> out;
        auto coord = [&](const gv::Point& p) { return e.axis == 0 ? p.x : p.y; };
        auto inside = [&](const gv::Point& p) {
            return e.keepBelow ? coord(p) <= e.value : coord(p) >= e.value;
        };
        for (size_t i = 0; i < poly.size(); ++i) {
            const gv::Point& a = poly[i];
            const gv::Point& b = poly[(i + 1) % poly.size()];
            bool ia = inside(a), ib = inside(b);
            if (ia) out.push_back(a);
            if (ia != ib) {
                // The ends lie on different sides of the edge, so their coordinates differ and the
                // divisor is not zero. With the edge at 10 and ends at 4 and 16, t is 0.5.
                float t = (e.value - coord(a)) / (coord(b) - coord(a));
                out.push_back(a + (b - a) * t);
            }
        }
        poly.swap(out);
        if (poly.empty()) break;
    }
    return poly;
}

// Draws the fan from centre over the outer points, each triangle clipped to the texture square;
// texture coordinates come from the position turned by `turn` radians around centre.
void drawFan(gv::Renderer& r, const gv::Point& centre, float radius, const std::vector<gv::Point>& outer,
             float turn, gv::Texture2D* texture, const gv::Color4B& colour) {
    float cs = std::cos(turn), sn = std::sin(turn);
    auto uvOf = [&](const gv::Point& p) {
        gv::Point d = p - centre;
        gv::Point q(d.x * cs + d.y * sn, -d.x * sn + d.y * cs);  // turned clockwise by `turn`
        // Maps the square to 0..1 with v running downwards: the top-left corner gives (0, 0). With
        // a turn of 90 degrees, a point straight right of the centre reads the texture's bottom
        // middle (0.5, 1).
        return gv::Point((q.x + radius) / (2 * radius), 1 - (q.y + radius) / (2 * radius));
    };
    std::vector<gv::Vertex> tris;
    for (size_t i = 0; i + 1 < outer.size(); ++i) {
        std::vector<gv::Point> piece = clipToSquare({centre, outer[i], outer[i + 1]}, centre, radius);
        // Clipping can leave more than three corners, so the piece is split again into a fan from
        // its first corner; an empty piece adds nothing.
        for (size_t k = 1; k + 1 < piece.size(); ++k)
            for (const gv::Point& p : {piece[0], piece[k], piece[k + 1]})
                tris.push_back({p, uvOf(p), colour});
    }
    if (!tris.empty()) r.drawTriangles(texture, tris.data(), static_cast<int>(tris.size()));
}
}  // namespace

std::vector<gv::Point> DrawingPrimitives::circlePercentVertices(const gv::Point& centre, float radius,
                                                                float startAngle, float percent) {
    std::vector<gv::Point> outer;
    // Written as a negation so that NaN also gives an empty outline.
    if (!(percent > 0)) return outer;
    percent = std::min(percent, 1.0f);
    // Counts the started segments: 0.3 gives 4.59, so 4 points at 0, 30, 60 and 90 degrees, and
    // the end point follows at 108. For 0.5 the result is 6, not 7, so the end point at 180 isn't
    // doubled.
    int n = static_cast<int>(percent * 12 + 0.99f);
    float far = radius * std::sqrt(2.0f);
    for (int i = 0; i < n; ++i) {
        float a = startAngle - i * kStep;
        outer.emplace_back(centre.x + far * std::cos(a), centre.y + far * std::sin(a));
    }
    float end = startAngle - percent * 2 * kPi;
    outer.emplace_back(centre.x + far * std::cos(end), centre.y + far * std::sin(end));
    return outer;
}

void DrawingPrimitives::drawCirclePercent(gv::Renderer& r, const gv::Point& centre, float radius,
                                          float startAngle, float percent, gv::Texture2D* texture,
                                          const gv::Color4B& colour) {
    drawFan(r, centre, radius, circlePercentVertices(centre, radius, startAngle, percent), 0, texture,
            colour);
}

void DrawingPrimitives::drawQuarterCircle(gv::Renderer& r, const gv::Point& centre, float radius,
                                          float startAngle, float quarter, gv::Texture2D* texture,
                                          const gv::Color4B& colour) {
    std::vector<gv::Point> outer;
    float far = radius * std::sqrt(2.0f);
    // Four points bound three 30-degree triangles.
    for (int i = 0; i <= 3; ++i) {
        float a = startAngle - i * kStep;
        outer.emplace_back(centre.x + far * std::cos(a), centre.y + far * std::sin(a));
    }
    drawFan(r, centre, radius, outer, quarter * kPi / 2, texture, colour);
}
