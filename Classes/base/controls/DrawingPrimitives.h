#pragma once

#include <vector>

#include "math/Geometry.h"
#include "render/Renderer.h"

namespace gv {
class Texture2D;
}

// Textured pie slices for the clock widgets, drawn in the current node's space.
class DrawingPrimitives {
  public:
    // A pie of the fraction percent (0..1) of a full turn, from startAngle (radians) clockwise,
    // in 30-degree segments. The square of side 2 x radius around centre shows the whole texture.
    static void drawCirclePercent(gv::Renderer& r, const gv::Point& centre, float radius, float startAngle,
                                  float percent, gv::Texture2D* texture, const gv::Color4B& colour);
    // A fixed quarter slice from startAngle clockwise, its texture turned by quarter x 90 degrees.
    static void drawQuarterCircle(gv::Renderer& r, const gv::Point& centre, float radius, float startAngle,
                                  float quarter, gv::Texture2D* texture, const gv::Color4B& colour);

    // The fan's outer vertices (before clipping to the texture square); for checks.
    static std::vector<gv::Point> circlePercentVertices(const gv::Point& centre, float radius,
                                                        float startAngle, float percent);
};
