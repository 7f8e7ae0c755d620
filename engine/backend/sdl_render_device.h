#pragma once
// The RenderDevice on an SDL_Renderer: sprites from the sprite cache, rounded rectangles as
// feathered geometry, text through SDL_ttf. A window device draws each frame into a target
// texture and copies it to the screen, so the last finished frame can always be read back for a
// screenshot; a headless device draws with the software renderer onto a surface.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sprite_cache.h"
#include "engine/backend/text_cache.h"
#include "engine/render/render_device.h"

namespace eng::backend {

class SdlRenderDevice : public RenderDevice {
  public:
    // Draws into a window; renderer belongs to the caller and must outlive the device.
    static std::unique_ptr<SdlRenderDevice> forWindow(SDL_Renderer* renderer,
                                                      const std::filesystem::path& emojiDir);
    // Draws offscreen with the software renderer; null (with an error line) on failure.
    static std::unique_ptr<SdlRenderDevice> headless(int width, int height,
                                                     const std::filesystem::path& emojiDir);
    ~SdlRenderDevice() override;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void beginFrame(Color clear) override;
    void drawSprite(std::string_view sprite, const Rect& dst, float degrees, Color tint,
                    bool flipX = false, bool flipY = false,
                    const Rect& src = Rect{0, 0, 1, 1}) override;
    void fillRect(const Rect& dst, Color color, float cornerRadius = 0) override;
    void drawText(std::string_view utf8, const Rect& box, float pixelSize, Color color,
                  TextAlign align) override;
    Vec2 measureText(std::string_view utf8, float pixelSize) override;
    Rect textInk(std::string_view utf8, const Rect& box, float pixelSize, TextAlign align) override;
    SpriteInfo spriteInfo(std::string_view sprite) override;
    void setClipRect(const Rect* clip) override;
    bool canCacheLayer() const override { return SDL_RenderTargetSupported(renderer_); }
    bool beginCachedLayer(Color clear) override;
    void endCachedLayer() override;
    bool drawCachedLayer() override;
    bool scrollCachedLayer(int dx, int dy) override;
    bool updateCachedLayer(const Rect& part, Color clear) override;
    bool drawCachedLayerScaled(const Rect& dst) override;
    bool rescaleCachedLayer(const Rect& dst, Color clear) override;
    bool cachedLayerStale() const override { return layerStale_; }
    bool opaqueSprite(std::string_view sprite) override { return sprites_->opaque(sprite); }
    bool preparePicture(std::string_view sprite, const Rect& dst, bool flipX, bool flipY,
                        Color tint) override;
    void repeatFrame() override;
    bool lastFrameFinal() const override { return lastFrameFinal_; }
    std::size_t pixelOperations() const override { return pixelOperations_; }
    void endFrame() override;
    bool saveScreenshot(const std::string& pngPath) override;

    // The window's drawable size changed (window devices); takes the renderer's output size.
    void refreshSize();
    std::size_t cachedSprites() const { return sprites_->size(); }
    // Where the game's own "picture/<name>" SVGs are.
    void setPictureDirectory(const std::filesystem::path& dir) {
        sprites_->setPictureDirectory(dir);
    }
    // New sizes of pictures already shown are painted on a thread of their own while a
    // stand-in shows (window devices do; headless ones paint in the frame, so a scripted run
    // draws the same frames every time).
    void setPaintsAside(bool on) { sprites_->setPaintsAside(on); }
    std::size_t paintingAside() const { return sprites_->paintingAside(); }
    void finishPaintingAside() { sprites_->finishPaintingAside(); }
    // Pictures painted or rasterised since the device was made (read back ones too).
    std::size_t paintedSprites() const { return sprites_->madeCount(); }
    // Pictures are kept between runs in dir and read back from it (sprite_cache.h).
    void keepPicturesIn(const std::filesystem::path& dir) { sprites_->keepPicturesIn(dir); }
    // Pictures read back from an earlier run's instead of painted.
    std::size_t picturesReadBack() const { return sprites_->readBackCount(); }

  private:
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface,
                    const std::filesystem::path& emojiDir);
    bool ensureTarget();
    // A render-target texture of the screen's size in slot, made or remade as needed.
    bool ensureScreenTexture(SDL_Texture*& slot);
    bool layerFits() const;
    // Copies the layer into dst, scaled, on the current target.
    void copyLayerScaled(const Rect& dst);
    // Draws into the layer from now on, cleared to the colour within part (all of it: null).
    bool openLayer(const Rect* part, Color clear);
    // The frame's clear waits for the first draw into the frame: a frame that starts by copying
    // the opaque layer over all of it needs none.
    void clearIfPending();
    bool software() const;
    bool blendScaled(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
                     SDL_Color tint);
    // Sets the texture's tint, blending and scaling for one draw.
    static void prepareTexture(const SpriteTexture& tex, SDL_Color tint);
    // Copies the texels of a w x h picture placed at px, py from tex (of another size when it
    // stands in).
    void copyPicture(const SpriteTexture& tex, int w, int h, int px, int py, const SDL_Rect& texels,
                     SDL_Color tint);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;            // headless only (owned, with renderer_)
    SDL_Texture* target_ = nullptr;   // window only: the frame being drawn
    SDL_Texture* layer_ = nullptr;    // the cached layer
    SDL_Texture* spare_ = nullptr;    // a scroll's or a rescale's copy of the layer
    SDL_Texture* scratch_ = nullptr;  // a stand-in stretched to its drawn size
    bool software_ = false;
    bool layerStale_ = false, inLayer_ = false;
    bool roughLayer_ = false;  // drawing a rescaled layer's border: stand-ins do not make it stale
    bool clearPending_ = false, lastFrameFinal_ = true;
    SDL_Color clear_{0, 0, 0, 255};
    std::size_t standInsAtFrame_ = 0, pixelOperations_ = 0;
    std::size_t standInsBefore_ = 0;
    int width_ = 0, height_ = 0;
    SDL_Rect visible_{0, 0, 0, 0};  // the screen within the clip rectangle
    bool inFrame_ = false;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> text_;
};

}  // namespace eng::backend
