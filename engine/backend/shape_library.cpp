/*
 * Paints the built-in pictures (ground tiles, panels, buttons, bars, icons, scenery) in code at
 * whatever pixel size is asked for. A table maps each name to a designed size and a painter; the
 * public functions look the name up there and, for painting, run the painter on a fresh canvas and
 * hand back its surface. Painters work out their geometry from the canvas size and layer shapes
 * back to front, so the order of their calls decides what stays visible. Their random details
 * start from fixed seeds, which makes repeated paintings at one size place them alike.
 */
#include "engine/backend/shape_library.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/backend/pixel_canvas.h"

namespace eng::backend {

namespace {

using Painter = std::function<void(PixelCanvas&)>;

// One row of the table. The size is the one the picture was designed at, not a limit: painters
// read the real size from the canvas. Rows that leave out the last flag get false and are painted
// at their full width.
struct Shape {
    int width, height;
    Painter paint;
    // Every column alike (a vertical gradient): painted at its designed width and stretched.
    bool sameAcross = false;
};

constexpr float kPi = 3.14159265f;

// Strokes, rims and most corner radii scale with the shorter side, so a stretched canvas gets more
// room but not fatter details: 256 x 112 and 128 x 112 both give 112.
float minSide(const PixelCanvas& c) {
    return static_cast<float>(std::min(c.width(), c.height()));
}

void groundTile(PixelCanvas& c, Color base, Color light, Color dark, std::uint32_t seed) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.fill(base);
    float s = minSide(c) / 128.0f;
    // The count follows the area, so density stays about the same at any size: 128 x 128 gives 70
    // + 8 = 78 specks per colour, 64 x 64 gives 17 + 8 = 25. The added 8 keeps tiny tiles from
    // coming out bare.
    int n = static_cast<int>(w * h / (128.0f * 128.0f) * 70) + 8;
    c.speckle(n, 2.0f * s, 5.0f * s, dark, seed);
    // A seed derived from the first one (11 becomes 80) scatters the light specks differently from
    // the dark ones; with the same seed they could fall on the same spots.
    c.speckle(n, 1.5f * s, 4.0f * s, light, seed * 7 + 3);
}

void grass(PixelCanvas& c) {
    groundTile(c, rgb(0x7cc44e), rgb(0x93d663, 0.8f), rgb(0x67ad3d, 0.7f), 11);
    // Short blades: pairs of thin strokes.
    std::uint32_t s = 99;
    // A small linear congruential generator that relies on unsigned wrap-around. Dropping the low
    // 8 bits leaves a 24-bit number, which a float holds exactly, so the result is at least 0 and
    // stays below 1.
    auto next = [&s]() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / static_cast<float>(1 << 24);
    };
    float k = minSide(c) / 128.0f;
    // Like the specks, blades go by area: 128 x 128 gives 14 + 3 = 17 pairs.
    int blades = static_cast<int>(c.width() * c.height() / (128.0f * 128.0f) * 14) + 3;
    for (int i = 0; i < blades; ++i) {
        // Each pair takes two numbers from the sequence, x first; drawing another number in
        // between would move the blades that follow.
        float x = next() * c.width(), y = next() * c.height();
        Color blade = rgb(0x5d9e36, 0.85f);
        // y grows downwards, so the tips at y - 9k and y - 8k point up. The left stroke leans left
        // and the right one leans right, spreading the pair from its foot.
        c.capsule(x, y, x - 3 * k, y - 9 * k, 1.3f * k, blade);
        c.capsule(x + 3 * k, y, x + 5 * k, y - 8 * k, 1.2f * k, blade);
    }
}

