/*
 * Paints anti-aliased shapes in software onto an ARGB8888 SDL surface. Each shape becomes a
 * coverage from 0 to 1 at pixel centres, and blendPixel mixes the colour in by that weight.
 * Capsules, polygons, soft ellipses and free-form paint go through paintBox, which tests each
 * pixel of a clipped box; rounded boxes and ellipses go row by row and hand their fully covered
 * middle to fillSpan. Coordinates are those of the whole picture throughout, and x0_ is subtracted
 * only where the buffer is indexed. Painting needs the surface, so it must be finished before
 * takeSurface gives it away.
 */
#include "engine/backend/pixel_canvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace eng::backend {

namespace {

float clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

// Walks the pixels of a box (clipped to the canvas) and blends shade(x, y) by coverage(x, y).
template <class Canvas, class Coverage, class Shade>
void paintBox(Canvas& canvas, float x0, float y0, float x1, float y1, Coverage&& coverage,
              Shade&& shade) {
    // The box grows by a pixel on each side because the edge ramp reaches half a pixel beyond the
    // shape. Clipping here is what keeps blendPixel, which checks no bounds, inside the buffer.
    int ix0 = std::max(canvas.fromX(), static_cast<int>(std::floor(x0)) - 1);
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(canvas.toX(), static_cast<int>(std::ceil(x1)) + 1);
    int iy1 = std::min(canvas.height(), static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y < iy1; ++y) {
        for (int x = ix0; x < ix1; ++x) {
            float cx = x + 0.5f, cy = y + 0.5f;
            float c = coverage(cx, cy);
            if (c > 0) canvas.blendPixel(x, y, shade(cx, cy), c);
        }
    }
}

}  // namespace

Color mix(Color a, Color b, float t) {
    // Values of t outside 0..1 give the end colours, so gradient rows just above or below a box do
    // not overshoot.
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color rgb(int hex, float alpha) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f,
            alpha};
}

// Folds the point into one quadrant around the box centre and measures from the box shrunk by the
// radius, then takes the radius off again. For a 10 x 10 box at the origin with radius 2, the
// point (10, 5) gives qx = 5 - 3 = 2 and qy = -3, so the result is 2 + 0 - 2 = 0, exactly on the
// edge.
float roundedBoxDistance(float px, float py, float x, float y, float w, float h, float radius) {
    float hw = w * 0.5f, hh = h * 0.5f;
    // A radius above half the shorter side would make the shrunk box negative in size.
    radius = std::min(radius, std::min(hw, hh));
    float qx = std::fabs(px - (x + hw)) - (hw - radius);
    float qy = std::fabs(py - (y + hh)) - (hh - radius);
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

PixelCanvas::PixelCanvas(int width, int height) : PixelCanvas(width, height, 0, width) {}

// Out-of-range arguments are pulled in so that at least one column and one row exist: width 100
// with fromX and toX both 100 keeps column 99. The initialisers rely on the members' declaration
// order, as x0_ needs w_, x1_ needs both, and the surface needs all of them.
PixelCanvas::PixelCanvas(int width, int height, int fromX, int toX)
    : w_(std::max(1, width)),
      h_(std::max(1, height)),
      x0_(std::clamp(fromX, 0, w_ - 1)),
      x1_(std::clamp(toX, x0_ + 1, w_)),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, x1_ - x0_, h_, 32, SDL_PIXELFORMAT_ARGB8888)) {
    if (!surface_) throw std::bad_alloc();
    data_ = static_cast<std::uint32_t*>(surface_->pixels);
    // SDL may pad rows, so the step between rows comes from the pitch and not from the number of
    // columns.
    stride_ = static_cast<std::size_t>(surface_->pitch) / sizeof(std::uint32_t);
    for (int y = 0; y < h_; ++y)
        std::fill_n(data_ + static_cast<std::size_t>(y) * stride_, x1_ - x0_, 0u);
}

PixelCanvas::~PixelCanvas() {
    // Null once takeSurface has handed the surface over.
    if (surface_) SDL_FreeSurface(surface_);
}

namespace {

// Rounds to the nearest step instead of cutting off: 0.5 becomes 127.5 and is stored as 128.
std::uint32_t to8(float v) {
    return static_cast<std::uint32_t>(std::lround(clamp01(v) * 255.0f));
}

std::uint32_t pack(Color c) {
    return (to8(c.a) << 24) | (to8(c.r) << 16) | (to8(c.g) << 8) | to8(c.b);
}

}  // namespace

