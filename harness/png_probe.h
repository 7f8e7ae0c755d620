#pragma once
// Reads a PNG back for checks: pixel colours and how varied the picture is.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <functional>
#include <string>

namespace velmora::testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class PngProbe {
  public:
    explicit PngProbe(const std::string& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~PngProbe() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    PngProbe(const PngProbe&) = delete;
    PngProbe& operator=(const PngProbe&) = delete;

    bool ok() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    Rgb at(int x, int y) const {
        const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // Standard deviation of the brightness over all pixels.
    double brightnessSpread() const {
        double sum = 0, sq = 0;
        int n = width() * height();
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) {
                Rgb c = at(x, y);
                double v = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
                sum += v;
                sq += v * v;
            }
        double mean = sum / n;
        return std::sqrt(std::max(0.0, sq / n - mean * mean));
    }
    // Pixels that differ from the colour by more than the tolerance in some channel.
    int countUnlike(Rgb c, int tolerance = 8) const {
        int n = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) {
                Rgb p = at(x, y);
                n += std::abs(p.r - c.r) > tolerance || std::abs(p.g - c.g) > tolerance ||
                     std::abs(p.b - c.b) > tolerance;
            }
        return n;
    }

    // Pixels in the square of half-side `half` around a point that the test accepts.
    int countInSquare(int cx, int cy, int half, const std::function<bool(Rgb)>& accept) const {
        int n = 0;
        for (int y = cy - half; y <= cy + half; ++y)
            for (int x = cx - half; x <= cx + half; ++x) n += accept(at(x, y));
        return n;
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

}  // namespace velmora::testing
