#pragma once
// A small anti-aliased painter on an 8-bit RGBA buffer laid out as the surface it becomes, for
// pictures drawn by code (the "shape/" sprites). Coverage comes from signed distances (rounded
// boxes, circles, capsules) or from supersampling (polygons), so edges stay smooth at any size.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"

struct SDL_Surface;

namespace eng::backend {

class PixelCanvas {
  public:
    PixelCanvas(int width, int height);
    // Holds only the columns [fromX, toX) of a width x height picture: painting lays out the
    // whole picture and keeps those columns, exactly as they are in the whole one.
    PixelCanvas(int width, int height, int fromX, int toX);
    ~PixelCanvas();
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;

    // The whole picture's size, which painters lay out by.
    int width() const { return w_; }
    int height() const { return h_; }
    // The columns kept: [fromX, toX).
    int fromX() const { return x0_; }
    int toX() const { return x1_; }

    // Paints colour over the pixels, weighted by coverage(x, y) in 0..1 at pixel centres.
    void paint(const std::function<float(float x, float y)>& coverage, Color color);
    // As paint, with a colour per pixel.
    void paintShaded(const std::function<float(float x, float y)>& coverage,
                     const std::function<Color(float x, float y)>& shade);

    void fill(Color c);
    void roundedBox(float x, float y, float w, float h, float radius, Color c);
    // Vertical gradient from top to bottom inside a rounded box.
    void roundedBoxGradient(float x, float y, float w, float h, float radius, Color top,
                            Color bottom);
    void circle(float cx, float cy, float r, Color c);
    void ellipse(float cx, float cy, float rx, float ry, Color c);
    // Ellipse fading from colour at the centre to transparent at the rim.
    void softEllipse(float cx, float cy, float rx, float ry, Color c, float hardness = 0.0f);
    void capsule(float x0, float y0, float x1, float y1, float radius, Color c);
    void polygon(const std::vector<Vec2>& points, Color c);
    // Scatters small dots of colour at positions from a fixed seed (texture: grass, soil).
    void speckle(int count, float minR, float maxR, Color c, std::uint32_t seed,
                 const std::function<bool(float x, float y)>& inside = {});

    // The pixel as a colour (straight alpha); x within the kept columns.
    Color at(int x, int y) const;
    // The ARGB surface the picture was painted on (the kept columns), handed to the caller (who
    // frees it); the canvas is empty after. Painting straight onto it spares a copy.
    SDL_Surface* takeSurface();

    // Blends one pixel (no bounds check; x within the kept columns) by coverage 0..1.
    void blendPixel(int x, int y, Color c, float coverage);

  private:
    template <class RowColour>
    void roundedBoxRows(float x, float y, float w, float h, float radius, RowColour&& colourAt);
    // Blends colour over the pixels [x0, x1) of row y, covered whole.
    void fillSpan(int y, int x0, int x1, Color c);

    std::uint32_t& pixel(int x, int y) {
        return data_[static_cast<std::size_t>(y) * stride_ + static_cast<std::size_t>(x - x0_)];
    }

    int w_, h_;
    int x0_, x1_;                     // the columns kept
    SDL_Surface* surface_ = nullptr;  // ARGB8888, straight (not premultiplied) alpha
    std::uint32_t* data_ = nullptr;
    std::size_t stride_ = 0;  // pixels from one row to the next
};

// Signed distance helpers (negative inside), in pixels.
float roundedBoxDistance(float px, float py, float x, float y, float w, float h, float radius);
// Coverage of a pixel from a signed distance: a one-pixel ramp across the edge.
inline float coverageFromDistance(float d) {
    float c = 0.5f - d;
    return c < 0 ? 0 : (c > 1 ? 1 : c);
}

Color mix(Color a, Color b, float t);
Color rgb(int hex, float alpha = 1.0f);

}  // namespace eng::backend
