#pragma once
// World-space collision shapes and the tests between them. A shape is a circle or a set of
// convex pieces (a box is one piece, a concave polygon is split into triangles). Shapes that
// only touch along an edge do not overlap, so neighbouring grid squares never report each other.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct Aabb {
    Vec2 min, max;
    bool overlaps(const Aabb& o) const {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

struct Shape2D {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Polygon;
    Vec2 centre;
    float radius = 0;
    std::vector<Vec2> points;              // every piece's corners, one piece after another
    std::vector<std::uint32_t> pieceEnds;  // one past the last corner of each piece
    bool axisAlignedBox = false;           // a single unrotated box: its bounds say it all
    Aabb bounds;

    void setCircle(Vec2 c, float r);
    // Call after filling points and pieceEnds.
    void finishPolygon(bool isAxisAlignedBox);
};

bool overlaps(const Shape2D& a, const Shape2D& b);
bool containsPoint(const Shape2D& s, Vec2 p);
// Distance along a unit direction to where the ray enters the shape; 0 when it starts inside.
std::optional<float> raycast(const Shape2D& s, Vec2 origin, Vec2 unitDirection, float maxDistance);

// Splits a simple polygon (either winding) into convex pieces: itself when convex, else
// triangles by ear clipping. Degenerate input (fewer than three corners) gives no pieces.
void convexPieces(const std::vector<Vec2>& polygon, std::vector<Vec2>& points,
                  std::vector<std::uint32_t>& pieceEnds);

}  // namespace eng