// Dry and wet soil share all the geometry and differ in colours, speck seed and the extra glints,
// so a plot can change state without its outline or furrows moving.
void soil(PixelCanvas& c, bool wet) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    float r = minSide(c) * 0.16f, rim = minSide(c) * 0.06f;
    Color edge = wet ? rgb(0x3e2614) : rgb(0x6e4423);
    Color top = wet ? rgb(0x6a4124) : rgb(0xa8703f);
    Color bottom = wet ? rgb(0x553219) : rgb(0x8d5a2f);
    c.roundedBox(0, rim * 0.6f, w, h - rim * 0.6f, r, rgb(0x000000, 0.18f));  // drop shadow
    // The body stops 0.6 rim above the bottom edge, which leaves a strip of the shadow showing
    // there. At 128 x 112 the rim is 6.72, so the strip is about 4 pixels.
    c.roundedBox(0, 0, w, h - rim * 0.6f, r, edge);
    // The height gives up 2.6 rims: one above, one below and the 0.6 kept for the shadow. The edge
    // colour therefore shows equally wide at top and bottom.
    c.roundedBoxGradient(rim, rim, w - 2 * rim, h - 2.6f * rim, r * 0.7f, top, bottom);
    // Furrows: dark grooves with a lit ridge below each.
    int rows = 4;
    float innerH = h - 2.6f * rim;
    for (int i = 0; i < rows; ++i) {
        // Offsetting by 0.6 of a row centres the furrows slightly low in their bands. With 4 rows
        // they lie at 0.15, 0.4, 0.65 and 0.9 of the inner height.
        float y = rim + innerH * (i + 0.6f) / rows;
        float x0 = rim + w * 0.12f, x1 = w - rim - w * 0.12f;
        float th = minSide(c) * 0.028f;
        c.capsule(x0, y, x1, y, th, wet ? rgb(0x3b2312, 0.8f) : rgb(0x6b4022, 0.75f));
        c.capsule(x0, y + th * 1.8f, x1, y + th * 1.8f, th * 0.6f,
                  wet ? rgb(0x7a4e2d, 0.6f) : rgb(0xc08a56, 0.6f));
    }
    // The test keeps specks off the rim. The bottom margin is 3 rims instead of 2 because the bed
    // ends higher there, above the shadow strip.
    c.speckle(18, minSide(c) * 0.008f, minSide(c) * 0.02f,
              wet ? rgb(0x2e1b0d, 0.5f) : rgb(0x5c3718, 0.45f), wet ? 5 : 3, [&](float x, float y) {
                  return x > 2 * rim && x < w - 2 * rim && y > 2 * rim && y < h - 3 * rim;
              });
    // Pale blue glints mark wet soil, drawn last so that they lie over the furrows and specks.
    if (wet)
        c.speckle(10, minSide(c) * 0.01f, minSide(c) * 0.025f, rgb(0x9fd0ff, 0.35f), 17,
                  [&](float x, float y) {
                      return x > 2 * rim && x < w - 2 * rim && y > 2 * rim && y < h - 3 * rim;
                  });
}

// Tended soil in a frame: the rim's colour and a row of studs on it tell the kinds apart.
void framedSoil(PixelCanvas& c, Color rim, Color stud, bool studs) {
    // The frame is painted over finished wet soil, so it must come after this call.
    soil(c, true);
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    float t = minSide(c) * 0.07f, r = minSide(c) * 0.16f;
    // Equals soil's 0.6 of a rim (0.6 x 0.06 = 0.036 of the shorter side). Both must change
    // together, or the frame would no longer end where the soil body does.
    float lift = minSide(c) * 0.036f;
    c.paintShaded(
        [&](float x, float y) {
            // Signed distances to the nearest side: inner is negative outside the bed's opening,
            // outer is positive inside the body. The frame is where both hold, a band t wide.
            float inner = std::min({x - t, w - t - x, y - t, h - lift - t - y});
            float outer = std::min({x, w - x, y, h - lift - y});
            bool corner = (x < r || x > w - r) && (y < r || y > h - lift - r);
            // The corner squares are left unpainted, because a straight band would cover soil's
            // rounded corners. The frame is thus four separate strips, with soil's own edge
            // showing between them.
            if (corner) return 0.0f;
            return outer > 0 && inner < 0 ? 1.0f : 0.0f;
        },
        [&](float, float y) { return mix(rim, rgb(0x000000, rim.a), y / h * 0.35f); });
    if (!studs) return;
    for (int i = 0; i < 5; ++i) {
        // Centres run from 0.18 to 0.82 of the width. At 128 x 112 that is 23 to 105, with a
        // radius of 3.3, so the studs clear the corner gaps, which end at 17.9 and begin again at
        // 110.1.
        float x = w * (0.18f + 0.16f * static_cast<float>(i));
        c.ellipse(x, t * 0.5f, t * 0.42f, t * 0.42f, stud);
        c.ellipse(x, h - lift - t * 0.5f, t * 0.42f, t * 0.42f, stud);
    }
}