Color PixelCanvas::at(int x, int y) const {
    std::uint32_t p =
        data_[static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x - x0_)];
    constexpr float k = 1.0f / 255.0f;
    return {((p >> 16) & 0xff) * k, ((p >> 8) & 0xff) * k, (p & 0xff) * k, (p >> 24) * k};
}

// Source-over blending in straight alpha.
void PixelCanvas::blendPixel(int x, int y, Color c, float coverage) {
    std::uint32_t& d = pixel(x, y);
    // Full cover by an opaque colour replaces the pixel, so what lay beneath need not be read.
    float sa = clamp01(c.a * coverage);
    if (sa >= 1.0f) {
        d = pack(c);
        return;
    }
    Color under = at(x, y);
    // Stored colours are not multiplied by alpha, so the weighted sum must be divided by the
    // resulting alpha. Half-opaque white over opaque black: sa = 0.5, outA = 0.5 + 1 * 0.5 = 1,
    // and each channel is 0.5, stored as 128.
    float outA = sa + under.a * (1 - sa);
    // Nothing visible above or below; leaving here avoids dividing by zero.
    if (outA <= 0) {
        d = 0;
        return;
    }
    float k = under.a * (1 - sa);
    d = pack({(c.r * sa + under.r * k) / outA, (c.g * sa + under.g * k) / outA,
              (c.b * sa + under.b * k) / outA, outA});
}

void PixelCanvas::paintShaded(const std::function<float(float, float)>& coverage,
                              const std::function<Color(float, float)>& shade) {
    // The box is the whole picture; paintBox narrows it to the kept columns.
    paintBox(*this, 0, 0, static_cast<float>(w_), static_cast<float>(h_), coverage, shade);
}

void PixelCanvas::paint(const std::function<float(float, float)>& coverage, Color color) {
    paintShaded(coverage, [color](float, float) { return color; });
}

// Overwrites instead of blending, so a translucent colour replaces what was there, alpha included.
void PixelCanvas::fill(Color c) {
    for (int y = 0; y < h_; ++y)
        std::fill_n(data_ + static_cast<std::size_t>(y) * stride_, x1_ - x0_, pack(c));
}

// A rounded box row by row: inside the box shrunk by its corner radius (and a pixel and a half)
// every pixel is covered whole, so only the rim needs the distance.
template <class RowColour>
void PixelCanvas::roundedBoxRows(float x, float y, float w, float h, float radius,
                                 RowColour&& colourAt) {
    if (w <= 0 || h <= 0) return;
    // The inset is at least 1.5 even for square corners, since pixels along a straight edge may be
    // partly covered too. A 10 x 10 box at the origin with radius 2 has inset 2, so in0 =
    // ceil(1.5) = 2 and in1 = floor(7.5) + 1 = 8: columns 2 to 7 are filled whole.
    const float r = std::min(radius, std::min(w, h) * 0.5f), inset = std::max(r, 1.5f);
    const int ix0 = std::max(x0_, static_cast<int>(std::floor(x)) - 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(y)) - 1);
    const int ix1 = std::min(x1_, static_cast<int>(std::ceil(x + w)) + 1);
    const int iy1 = std::min(h_, static_cast<int>(std::ceil(y + h)) + 1);
    // Pixel centres x + 0.5 within [x + inset, x + w - inset], rows likewise.
    const int in0 = std::max(ix0, static_cast<int>(std::ceil(x + inset - 0.5f)));
    const int in1 = std::min(ix1, static_cast<int>(std::floor(x + w - inset - 0.5f)) + 1);
    const int row0 = static_cast<int>(std::ceil(y + inset - 0.5f));
    const int row1 = static_cast<int>(std::floor(y + h - inset - 0.5f)) + 1;
    for (int row = iy0; row < iy1; ++row) {
        const float py = row + 0.5f;
        // The colour is asked for once per row and may vary only from row to row, which lets
        // fillSpan take a single colour.
        const Color c = colourAt(py);
        // False near the top and bottom, for boxes too small to have an inside, and when the kept
        // columns miss it; the whole row then goes by distance.
        const bool band = row >= row0 && row < row1 && in0 < in1;
        auto rim = [&](int from, int to) {
            for (int px = from; px < to; ++px) {
                float cov =
                    coverageFromDistance(roundedBoxDistance(px + 0.5f, py, x, y, w, h, radius));
                if (cov > 0) blendPixel(px, row, c, cov);
            }
        };
        if (!band) {
            rim(ix0, ix1);
            continue;
        }
        // The three ranges meet without overlapping. A pixel painted twice would come out too
        // strong in a translucent colour.
        rim(ix0, in0);
        fillSpan(row, in0, in1, c);
        rim(in1, ix1);
    }
}

