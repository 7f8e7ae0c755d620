/*
 * Tests circles and polygons made of convex pieces against each other, against points and against
 * rays. overlaps() and containsPoint() reject on bounds first, so setCircle() or finishPolygon()
 * must have run before a shape is tested. Polygon work then goes piece by piece through
 * forEachPiece(): separating axes for polygon pairs, nearest edge distance for circles, edge sides
 * for points and clipping for rays. convexPieces() makes corner and end lists in the layout those
 * walks read.
 */
#include "engine/physics/shape2d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace eng {

namespace {

// Overlaps thinner than this count as touching: shared edges of neighbouring shapes land a
// rounding error apart.
constexpr float kTouch = 1e-4f;

float cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

using Piece = std::span<const Vec2>;

// Each end is also the next piece's start: ends {3, 6} give corners 0 to 2, then 3 to 5. A
// callback that returns true stops the walk.
template <class F>
void forEachPiece(const Shape2D& s, F&& f) {
    std::uint32_t begin = 0;
    for (std::uint32_t end : s.pieceEnds) {
        if (f(Piece(s.points.data() + begin, end - begin))) return;
        begin = end;
    }
}

void project(Piece p, Vec2 axis, float& lo, float& hi) {
    lo = std::numeric_limits<float>::max();
    // lowest() is the most negative float; min() would be the smallest positive one and give a
    // wrong hi for negative projections.
    hi = std::numeric_limits<float>::lowest();
    for (Vec2 v : p) {
        float d = dot(v, axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// True when one of a's edge normals separates the two pieces.
bool separatedByEdgesOf(Piece a, Piece b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        Vec2 e = a[(i + 1) % a.size()] - a[i];
        float len = e.length();
        // A repeated corner makes an edge without direction, and dividing by its length would give
        // NaN.
        if (len == 0) continue;
        // The unit normal keeps projections in world units, so kTouch is a real distance.
        Vec2 axis{-e.y / len, e.x / len};
        float alo, ahi, blo, bhi;
        project(a, axis, alo, ahi);
        project(b, axis, blo, bhi);
        // Intervals [0, 1] and [1, 2] count as separated, since 1 <= 1 + kTouch.
        if (ahi <= blo + kTouch || bhi <= alo + kTouch) return true;
    }
    return false;
}

// Separating axis test. For convex pieces the edge normals of both are enough, but those of one
// alone can miss the separating axis.
bool piecesOverlap(Piece a, Piece b) {
    return !separatedByEdgesOf(a, b) && !separatedByEdgesOf(b, a);
}

// Winding-independent: the point is on the inner side of every edge (or on an edge).
bool pieceContains(Piece p, Vec2 q) {
    bool pos = false, neg = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        float c = cross(p[(i + 1) % p.size()] - p[i], q - p[i]);
        // A point in line with an edge gives 0 and sets neither flag, which is why edge points
        // count as inside.
        pos |= c > 0;
        neg |= c < 0;
        if (pos && neg) return false;
    }
    return true;
}

Vec2 closestOnSegment(Vec2 a, Vec2 b, Vec2 q) {
    Vec2 ab = b - a;
    float len2 = dot(ab, ab);
    // Clamping keeps the result between the ends; a zero-length segment falls back to a.
    float t = len2 > 0 ? std::clamp(dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

bool circlePieceOverlap(Vec2 c, float r, Piece p) {
    // Needed before the edge distances: a small circle deep inside a large piece is further from
    // every edge than its radius.
    if (pieceContains(p, c)) return true;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < p.size(); ++i)
        best = std::min(best, (closestOnSegment(p[i], p[(i + 1) % p.size()], c) - c).length());
    return best < r - kTouch;
}

bool circlePolygonOverlap(const Shape2D& circle, const Shape2D& poly) {
    bool hit = false;
    forEachPiece(
        poly, [&](Piece p) { return hit = circlePieceOverlap(circle.centre, circle.radius, p); });
    return hit;
}

// Shoelace sum: positive when the corners run counter-clockwise with y up, negative when
// clockwise.
float signedArea(Piece p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

// Cyrus-Beck clipping of the ray against a convex piece.
std::optional<float> raycastPiece(Piece p, Vec2 o, Vec2 d, float maxDistance) {
    float area = signedArea(p);
    if (area == 0) return std::nullopt;
    float winding = area > 0 ? 1.0f : -1.0f;
    // The stretch of the ray still inside every edge seen so far. Starting enter at 0 makes a ray
    // that begins inside return 0.
    float enter = 0, leave = maxDistance;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vec2 a = p[i], e = p[(i + 1) % p.size()] - a;
        Vec2 outward{e.y * winding, -e.x * winding};
        float num = dot(outward, a - o);  // >= 0 when the origin is inside this edge
        float den = dot(outward, d);
        // The ray runs parallel to this edge: outside it can never enter, inside the edge sets no
        // limit.
        if (den == 0) {
            if (num < 0) return std::nullopt;
            continue;
        }
        float t = num / den;
        // A negative den means the ray heads inwards across this edge. For the unit square, from
        // (-1, 0.5) along +x, the left edge gives t = -1 / -1 = 1 and the right edge 2 / 1 = 2, so
        // the ray enters at 1.
        if (den < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave) return std::nullopt;
    }
    return enter;
}

std::optional<float> raycastCircle(Vec2 c, float r, Vec2 o, Vec2 d, float maxDistance) {
    Vec2 m = o - c;
    float b = dot(m, d), k = dot(m, m) - r * r;
    // The origin is inside the circle or on it.
    if (k <= 0) return 0.0f;
    // From outside, a ray heading away from the centre cannot hit.
    if (b > 0) return std::nullopt;
    // With d of unit length the hits solve t*t + 2*b*t + k = 0. An origin 3 units before the
    // centre of a circle of radius 1 gives b = -3, k = 8, disc = 1 and a nearer hit at t = 2.
    float disc = b * b - k;
    if (disc < 0) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t > maxDistance) return std::nullopt;
    return std::max(t, 0.0f);
}

// Looks for turns in both directions; corners on a straight line give 0 and do not count.
bool isConvex(const std::vector<Vec2>& poly) {
    bool pos = false, neg = false;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()], c = poly[(i + 2) % poly.size()];
        float z = cross(b - a, c - b);
        pos |= z > 0;
        neg |= z < 0;
    }
    return !(pos && neg);
}

}  // namespace