void path(PixelCanvas& c) {
    groundTile(c, rgb(0xe2c48c), rgb(0xeed6a6, 0.8f), rgb(0xc9a56b, 0.7f), 23);
}

void water(PixelCanvas& c) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // Radius 0 keeps the corners square, so neighbouring water tiles meet without gaps.
    c.roundedBoxGradient(0, 0, w, h, 0, rgb(0x5ec8f2), rgb(0x3aa0dc));
    float k = minSide(c) / 128.0f;
    std::uint32_t s = 7;
    auto next = [&s]() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / static_cast<float>(1 << 24);
    };
    // 128 x 128 gives 6 + 2 = 8 ripples; the added 2 leaves some on a very small tile.
    for (int i = 0; i < static_cast<int>(w * h / (128.0f * 128.0f) * 6) + 2; ++i) {
        float x = next() * w, y = next() * h;
        c.capsule(x, y, x + 18 * k, y, 1.6f * k, rgb(0xffffff, 0.55f));
    }
}

void pond(PixelCanvas& c) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The shadow's centre is lowered by 0.02h and its height reduced by as much, so its lowest
    // point stays 1 pixel inside the canvas.
    c.ellipse(w / 2, h / 2 + h * 0.02f, w / 2 - 1, h / 2 - 1 - h * 0.02f, rgb(0x000000, 0.15f));
    c.ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1 - h * 0.03f, rgb(0xe6cf98));
    c.paintShaded(
        [&](float x, float y) {
            // Distance in units of the water's half-axes, 1 being the shore. They are smaller than
            // the sand's, which leaves a beach: at 256 x 160 the water reaches 112.6 x 64 from the
            // centre and the sand 127 x 74.2.
            float dx = (x - w / 2) / (w * 0.44f), dy = (y - h / 2) / (h * 0.40f);
            // Scaling by 0.4 of the shorter side turns the unitless distance back into roughly
            // pixels, so the shore's soft edge stays narrow at any size. It is negative within the
            // water.
            return coverageFromDistance((std::sqrt(dx * dx + dy * dy) - 1) * std::min(w, h) * 0.4f);
        },
        [&](float, float y) { return mix(rgb(0x6fd3f7), rgb(0x3b9bd8), y / h); });
    float k = minSide(c) / 128.0f;
    c.capsule(w * 0.3f, h * 0.4f, w * 0.45f, h * 0.4f, 1.8f * k, rgb(0xffffff, 0.6f));
    c.capsule(w * 0.55f, h * 0.62f, w * 0.7f, h * 0.62f, 1.6f * k, rgb(0xffffff, 0.5f));
    c.capsule(w * 0.4f, h * 0.7f, w * 0.48f, h * 0.7f, 1.4f * k, rgb(0xffffff, 0.4f));
}

void panel(PixelCanvas& c, Color fillTop, Color fillBottom, Color border) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // The caps stop large panels from growing ever thicker borders. At 256 x 192 the radius is
    // 26.9 and the border 6.7; from a shorter side of 200 the radius stays at 28.
    float r = std::min(28.0f, minSide(c) * 0.14f);
    float b = std::max(3.0f, std::min(8.0f, minSide(c) * 0.035f));
    float drop = b * 1.2f;
    c.roundedBox(0, drop, w, h - drop, r, rgb(0x000000, 0.22f));
    c.roundedBox(0, 0, w, h - drop, r, border);
    // The inner radius shrinks by the border's width to keep both curves parallel. On a tiny panel
    // the border's minimum of 3 can exceed the radius, hence the floor of 1.
    c.roundedBoxGradient(b, b, w - 2 * b, h - drop - 2 * b, std::max(1.0f, r - b), fillTop,
                         fillBottom);
    c.roundedBox(b * 2, b * 1.6f, w - 4 * b, std::max(2.0f, b * 0.7f), b * 0.5f,
                 rgb(0xffffff, 0.45f));
}