void PixelCanvas::fillSpan(int y, int x0, int x1, Color c) {
    if (x1 <= x0) return;
    // An opaque run is written directly with one packed value; a translucent one must be blended
    // pixel by pixel.
    if (c.a >= 1.0f) {
        std::fill(&pixel(x0, y), &pixel(x0, y) + (x1 - x0), pack(c));
        return;
    }
    for (int x = x0; x < x1; ++x) blendPixel(x, y, c, 1.0f);
}

void PixelCanvas::roundedBox(float x, float y, float w, float h, float radius, Color c) {
    roundedBoxRows(x, y, w, h, radius, [c](float) { return c; });
}

void PixelCanvas::roundedBoxGradient(float x, float y, float w, float h, float radius, Color top,
                                     Color bottom) {
    // The blend is taken at the row's centre: in a box 10 high the first row gets t = 0.05 and the
    // last 0.95.
    roundedBoxRows(x, y, w, h, radius,
                   [&](float py) { return mix(top, bottom, h > 0 ? (py - y) / h : 0); });
}

void PixelCanvas::circle(float cx, float cy, float r, Color c) {
    ellipse(cx, cy, r, r, c);
}

void PixelCanvas::ellipse(float cx, float cy, float rx, float ry, Color c) {
    if (rx <= 0 || ry <= 0) return;
    const float m = std::min(rx, ry);
    // Distance in pixels, approximated with the smaller radius near the rim.
    auto coverage = [&](float px, float py) {
        // Scales the point so that the ellipse becomes a unit circle, then turns the excess over 1
        // back into pixels. This is exact for a circle; with rx 20 and ry 10, a point one pixel
        // beyond the long end counts as only half a pixel out, so that edge is softer.
        float dx = (px - cx) / rx, dy = (py - cy) / ry;
        return coverageFromDistance((std::sqrt(dx * dx + dy * dy) - 1) * m);
    };
    // Each row: the pixels well inside are covered whole and those well outside not at all;
    // only the rim between (one pixel kept spare on each side) needs the distance.
    const float inner = 1 - 0.5f / m, outer = 1 + 0.5f / m;
    const int ix0 = std::max(x0_, static_cast<int>(std::floor(cx - rx)) - 1);
    const int ix1 = std::min(x1_, static_cast<int>(std::ceil(cx + rx)) + 1);
    const int iy0 = std::max(0, static_cast<int>(std::floor(cy - ry)) - 1);
    const int iy1 = std::min(h_, static_cast<int>(std::ceil(cy + ry)) + 1);
    // Finds the pixels of a row whose centres lie within the ellipse scaled by k, by solving for
    // the half width. A cx of 20 and a half width of 8.2 give from = ceil(11.3) = 12 and to =
    // floor(27.7) + 1 = 28. For radii of half a pixel or less the inner k is not positive, and
    // there is no span.
    auto span = [&](float k, float dy, int& from, int& to) {
        float q = k * k - dy * dy;
        if (k <= 0 || q <= 0) return false;
        float half = rx * std::sqrt(q);
        from = static_cast<int>(std::ceil(cx - half - 0.5f));
        to = static_cast<int>(std::floor(cx + half - 0.5f)) + 1;
        return from < to;
    };
    for (int y = iy0; y < iy1; ++y) {
        const float py = y + 0.5f, dy = (py - cy) / ry;
        int o0 = 0, o1 = 0;
        if (!span(outer, dy, o0, o1)) continue;
        o0 = std::max(ix0, o0 - 1);
        o1 = std::min(ix1, o1 + 1);
        int i0 = o1, i1 = o1;
        // A failed span leaves i0 and i1 alone or sets them with i1 <= i0; the check below folds
        // both cases into an empty middle.
        if (span(inner, dy, i0, i1)) {
            i0 = std::max(o0, i0 + 1);
            i1 = std::min(o1, i1 - 1);
        }
        // No inner span (or none within the kept columns): the rim is the whole row.
        if (i1 <= i0) i0 = i1 = o1;
        auto rim = [&](int from, int to) {
            for (int x = from; x < to; ++x) {
                float cov = coverage(x + 0.5f, py);
                if (cov > 0) blendPixel(x, y, c, cov);
            }
        };
        rim(o0, i0);
        fillSpan(y, i0, i1, c);
        rim(std::max(i0, i1), o1);
    }
}

