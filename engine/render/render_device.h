#pragma once
// What a backend draws with. The runtime's renderers (sprites, UI) issue these calls in screen
// pixels, back to front; the SDL backend implements them, tests may record them.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace eng {

enum class TextAlign { Left, Center, Right };

struct SpriteInfo {
    bool found = false;
    int pixelWidth = 0;  // natural size of the picture
    int pixelHeight = 0;
};

class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void beginFrame(Color clear) = 0;
    // Draws a named sprite into dst (screen pixels), rotated by degrees about its centre,
    // mirrored when flipX/flipY, tinted. src (0..1 of the picture) selects a part, for fills.
    virtual void drawSprite(std::string_view sprite, const Rect& dst, float degrees, Color tint,
                            bool flipX = false, bool flipY = false,
                            const Rect& src = Rect{0, 0, 1, 1}) = 0;
    virtual void fillRect(const Rect& dst, Color color, float cornerRadius = 0) = 0;
    virtual void drawText(std::string_view utf8, const Rect& box, float pixelSize, Color color,
                          TextAlign align) = 0;
    virtual Vec2 measureText(std::string_view utf8, float pixelSize) = 0;
    // Where drawText with the same arguments puts the text's visible pixels. This default takes
    // the measured size, one line, centred vertically; devices that wrap or know the glyphs'
    // ink answer exactly.
    virtual Rect textInk(std::string_view utf8, const Rect& box, float pixelSize, TextAlign align);
    virtual SpriteInfo spriteInfo(std::string_view sprite) = 0;
    // Limits later draws to a screen rectangle (scroll views); null lifts the limit. Devices
    // that cannot clip may ignore it: the UI already skips what lies wholly outside.
    virtual void setClipRect(const Rect* clip) { (void)clip; }
    // A cached picture of the bottom of the scene (the ground), so a still camera does not
    // draw it again each frame. Within a frame: beginCachedLayer() sends later draws into the
    // layer, cleared to the colour, until endCachedLayer(); drawCachedLayer() copies the layer
    // into the frame. Devices that cannot keep one answer false and are drawn to directly.
    virtual bool canCacheLayer() const { return false; }
    virtual bool beginCachedLayer(Color clear) {
        (void)clear;
        return false;
    }
    virtual void endCachedLayer() {}
    virtual bool drawCachedLayer() { return false; }
    // Shifts the layer's picture by whole pixels (the camera panned); what comes into view is
    // then drawn with updateCachedLayer. False when the device cannot.
    virtual bool scrollCachedLayer(int dx, int dy) {
        (void)dx;
        (void)dy;
        return false;
    }
    // Like beginCachedLayer, for one part of the layer: later draws are limited to part, which
    // is cleared to the colour first; the rest of the layer stays.
    virtual bool updateCachedLayer(const Rect& part, Color clear) {
        (void)part;
        (void)clear;
        return false;
    }
    // Copies the layer scaled into dst, its edges rounded to whole pixels (a zoom under way
    // shows the picture it had).
    virtual bool drawCachedLayerScaled(const Rect& dst) {
        (void)dst;
        return false;
    }
    // The camera zoomed and holds: the layer becomes its own picture scaled into dst, the rest
    // cleared to the colour, standing for the layer at the new zoom while its parts are drawn
    // again. Later draws, until endCachedLayer(), go into the layer (the border a zoom out left)
    // and may use stand-in pictures: those parts are drawn again too.
    virtual bool rescaleCachedLayer(const Rect& dst, Color clear) {
        (void)dst;
        (void)clear;
        return false;
    }
    // True when the layer's last drawing (since beginCachedLayer or updateCachedLayer) used
    // stand-in pictures (sizes still being painted): what it drew should be drawn again.
    virtual bool cachedLayerStale() const { return false; }
    // Whether every texel of the sprite's picture is opaque (nothing under it shows); false
    // when not known.
    virtual bool opaqueSprite(std::string_view sprite) {
        (void)sprite;
        return false;
    }
    // Makes the picture for drawing sprite into dst (the whole picture) with the tint ready, as
    // far as the frame's painting allows; false while a stand-in would still be drawn for it.
    virtual bool preparePicture(std::string_view sprite, const Rect& dst, bool flipX, bool flipY,
                                Color tint) {
        (void)sprite;
        (void)dst;
        (void)flipX;
        (void)flipY;
        (void)tint;
        return true;
    }
    // A frame that would draw exactly what the last one drew: shows the last one again. The
    // renderer asks only while lastFrameFinal() holds (no stand-in picture waits to be
    // replaced).
    virtual void repeatFrame() {}
    virtual bool lastFrameFinal() const { return true; }
    // Pixel-touching operations (clears, copies, fills) so far, for benchmarks; 0 when the
    // device does not count.
    virtual std::size_t pixelOperations() const { return 0; }
    virtual void endFrame() = 0;
    // Writes the last finished frame as PNG; false with an error line on failure.
    virtual bool saveScreenshot(const std::string& pngPath) = 0;
};

// A device that draws nothing; answers sprite sizes as 100x100. For logic-only tests.
std::unique_ptr<RenderDevice> makeNullRenderDevice(int width = 1280, int height = 720);

}  // namespace eng