void button(PixelCanvas& c, int light, int mid, int dark) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // Half the width is the limit, so a button narrower than it is tall does not get corners wider
    // than itself.
    float r = std::min(h * 0.36f, w * 0.5f);
    float drop = std::max(3.0f, h * 0.09f);
    float b = std::max(2.0f, h * 0.045f);
    c.roundedBox(0, drop * 0.6f, w, h - drop * 0.6f, r, rgb(0x000000, 0.25f));
    c.roundedBox(0, 0, w, h - drop * 0.6f, r, rgb(0xffffff));  // light rim
    // The dark box ends exactly one drop below the lit face painted next, and that strip reads as
    // the button's thickness. At 240 x 84 it runs from about 71.9 to 79.5.
    c.roundedBox(b, b + drop * 0.5f, w - 2 * b, h - 2 * b - drop * 0.6f, r - b, rgb(dark));
    c.roundedBoxGradient(b, b, w - 2 * b, h - 2 * b - drop * 1.1f, r - b, rgb(light), rgb(mid));
    // Gloss on the upper half.
    c.roundedBox(b + h * 0.12f, b + h * 0.08f, w - 2 * b - h * 0.24f, h * 0.22f, h * 0.11f,
                 rgb(0xffffff, 0.35f));
}

void bar(PixelCanvas& c, bool fill) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    float r = h * 0.5f;
    if (!fill) {
        c.roundedBox(0, 0, w, h, r, rgb(0x4a3120));
        // Inset and radius shrink by the same 0.12h, so the groove keeps half-round ends like the
        // casing.
        c.roundedBox(h * 0.12f, h * 0.12f, w - h * 0.24f, h - h * 0.24f, r - h * 0.12f,
                     rgb(0x2e1e13));
        return;
    }
    // White, to be tinted: a lit top and a soft shade below.
    c.roundedBoxGradient(0, 0, w, h, r, rgb(0xffffff), rgb(0xc8c8c8));
    // A fill narrower than half its height would give a negative width, as with 10 x 32: 10 - 16 =
    // -6. It is held at 0.
    c.roundedBox(h * 0.25f, h * 0.14f, std::max(0.0f, w - h * 0.5f), h * 0.26f, h * 0.13f,
                 rgb(0xffffff, 0.7f));
}

void star(PixelCanvas& c) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    auto points = [&](float scale) {
        std::vector<Vec2> p;
        for (int i = 0; i < 10; ++i) {
            // Starts straight up and turns 36 degrees a step, alternating outer and inner radius,
            // which gives five tips. The centre sits at 0.54h because the lower tips reach less
            // far than the top one: the star spans about 0.06h to 0.93h.
            float a = -kPi / 2 + i * kPi / 5;
            float r = (i % 2 == 0 ? 0.48f : 0.2f) * scale;
            p.push_back({w * 0.5f + std::cos(a) * r * w, h * 0.54f + std::sin(a) * r * h});
        }
        return p;
    };
    // The same outline at full size and at 0.8 leaves an orange border around the yellow.
    c.polygon(points(1.0f), rgb(0xe08a00));
    c.polygon(points(0.8f), rgb(0xffd23f));
    c.ellipse(w * 0.42f, h * 0.42f, w * 0.06f, h * 0.04f, rgb(0xffffff, 0.6f));
}

void coin(PixelCanvas& c) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    c.ellipse(w / 2, h / 2, w * 0.48f, h * 0.48f, rgb(0xc77d00));
    // The face is centred higher than the disc behind it, so the dark edge shows 0.08h below but
    // 0.02h above, which makes the coin look thick.
    c.ellipse(w / 2, h * 0.47f, w * 0.44f, h * 0.43f, rgb(0xffc52e));
    c.ellipse(w / 2, h * 0.47f, w * 0.32f, h * 0.31f, rgb(0xf0a800));
    c.ellipse(w / 2, h * 0.47f, w * 0.28f, h * 0.27f, rgb(0xffd75e));
    c.ellipse(w * 0.38f, h * 0.33f, w * 0.08f, h * 0.05f, rgb(0xffffff, 0.7f));
}

void cloud(PixelCanvas& c) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Color shade = rgb(0xd5e7f5), white = rgb(0xffffff);
    // All of the shade is laid down before any white. Shading puff by puff would leave grey arcs
    // across the neighbours already painted.
    for (int pass = 0; pass < 2; ++pass) {
        float dy = pass == 0 ? h * 0.05f : 0;
        Color col = pass == 0 ? shade : white;
        c.ellipse(w * 0.30f, h * 0.60f + dy, w * 0.22f, h * 0.30f, col);
        c.ellipse(w * 0.52f, h * 0.42f + dy, w * 0.25f, h * 0.36f, col);
        c.ellipse(w * 0.72f, h * 0.60f + dy, w * 0.22f, h * 0.28f, col);
        c.roundedBox(w * 0.1f, h * 0.55f + dy, w * 0.8f, h * 0.3f, h * 0.15f, col);
    }
}