void PixelCanvas::softEllipse(float cx, float cy, float rx, float ry, Color c, float hardness) {
    if (rx <= 0 || ry <= 0) return;
    paintBox(
        *this, cx - rx, cy - ry, cx + rx, cy + ry,
        [&](float px, float py) {
            float dx = (px - cx) / rx, dy = (py - cy) / ry;
            float k = std::sqrt(dx * dx + dy * dy);
            if (k >= 1) return 0.0f;
            // Hardness is the share of the radius painted at full strength before the fade starts.
            // At 0.5, k = 0.75 gives t = 0.5 and a coverage of 0.5. The lower bound on the divisor
            // keeps hardness 1 from dividing by zero.
            float t = (1 - k) / std::max(0.001f, 1 - hardness);
            t = clamp01(t);
            return t * t * (3 - 2 * t);
        },
        [c](float, float) { return c; });
}

void PixelCanvas::capsule(float x0, float y0, float x1, float y1, float radius, Color c) {
    float minX = std::min(x0, x1) - radius, maxX = std::max(x0, x1) + radius;
    float minY = std::min(y0, y1) - radius, maxY = std::max(y0, y1) + radius;
    float dx = x1 - x0, dy = y1 - y0;
    float len2 = dx * dx + dy * dy;
    paintBox(
        *this, minX, minY, maxX, maxY,
        [&](float px, float py) {
            // The nearest point of the segment, held between its ends, which makes the caps round.
            // A segment of zero length takes t = 0 and paints a disc.
            float t = len2 > 0 ? clamp01(((px - x0) * dx + (py - y0) * dy) / len2) : 0;
            float ex = px - (x0 + dx * t), ey = py - (y0 + dy * t);
            return coverageFromDistance(std::sqrt(ex * ex + ey * ey) - radius);
        },
        [c](float, float) { return c; });
}

void PixelCanvas::polygon(const std::vector<Vec2>& pts, Color c) {
    if (pts.size() < 3) return;
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    auto inside = [&](float x, float y) {
        bool in = false;
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 &a = pts[i], &b = pts[j];
            // Even-odd rule: each edge crossed to the right of the point flips the answer, so
            // areas overlapped twice stay empty. A horizontal edge fails the first test, which
            // also keeps the division from meeting a zero height.
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    };
    constexpr int kSamples = 4;  // 4x4 supersampling for smooth edges
    paintBox(
        *this, minX, minY, maxX, maxY,
        [&](float px, float py) {
            // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel each way; 8 hits of 16 give a
            // coverage of 0.5.
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside(px - 0.5f + (sx + 0.5f) / kSamples,
                                   py - 0.5f + (sy + 0.5f) / kSamples);
            return hits / static_cast<float>(kSamples * kSamples);
        },
        [c](float, float) { return c; });
}

void PixelCanvas::speckle(int count, float minR, float maxR, Color c, std::uint32_t seed,
                          const std::function<bool(float, float)>& inside) {
    // Xorshift never leaves zero, so a zero seed is replaced.
    std::uint32_t s = seed ? seed : 1;
    auto next = [&s]() {  // xorshift: the same picture at every start
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // The low 24 bits fit a float exactly, and the result stays below 1.
        return (s & 0xffffff) / static_cast<float>(0x1000000);
    };
    for (int i = 0; i < count; ++i) {
        float x = next() * w_, y = next() * h_;
        // The radius is drawn before the inside test, so a rejected spot uses up three numbers
        // like any other and the later dots do not move.
        float r = minR + (maxR - minR) * next();
        if (inside && !inside(x, y)) continue;
        ellipse(x, y, r, r * 0.8f, c);
    }
}

// Clearing surface_ keeps the destructor from freeing what the caller now owns. A second call
// returns null.
SDL_Surface* PixelCanvas::takeSurface() {
    SDL_Surface* s = surface_;
    surface_ = nullptr;
    data_ = nullptr;
    return s;
}

}  // namespace eng::backend