void Shape2D::setCircle(Vec2 c, float r) {
    kind = Kind::Circle;
    centre = c;
    radius = r;
    // Drops corners left from an earlier polygon, so a reused shape holds no stale pieces.
    points.clear();
    pieceEnds.clear();
    axisAlignedBox = false;
    bounds = {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
}

void Shape2D::finishPolygon(bool isAxisAlignedBox) {
    kind = Kind::Polygon;
    axisAlignedBox = isAxisAlignedBox;
    if (points.empty()) {
        bounds = {};
        return;
    }
    // Starts at a real corner, as starting from zero would stretch the bounds to the origin.
    bounds = {points[0], points[0]};
    for (Vec2 p : points) {
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
}

bool overlaps(const Shape2D& a, const Shape2D& b) {
    if (!a.bounds.overlaps(b.bounds)) return false;
    using K = Shape2D::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle)
        return (a.centre - b.centre).length() < a.radius + b.radius - kTouch;
    if (a.kind == K::Circle) return circlePolygonOverlap(a, b);
    if (b.kind == K::Circle) return circlePolygonOverlap(b, a);
    // Unrotated boxes equal their bounds, so four comparisons replace the axis tests, with the
    // same kTouch allowance.
    if (a.axisAlignedBox && b.axisAlignedBox)
        return a.bounds.min.x < b.bounds.max.x - kTouch &&
               b.bounds.min.x < a.bounds.max.x - kTouch &&
               a.bounds.min.y < b.bounds.max.y - kTouch && b.bounds.min.y < a.bounds.max.y - kTouch;
    bool hit = false;
    // The first overlapping pair ends the inner walk, and returning hit then ends the outer one.
    forEachPiece(a, [&](Piece pa) {
        forEachPiece(b, [&](Piece pb) { return hit = piecesOverlap(pa, pb); });
        return hit;
    });
    return hit;
}

bool containsPoint(const Shape2D& s, Vec2 p) {
    if (!s.bounds.contains(p)) return false;
    // Points exactly on the rim count as inside, matching the inclusive bounds and edge tests.
    if (s.kind == Shape2D::Kind::Circle) return (p - s.centre).length() <= s.radius;
    bool hit = false;
    forEachPiece(s, [&](Piece piece) { return hit = pieceContains(piece, p); });
    return hit;
}

std::optional<float> raycast(const Shape2D& s, Vec2 origin, Vec2 d, float maxDistance) {
    if (s.kind == Shape2D::Kind::Circle)
        return raycastCircle(s.centre, s.radius, origin, d, maxDistance);
    std::optional<float> best;
    forEachPiece(s, [&](Piece p) {
        auto t = raycastPiece(p, origin, d, maxDistance);
        if (t && (!best || *t < *best)) best = t;
        // Never stops early: pieces are not sorted along the ray, so a later one may be nearer.
        return false;
    });
    return best;
}

void convexPieces(const std::vector<Vec2>& polygon, std::vector<Vec2>& points,
                  std::vector<std::uint32_t>& pieceEnds) {
    // The outputs are cleared before polygon is read, so polygon must not be the same vector as
    // points.
    points.clear();
    pieceEnds.clear();
    if (polygon.size() < 3) return;
    if (isConvex(polygon)) {
        points = polygon;
        pieceEnds.push_back(static_cast<std::uint32_t>(points.size()));
        return;
    }
    float area = signedArea(Piece(polygon.data(), polygon.size()));
    // Multiplying by this makes a convex corner's cross product positive for either winding.
    float winding = area >= 0 ? 1.0f : -1.0f;
    std::vector<Vec2> rest = polygon;
    auto isEar = [&](std::size_t i) {
        std::size_t n = rest.size();
        Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
        if (cross(b - a, c - b) * winding <= 0) return false;  // reflex corner
        Vec2 tri[3] = {a, b, c};
        for (std::size_t j = 0; j < n; ++j) {
            if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
            // Another corner inside or on the triangle rules it out, since the cut could then
            // cover ground outside the polygon.
            if (pieceContains(Piece(tri, 3), rest[j])) return false;
        }
        return true;
    };
    // Each pass cuts one triangle off: an L shape with 6 corners takes three cuts, and the last
    // three corners make the fourth triangle.
    while (rest.size() > 3) {
        std::size_t ear = rest.size();
        for (std::size_t i = 0; i < rest.size() && ear == rest.size(); ++i)
            if (isEar(i)) ear = i;
        if (ear == rest.size()) break;  // self-intersecting input: keep what was clipped
        std::size_t n = rest.size();
        points.push_back(rest[(ear + n - 1) % n]);
        points.push_back(rest[ear]);
        points.push_back(rest[(ear + 1) % n]);
        pieceEnds.push_back(static_cast<std::uint32_t>(points.size()));
        // Only the ear's tip goes; its neighbours stay and are joined by the new edge.
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (rest.size() == 3) {
        points.insert(points.end(), rest.begin(), rest.end());
        pieceEnds.push_back(static_cast<std::uint32_t>(points.size()));
    }
}

}  // namespace eng