void bubble(PixelCanvas& c) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    float tail = h * 0.18f;
    float r = std::min(24.0f, minSide(c) * 0.2f);
    c.polygon({{w * 0.38f, h - tail - 2}, {w * 0.5f, h}, {w * 0.6f, h - tail - 2}}, rgb(0x6b4a2b));
    c.roundedBox(0, 0, w, h - tail, r, rgb(0x6b4a2b));
    c.roundedBox(3, 3, w - 6, h - tail - 6, r - 3, rgb(0xfffaf0));
    // Painted last, starting 4 pixels above the body's lower edge, so it covers the 3-pixel border
    // there and the tail opens into the bubble.
    c.polygon({{w * 0.4f + 2, h - tail - 4}, {w * 0.5f, h - 5}, {w * 0.58f - 2, h - tail - 4}},
              rgb(0xfffaf0));
}

// A striped hot-air balloon with its basket hanging below.
void hotAirBalloon(PixelCanvas& c) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const float cx = w * 0.5f, cy = h * 0.33f, rx = w * 0.46f, ry = h * 0.31f;
    const float waist = cy + ry * 0.55f, neck = h * 0.74f, neckHalf = w * 0.09f;
    // The envelope at a share of its width: a round top narrowing into the neck.
    auto envelope = [&](float share, float grow, Color col) {
        // Share narrows the shape sideways only. Narrower copies keep the full height, so the
        // stripes draw together towards the crown and the neck.
        c.ellipse(cx, cy, rx * share + grow, ry + grow, col);
        // At the waist, 0.55 of the way down, the ellipse is sqrt(1 - 0.55²) = 0.835 of its full
        // half-width. The 0.84 here matches that, so the taper joins the round top without a step.
        c.polygon({{cx - rx * 0.84f * share - grow, waist},
                   {cx + rx * 0.84f * share + grow, waist},
                   {cx + neckHalf * share + grow, neck + grow},
                   {cx - neckHalf * share - grow, neck + grow}},
                  col);
    };
    // The widest goes first: a copy 3 pixels larger becomes the outline, then each narrower copy
    // covers the middle of the last, leaving red, yellow, red, yellow, red across.
    envelope(1.0f, 3.0f, rgb(0x7a1f1f));
    envelope(1.0f, 0.0f, rgb(0xe8453c));
    envelope(0.68f, 0.0f, rgb(0xffd23f));
    envelope(0.36f, 0.0f, rgb(0xe8453c));
    c.roundedBox(cx - neckHalf - 2, neck - 4, neckHalf * 2 + 4, h * 0.035f, 3, rgb(0x7a1f1f));
    c.ellipse(cx - rx * 0.45f, cy - ry * 0.45f, rx * 0.16f, ry * 0.22f, rgb(0xffffff, 0.45f));
    // Ropes, then the wicker basket.
    const float top = h * 0.86f, basketHalf = w * 0.12f;
    // Drawn before the basket, which then hides the lower ends of the ropes.
    for (float side : {-1.0f, 1.0f})
        c.capsule(cx + side * neckHalf, neck + 2, cx + side * basketHalf * 0.8f, top, 1.6f,
                  rgb(0x5a3a1e));
    c.roundedBox(cx - basketHalf, top, basketHalf * 2, h * 0.13f, 5, rgb(0x6b4a2b));
    c.roundedBox(cx - basketHalf + 3, top + 3, basketHalf * 2 - 6, h * 0.13f - 6, 4, rgb(0xc98a4b));
    c.roundedBox(cx - basketHalf + 3, top + h * 0.055f, basketHalf * 2 - 6, 3, 1, rgb(0x8a5526));
}

void fence(PixelCanvas& c) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    Color wood = rgb(0xc98a4b), dark = rgb(0x8a5526);
    float rail = h * 0.12f;
    for (float y : {h * 0.35f, h * 0.68f}) {
        c.roundedBox(0, y + 2, w, rail, rail * 0.3f, dark);
        c.roundedBox(0, y, w, rail, rail * 0.3f, wood);
    }
    // Posts at even steps from the left edge only, so segments side by side tile evenly.
    int posts = std::max(1, static_cast<int>(std::round(w / (h * 0.9f))));
    float pw = h * 0.2f;
    for (int i = 0; i < posts; ++i) {
        // Centres each post in its share of the width, leaving half a gap at both ends. At 256 x
        // 96 posts start at 33.1, 118.4 and 203.7, and the next segment's first at 289.1, again
        // 85.3 further on.
        float x = w * i / posts + (w / posts - pw) * 0.5f;
        c.roundedBox(x, h * 0.08f, pw, h * 0.9f, pw * 0.35f, dark);
        c.roundedBox(x + 1.5f, h * 0.06f, pw - 3, h * 0.86f, pw * 0.3f, wood);
        c.roundedBox(x + pw * 0.25f, h * 0.12f, pw * 0.18f, h * 0.6f, pw * 0.09f,
                     rgb(0xe8b07a, 0.8f));
    }
}

void hill(PixelCanvas& c) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // Both centres lie below the canvas, so just the crowns show. The right hill is painted over
    // the left and peaks lower: at 512 x 160 the tops are at 40 and 16.
    c.ellipse(w * 0.25f, h * 1.05f, w * 0.45f, h * 0.95f, rgb(0x5fae3e));
    c.ellipse(w * 0.75f, h * 1.15f, w * 0.5f, h * 0.9f, rgb(0x6cbb47));
}

// Built on the first call and then unchanged, so references into it stay valid while the program
// runs. The transparent comparison lets a string_view be looked up without making a string.
const std::map<std::string, Shape, std::less<>>& shapes() {
    static const std::map<std::string, Shape, std::less<>> table = {
        {"grass", {128, 128, grass}},
        {"soil", {128, 112, [](PixelCanvas& c) { soil(c, false); }}},
        {"soil_wet", {128, 112, [](PixelCanvas& c) { soil(c, true); }}},
        {"soil_stone",
         {128, 112, [](PixelCanvas& c) { framedSoil(c, rgb(0x9aa0a6), rgb(0xd6dade), true); }}},
        {"soil_wood",
         {128, 112, [](PixelCanvas& c) { framedSoil(c, rgb(0xb07a3c), rgb(0x7a4f22), true); }}},
        {"soil_gold",
         {128, 112, [](PixelCanvas& c) { framedSoil(c, rgb(0xf2c230), rgb(0xfff3b0), true); }}},
        {"path", {128, 128, path}},
        {"water", {128, 128, water}},
        {"pond", {256, 160, pond}},
        {"panel",
         {256, 192, [](PixelCanvas& c) { panel(c, rgb(0xfff6e0), rgb(0xf6e2b8), rgb(0xb97a3e)); }}},
        {"panel_wood",
         {256, 192, [](PixelCanvas& c) { panel(c, rgb(0xd9a066), rgb(0xb8793f), rgb(0x7a4a22)); }}},
        {"panel_dark",
         {256, 96,
          [](PixelCanvas& c) {
              float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
              // A radius of half the shorter side gives a pill shape: 48 at 256 x 96.
              c.roundedBox(0, 0, w, h, std::min(h * 0.5f, w * 0.5f), rgb(0x2b1d12, 0.55f));
          }}},
        {"button", {240, 84, [](PixelCanvas& c) { button(c, 0x8fe060, 0x4fb43a, 0x2f7f25); }}},
        {"button_orange",
         {240, 84, [](PixelCanvas& c) { button(c, 0xffc04d, 0xf08a1c, 0xb35c0c); }}},
        {"button_blue", {240, 84, [](PixelCanvas& c) { button(c, 0x7fd0ff, 0x3c93e6, 0x1f5ea8); }}},
        {"button_red", {240, 84, [](PixelCanvas& c) { button(c, 0xff8a7a, 0xe5483a, 0xa3261b); }}},
        {"button_grey", {240, 84, [](PixelCanvas& c) { button(c, 0xe6e6e6, 0xb4b4b4, 0x7d7d7d); }}},
        {"bar_back", {240, 32, [](PixelCanvas& c) { bar(c, false); }}},
        {"bar_fill", {240, 32, [](PixelCanvas& c) { bar(c, true); }}},
        {"circle",
         {64, 64,
          [](PixelCanvas& c) {
              // The radius stops half a pixel short of the edge, leaving room for the softened
              // outline: 31.5 at 64 x 64.
              c.ellipse(c.width() / 2.0f, c.height() / 2.0f, c.width() / 2.0f - 0.5f,
                        c.height() / 2.0f - 0.5f, rgb(0xffffff));
          }}},
        {"ring",
         {64, 64,
          [](PixelCanvas& c) {
              float cx = c.width() / 2.0f, cy = c.height() / 2.0f;
              float r = std::min(cx, cy) - 0.5f, t = std::max(2.0f, r * 0.16f);
              c.paint(
                  [=](float x, float y) {
                      // Distance from the band's middle line less half its thickness, so it is
                      // negative within the band. At 64 x 64 the band runs from 26.5 to 31.5 from
                      // the centre.
                      float d = std::fabs(std::hypot(x - cx, y - cy) - (r - t * 0.5f)) - t * 0.5f;
                      return coverageFromDistance(d);
                  },
                  rgb(0xffffff));
          }}},
        {"rounded",
         {96, 96,
          [](PixelCanvas& c) {
              c.roundedBox(0, 0, static_cast<float>(c.width()), static_cast<float>(c.height()),
                           minSide(c) * 0.22f, rgb(0xffffff));
          }}},
        {"white", {8, 8, [](PixelCanvas& c) { c.fill(rgb(0xffffff)); }}},
        {"shadow",
         {128, 64,
          [](PixelCanvas& c) {
              c.softEllipse(c.width() / 2.0f, c.height() / 2.0f, c.width() / 2.0f,
                            c.height() / 2.0f, rgb(0x000000, 0.35f), 0.35f);
          }}},
        {"glow",
         {128, 128,
          [](PixelCanvas& c) {
              c.softEllipse(c.width() / 2.0f, c.height() / 2.0f, c.width() / 2.0f,
                            c.height() / 2.0f, rgb(0xffffff, 0.9f), 0.0f);
          }}},
        {"slot",
         {96, 96,
          [](PixelCanvas& c) {
              float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
              float r = minSide(c) * 0.2f;
              c.roundedBox(0, 0, w, h, r, rgb(0xc79a62));
              c.roundedBoxGradient(4, 4, w - 8, h - 8, r - 4, rgb(0xf3dfb8), rgb(0xfff3da));
          }}},
        {"star", {64, 64, star}},
        {"coin", {64, 64, coin}},
        {"cloud", {192, 112, cloud}},
        {"bubble", {160, 128, bubble}},
        {"balloon", {192, 256, hotAirBalloon}},
        {"fence", {256, 96, fence}},
        {"hill", {512, 160, hill}},
        {"sky",
         {64, 256,
          [](PixelCanvas& c) {
              // The colour changes with height alone and the corners are square, which the flag
              // set below depends on. Adding anything that varies across the width means clearing
              // that flag.
              c.roundedBoxGradient(0, 0, static_cast<float>(c.width()),
                                   static_cast<float>(c.height()), 0, rgb(0x7ec8f5), rgb(0xd6f0ff));
          },
          true}},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& shapeNames() {
    // Collected once from the table, so a new row appears here by itself. The map's order makes
    // the names sorted.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [name, shape] : shapes()) n.push_back(name);
        return n;
    }();
    return names;
}

// For an unknown name it returns false and leaves both outputs as they were.
bool shapeDesignedSize(std::string_view name, int& width, int& height) {
    auto it = shapes().find(name);
    if (it == shapes().end()) return false;
    width = it->second.width;
    height = it->second.height;
    return true;
}

// The width worth painting; the caller stretches the result to the rest. A sky wanted 1920 wide is
// painted 64 wide, one wanted 40 wide stays 40, and unknown names get their width back.
int shapePaintWidth(std::string_view name, int width) {
    auto it = shapes().find(name);
    return it != shapes().end() && it->second.sameAcross ? std::min(width, it->second.width)
                                                         : width;
}

SDL_Surface* paintShape(std::string_view name, int width, int height) {
    // The whole picture is the part from column 0 up to width, so both ways of painting run the
    // same code.
    return paintShapePart(name, width, height, 0, width);
}

// The painter runs in full whatever columns are asked for; the canvas is what knows the range. An
// unknown name gives null before any canvas is made.
SDL_Surface* paintShapePart(std::string_view name, int width, int height, int fromX, int toX) {
    auto it = shapes().find(name);
    if (it == shapes().end()) return nullptr;
    PixelCanvas canvas(width, height, fromX, toX);
    it->second.paint(canvas);
    return canvas.takeSurface();
}

}  // namespace eng::backend
