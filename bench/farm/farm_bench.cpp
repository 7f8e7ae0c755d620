// Frame cost of the real farm scene, loaded from content as the game loads it: idle, and with
// every plot growing (one countdown each). Without pixels (a device that draws nothing) and
// with the software renderer at 1280x720, so the game's own share and the drawing show apart.
// Goals, each against a floor of the same run:
// - the farm frame against a bare SDL loop that copies one screen-sized opaque picture (the
//   ground) and then the frame's other pictures at their drawn sizes;
// - a pan's median frame, the worst frame of a pinch zoom and the worst after it stops, against
//   the median still-camera frame; and the pixel work of frames where nothing changed (none).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/sound_bank.h"
#include "bench/support/goals.h"
#include "engine/anim/tweens.h"
#include "engine/backend/sdl_render_device.h"
#include "engine/backend/sprite_cache.h"
#include "engine/backend/text_cache.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_loader.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer2d.h"
#include "engine/services/kv_store.h"
#include "engine/ui/ui_system.h"
#include "game/account/get_api.h"
#include "game/base/until.h"
#include "game/game_entry.h"
#include "game/hub/game_manager_controll.h"
#include "game/land/odat_controll.h"
#include "game/persistence/player_prefs_controller.h"
#include "game/production/chuong_controller.h"
#include "game/production/mouse_down_convat.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr const char* kEmojiDir = VELMORA_CONTENT_DIR "/art/node_modules/@twemoji/svg";

// One frame's draw calls, as the device received them.
struct DrawCall {
    enum Kind { Sprite, Fill, Text, Clip } kind;  // Clip: dst, or none when dst.w < 0
    std::string name;                             // sprite name or text
    eng::Rect dst, src;
    eng::Color color;
    float degrees = 0, size = 0;  // size: text pixel size or corner radius
    bool flipX = false, flipY = false;
    eng::TextAlign align = eng::TextAlign::Left;
};

// Passes every call on to the real device; while recording, keeps the calls that do not go
// into the cached layer.
class RecordingDevice : public eng::RenderDevice {
  public:
    // Holds only a reference, so the inner device must outlive the recorder.
    explicit RecordingDevice(eng::RenderDevice& inner) : inner_(inner) {}
    bool recording = false;
    std::vector<DrawCall> calls;
    int layerCopies = 0;

    int width() const override { return inner_.width(); }
    int height() const override { return inner_.height(); }
    // Emptying the list here means that after a step it holds the calls of the latest frame alone.
    void beginFrame(eng::Color clear) override {
        calls.clear();
        layerCopies = 0;
        inner_.beginFrame(clear);
    }
    void drawSprite(std::string_view sprite, const eng::Rect& dst, float degrees, eng::Color tint,
                    bool flipX, bool flipY, const eng::Rect& src) override {
        keep({DrawCall::Sprite, std::string(sprite), dst, src, tint, degrees, 0, flipX, flipY});
        inner_.drawSprite(sprite, dst, degrees, tint, flipX, flipY, src);
    }
    void fillRect(const eng::Rect& dst, eng::Color color, float radius) override {
        keep({DrawCall::Fill, "", dst, {}, color, 0, radius});
        inner_.fillRect(dst, color, radius);
    }
    void drawText(std::string_view utf8, const eng::Rect& box, float px, eng::Color color,
                  eng::TextAlign align) override {
        keep({DrawCall::Text, std::string(utf8), box, {}, color, 0, px, false, false, align});
        inner_.drawText(utf8, box, px, color, align);
    }
    eng::Vec2 measureText(std::string_view utf8, float px) override {
        return inner_.measureText(utf8, px);
    }
    eng::SpriteInfo spriteInfo(std::string_view sprite) override {
        return inner_.spriteInfo(sprite);
    }
    void setClipRect(const eng::Rect* clip) override {
        // A null clip is stored with width -1, which the replay reads as no clipping; a real but
        // empty clip keeps its width of 0 and stays distinct.
        keep({DrawCall::Clip, "", clip ? *clip : eng::Rect{0, 0, -1, -1}, {}, {}});
        inner_.setClipRect(clip);
    }
    bool canCacheLayer() const override { return inner_.canCacheLayer(); }
    // The flag follows the device's answer. If the device declines the layer, the calls that come
    // next go straight to the frame and must be recorded. The update and rescale calls below set
    // it the same way, and endCachedLayer clears it for all three.
    bool beginCachedLayer(eng::Color clear) override {
        inLayer_ = inner_.beginCachedLayer(clear);
        return inLayer_;
    }
    void endCachedLayer() override {
        inLayer_ = false;
        inner_.endCachedLayer();
    }
    bool drawCachedLayer() override {
        bool drawn = inner_.drawCachedLayer();
        layerCopies += drawn;
        return drawn;
    }
    bool scrollCachedLayer(int dx, int dy) override { return inner_.scrollCachedLayer(dx, dy); }
    bool updateCachedLayer(const eng::Rect& part, eng::Color clear) override {
        inLayer_ = inner_.updateCachedLayer(part, clear);
        return inLayer_;
    }
    bool drawCachedLayerScaled(const eng::Rect& dst) override {
        return inner_.drawCachedLayerScaled(dst);
    }
    bool rescaleCachedLayer(const eng::Rect& dst, eng::Color clear) override {
        inLayer_ = inner_.rescaleCachedLayer(dst, clear);
        return inLayer_;
    }
    bool preparePicture(std::string_view sprite, const eng::Rect& dst, bool flipX, bool flipY,
                        eng::Color tint) override {
        return inner_.preparePicture(sprite, dst, flipX, flipY, tint);
    }
    bool cachedLayerStale() const override { return inner_.cachedLayerStale(); }
    bool opaqueSprite(std::string_view sprite) override { return inner_.opaqueSprite(sprite); }
    void repeatFrame() override { inner_.repeatFrame(); }
    // A recorded frame is always drawn.
    bool lastFrameFinal() const override { return !recording && inner_.lastFrameFinal(); }
    void endFrame() override { inner_.endFrame(); }
    bool saveScreenshot(const std::string& file) override { return inner_.saveScreenshot(file); }

  private:
    // Drops calls made while a layer is open, since the replay stands one ground copy in for the
    // layer's contents.
    void keep(DrawCall call) {
        if (recording && !inLayer_) calls.push_back(std::move(call));
    }
    eng::RenderDevice& inner_;
    bool inLayer_ = false;
};

// Loads the game into a world of its own and steps it by hand. The renderer is given a raw pointer
// to the recorder or the device, so the member order matters: members are destroyed in reverse,
// the world first, then the recorder, then the device.
struct Farm {
    std::unique_ptr<eng::RenderDevice> device;
    std::unique_ptr<RecordingDevice> recorder;
    std::unique_ptr<eng::World> world;

    // The type of a third argument picks the constructor: a bool comes here and turns recording
    // on, while an int goes to the one below as the number of busy buildings. So (true, true,
    // true) records, and (true, true, 0) gives the lower view with nothing added.
    Farm(bool pixels, bool growing, bool record = false) { open(pixels, growing, record); }
    // The growing farm with the camera over the lower grid row; with busy buildings, four full
    // pens stand there with every animal fed (four countdowns and the laying countdown per pen)
    // beside four factories working through a queue of three products.
    Farm(bool pixels, bool growing, int busy) {
        open(pixels, growing, false);
        auto* hub = GameManagerControll::instance(*world);
        auto* prefs = PlayerPrefsController::instance(*world);
        // Without the two managers the farm stays as open() left it, with the camera unmoved.
        if (!hub || !prefs) return;
        constexpr int kFirstPenEntry = 9;  // entries 9 to 12 of the buildings list are pens
        const char* factories[] = {"nhamay", "maythucan", "maysua", "thomay"};  // entries 0 to 3
        for (int k = 0; k < busy; ++k) {
            // Pens take squares 0 to 3 and factories 4 to 7. For k = 2, list entry 11 goes on
            // square 2 and maysua on square 6. These lines only save; loadObjLuoi is called once
            // after the loop, when the records of every building are in place.
            prefs->saveObjLuoi("chuong", kFirstPenEntry + k, 1, k);
            prefs->setValueGa(k, 4);
            const int square = 4 + k;
            prefs->saveObjLuoi(factories[k], k, 1, square);
            prefs->saveIdNhamayLuoi(square, 0);
            for (int product : {23, 24, 25}) prefs->addListVp(factories[k], 0, product);
            prefs->setTimeStartSanpham(factories[k], 0, Until::timeNow());
        }
        hub->grid.loadObjLuoi();
        world->run(0.5f);
        // Pens are recognised by their component, so other children of the container are passed
        // over, and a place for which animal() answers null is not fed.
        if (eng::GameObject* container = hub->grid.tfChuong.get())
            for (std::size_t i = 0; i < container->childCount(); ++i)
                if (auto* pen = container->child(i)->getComponent<ChuongController>())
                    for (std::size_t a = 0; a < pen->convat.size(); ++a)
                        if (MouseDownConvat* animal = pen->animal(a)) animal->_choAn();
        // The camera moves even when busy is 0, so the bare farm shows the same view and can serve
        // as the baseline for the busy one. The half second that follows keeps the first frames
        // after the move out of the timing.
        eng::Camera::of(*world).position.y = -4.0f;
        world->run(0.5f);
    }
    // The growing farm with the camera over the grid below the path, where a dozen buildings
    // stand as a restart finds them: the nine factories, a coop, the well and a bench.
    struct Dozen {};
    Farm(bool pixels, Dozen) {
        open(pixels, true, false);
        auto* hub = GameManagerControll::instance(*world);
        auto* prefs = PlayerPrefsController::instance(*world);
        if (!hub || !prefs) return;
        const char* const factories[] = {"nhamay",    "maythucan", "maysua",  "thomay", "lonuong",
                                         "nuongthit", "douong",    "thucong", "daubep"};
        // The first nine squares belong to the factories, so the last of them, daubep, stands on
        // square 9. The coop, the well and the bench take 11, 12 and 13; squares 8 and 10 stay
        // empty.
        const int squares[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 11, 12, 13};
        for (int i = 0; i < 9; ++i) prefs->saveObjLuoi(factories[i], i, 1, squares[i]);
        prefs->saveObjLuoi("chuong", 9, 1, squares[9]);
        prefs->saveObjLuoi("gieng", 13, 1, squares[10]);
        prefs->saveObjLuoi("trangtri", 0, -1, squares[11]);
        hub->grid.loadObjLuoi();
        // The same camera height as in the constructor above, so this view can be compared with
        // the bare lower farm.
        eng::Camera::of(*world).position.y = -4.0f;
        world->run(0.5f);
    }
    // Builds the farm in the order the steps depend on: SDL and the component types, a fresh
    // store, the device, the world with its systems, the scene, and last the planting.
    void open(bool pixels, bool growing, bool record) {
        // The hint has to be set before SDL_Init, which picks the video driver; with the dummy
        // driver no display is needed.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_Init(SDL_INIT_VIDEO);
        eng::registerEngineComponents();
        // A function-local static runs its initializer once per process, so the sounds are
        // synthesized for the first farm and not again for later ones.
        static const bool sounds = [] { return !velmora::app::registerSounds().empty(); }();
        (void)sounds;
        // A new store in memory for each farm keeps the buildings saved by one benchmark out of
        // the next.
        eng::setPrefs(eng::makeMemoryStore());
        device = pixels ? std::unique_ptr<eng::RenderDevice>(
                              eng::backend::SdlRenderDevice::headless(kWidth, kHeight, kEmojiDir))
                        : eng::makeNullRenderDevice(kWidth, kHeight);
        // Pictures are painted aside, as in the game's window.
        if (pixels) static_cast<eng::backend::SdlRenderDevice*>(device.get())->setPaintsAside(true);
        if (record) recorder = std::make_unique<RecordingDevice>(*device);
        world = std::make_unique<eng::World>();
        const velmora::GameSetup setup = velmora::registerGame(*world);
        // Stops the run with the first content problem rather than timing a scene that did not
        // load properly.
        if (!setup.contentProblems.empty()) throw std::runtime_error(setup.contentProblems[0]);
        world->install<eng::Input>();
        world->install<eng::Physics2D>();
        world->install<eng::Tweens>();
        world->install<eng::UISystem>();
        // With recording on, the renderer draws through the recorder, which passes the calls on to
        // the device; otherwise it talks to the device directly.
        world->install<eng::Renderer2D>(recorder ? recorder.get() : device.get());
        world->loadSceneNow("GamePlay");
        world->run(2.0f);  // past the night overlay
        if (growing && GetAPI::instance(*world) && GameManagerControll::instance(*world)) {
            GetAPI::instance(*world)->_money = 1'000'000;
            for (auto& ref : GameManagerControll::instance(*world)->land.listODatControlls) {
                OdatControll* plot = ref.get();
                if (!plot) continue;
                const std::string& kind = plot->gameObject().tag;
                // The number handed to trongcay follows the plot's tag: 18 for odat3, 12 for odat2
                // and 6 for any other tag.
                plot->trongcay(kind == "odat3" ? 18 : kind == "odat2" ? 12 : 6);
            }
        }
        world->run(0.5f);  // the planting settles; the ground layer is made
    }
    // Game time advances by a fixed sixtieth of a second however long the frame took to compute,
    // so a slow machine still steps the game in the same increments.
    void step() { world->step(1.0f / 60); }
};

// A bare software-renderer loop replaying one farm frame: the ground as one opaque screen-sized
// copy, then every other picture copied at its drawn size, tinted and blended as ours are.
class FloorFrame {
  public:
    // Prepares everything the replay needs, so that draw() only copies. The renderer comes first
    // because the sprite cache and the textures are made on it, and the font library must be
    // running before add() meets a text call.
    explicit FloorFrame(const std::vector<DrawCall>& calls) {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        pictures_ = std::make_unique<eng::backend::SpriteCache>(renderer_, kEmojiDir);
        // The pictures have to be finished when add() asks for them, since each is looked up once
        // and then kept for all later draws.
        pictures_->setPaintAtOnce(true);
        ground_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    kWidth, kHeight);
        std::vector<Uint32> green(static_cast<std::size_t>(kWidth) * kHeight, 0xff7cc44eu);
        // The last argument is the length of a row in bytes: 1280 pixels of 4 bytes each, 5120.
        SDL_UpdateTexture(ground_, nullptr, green.data(), kWidth * 4);
        // Without blending the ground is a plain copy, which is what an opaque layer costs at
        // least.
        SDL_SetTextureBlendMode(ground_, SDL_BLENDMODE_NONE);
        if (TTF_WasInit() == 0) TTF_Init();
        for (const DrawCall& c : calls) add(c);
    }
    // Textures and the sprite cache go before the renderer they were made on, and the renderer
    // before the surface it draws to. Only text textures are in owned_; sprite textures come from
    // the cache and are not destroyed here.
    ~FloorFrame() {
        for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
        for (auto& [size, f] : fonts_) TTF_CloseFont(f);
        pictures_.reset();
        SDL_DestroyTexture(ground_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }
    std::size_t size() const { return draws_.size(); }

    // Replays the prepared draws in their recorded order, so later pictures cover earlier ones as
    // they do in the farm.
    void draw() {
        SDL_RenderCopy(renderer_, ground_, nullptr, nullptr);
        for (const Draw& d : draws_) {
            if (!d.texture) {
                SDL_SetRenderDrawColor(renderer_, d.mod.r, d.mod.g, d.mod.b, d.mod.a);
                SDL_RenderFillRect(renderer_, &d.dst);
                continue;
            }
            // Tint, alpha and blend mode are stored on the texture, and several draws may share
            // one cached texture, so they are set again before each copy.
            SDL_SetTextureColorMod(d.texture, d.mod.r, d.mod.g, d.mod.b);
            SDL_SetTextureAlphaMod(d.texture, d.mod.a);
            SDL_SetTextureBlendMode(d.texture, d.blend);
            // Full turns count as unrotated: 720 degrees leaves a remainder of 0 and takes the
            // cheaper plain copy. The null centre in the other branch makes SDL turn the picture
            // about the middle of its box.
            if (std::fmod(d.degrees, 360.0) != 0) {
                SDL_FRect f{static_cast<float>(d.dst.x), static_cast<float>(d.dst.y),
                            static_cast<float>(d.dst.w), static_cast<float>(d.dst.h)};
                SDL_RenderCopyExF(renderer_, d.texture, &d.src, &f, d.degrees, nullptr,
                                  SDL_FLIP_NONE);
            } else {
                SDL_RenderCopy(renderer_, d.texture, &d.src, &d.dst);
            }
        }
        SDL_RenderPresent(renderer_);
    }

  private:
    struct Draw {
        SDL_Texture* texture;  // null: a plain filled rectangle
        SDL_Rect src, dst;
        SDL_Color mod;
        SDL_BlendMode blend;
        double degrees;
    };
    // The clamp keeps values outside 0 to 1 from wrapping in eight bits: 1.2 gives 255, not 306
    // cut down to 50. A value of 0.5 gives 127.5, rounded to 128.
    static Uint8 to8(float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    }
    static SDL_Color sdl(eng::Color c) { return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)}; }
    // Halves round away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    static int round(float v) { return static_cast<int>(std::lround(v)); }

    // A picture's part cut to the screen, texel for pixel.
    void addPicture(eng::backend::SpriteTexture t, SDL_Rect dst, SDL_Rect src, SDL_Color mod,
                    double degrees) {
        if (!t.texture || dst.w <= 0 || dst.h <= 0) return;
        // Blending can be left out only if the picture has no transparent pixels and the tint does
        // not fade it; an alpha of 254 already needs the blend.
        SDL_BlendMode blend = t.opaque && mod.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        // A turned picture covers other pixels than its upright box, so cutting that box would
        // lose visible parts; it is kept whole.
        if (std::fmod(degrees, 360.0) == 0) {
            SDL_Rect seen;
            if (!SDL_IntersectRect(&dst, &clip_, &seen)) return;
            // Moves the source by as much as was cut from the target. A picture 100 wide at x =
            // -20 is seen from 0 with width 80, so its source starts 20 texels further in and is
            // 80 wide. This relies on source and target having the same size on entry.
            src = {src.x + seen.x - dst.x, src.y + seen.y - dst.y, seen.w, seen.h};
            dst = seen;
        }
        draws_.push_back({t.texture, src, dst, mod, blend, degrees});
    }

    void add(const DrawCall& c) {
        // The clip is applied while the list is built and holds for the calls added after it, so
        // draw() needs no clipping. This branch must stand before the size test below, because a
        // call that lifts the clip carries a negative size and would be thrown away there. Corners
        // round down and sizes round up: x 10.4 and width 20.2 become 10 and 21.
        if (c.kind == DrawCall::Clip) {
            clip_ = c.dst.w < 0 ? SDL_Rect{0, 0, kWidth, kHeight}
                                : SDL_Rect{static_cast<int>(std::floor(c.dst.x)),
                                           static_cast<int>(std::floor(c.dst.y)),
                                           static_cast<int>(std::ceil(c.dst.w)),
                                           static_cast<int>(std::ceil(c.dst.h))};
            return;
        }
        if (c.color.a <= 0 || c.dst.w <= 0 || c.dst.h <= 0) return;  // ours skips these too
        if (c.kind == DrawCall::Fill) {
            // For a fill, size is the corner radius. Below half a pixel the corners are square and
            // a plain rectangle will do; otherwise a rounded shape is fetched at the target size
            // and tinted with the fill colour.
            if (c.size < 0.5f) {
                SDL_Rect r{round(c.dst.x), round(c.dst.y), round(c.dst.w), round(c.dst.h)}, seen;
                if (SDL_IntersectRect(&r, &clip_, &seen))
                    draws_.push_back({nullptr, {}, seen, sdl(c.color), SDL_BLENDMODE_BLEND, 0});
                return;
            }
            int w = round(c.dst.w), h = round(c.dst.h);
            addPicture(picture("shape/rounded", w, h, false, false),
                       {round(c.dst.x), round(c.dst.y), w, h}, {0, 0, w, h}, sdl(c.color), 0);
            return;
        }
        if (c.kind == DrawCall::Text) {
            addText(c);
            return;
        }
        // The source is a fraction of the picture, so this works out how large the whole picture
        // must be for that part to fill the target. A target 64 wide showing a quarter of the
        // picture needs it painted 256 wide. The lower bound of 1 keeps tiny pictures from
        // rounding to nothing.
        int w = std::max(1, round(c.dst.w / c.src.w)), h = std::max(1, round(c.dst.h / c.src.h));
        eng::backend::SpriteTexture t = picture(c.name, w, h, c.flipX, c.flipY);
        // The picture comes from the cache already mirrored, so the part has to be looked up from
        // the other side: a part starting at 0.1 with width 0.3 is found at 1 - 0.1 - 0.3 = 0.6.
        // That is also why draw() asks SDL for no flip.
        float u0 = c.flipX ? 1 - c.src.x - c.src.w : c.src.x;
        float v0 = c.flipY ? 1 - c.src.y - c.src.h : c.src.y;
        SDL_Rect src{round(u0 * w), round(v0 * h), std::max(1, round(c.src.w * w)),
                     std::max(1, round(c.src.h * h))};
        // The target takes its size from the rounded source part rather than from the recorded
        // box, so the copy never scales.
        addPicture(t, {round(c.dst.x), round(c.dst.y), src.w, src.h}, src, sdl(c.color), c.degrees);
    }

    void addText(const DrawCall& c) {
        // Sizes are rounded to whole pixels and held between 4 and 400, so texts that round to the
        // same size share one opened font.
        int px = std::clamp(round(c.size), 4, 400);
        // The map creates a null entry for a new size, and the reference lets the line below fill
        // it in place. If the font cannot be opened, the text is left out of the replay.
        TTF_Font*& font = fonts_[px];
        if (!font) font = TTF_OpenFont(eng::backend::findDejaVuSans(true).c_str(), px);
        if (!font) return;
        SDL_Surface* s =
            TTF_RenderUTF8_Blended(font, c.name.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
        owned_.push_back(t);
        float x = c.dst.x;
        // With a box at x = 100 and 200 wide, a text 80 wide starts at 160 when centred and at 220
        // when aligned right; left alignment keeps 100. Vertically it is centred in every case.
        if (c.align == eng::TextAlign::Center) x = c.dst.x + (c.dst.w - s->w) * 0.5f;
        if (c.align == eng::TextAlign::Right) x = c.dst.x + c.dst.w - s->w;
        SDL_Rect dst{round(x), round(c.dst.y + (c.dst.h - s->h) * 0.5f), s->w, s->h};
        // Marked as not opaque, so the smooth glyph edges and the empty space around them are
        // blended.
        addPicture({t, s->w, s->h, false}, dst, {0, 0, s->w, s->h}, sdl(c.color), 0);
        SDL_FreeSurface(s);
    }

    eng::backend::SpriteTexture picture(const std::string& name, int w, int h, bool fx, bool fy) {
        eng::backend::SpriteTexture t = pictures_->texture(name, w, h, fx, fy);
        pictures_->endFrame();  // a fresh painting budget for each
        return t;
    }

    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* ground_ = nullptr;
    std::unique_ptr<eng::backend::SpriteCache> pictures_;
    std::map<int, TTF_Font*> fonts_;
    std::vector<SDL_Texture*> owned_;
    std::vector<Draw> draws_;
    // Used only while the list is being built; it starts as the whole screen, for calls recorded
    // before any clip is set.
    SDL_Rect clip_{0, 0, kWidth, kHeight};
};

// Building the farm, with its loading and settling, happens before the loop, so only the steps are
// timed. The other farm benchmarks are laid out the same way.
void BM_FarmIdleWithoutPixels(benchmark::State& state) {
    Farm farm(false, false);
    for (auto _ : state) farm.step();
}
void BM_FarmGrowingWithoutPixels(benchmark::State& state) {
    Farm farm(false, true);
    for (auto _ : state) farm.step();
}
void BM_FarmGrowingWithPixels(benchmark::State& state) {
    Farm farm(true, true);
    for (auto _ : state) farm.step();
    auto* renderer = farm.world->find<eng::Renderer2D>();
    // Read after the loop, so these counts describe the last frame drawn and are not averages.
    state.counters["sprites"] = static_cast<double>(renderer->lastDrawnSprites());
    state.counters["layered"] = static_cast<double>(renderer->cachedLayerSprites());
}
// Records one settled frame of the growing farm and times its replay. Recording starts only after
// the set-up, and the calls are copied out so that the farm is gone before the floor is built and
// timed.
void BM_FarmFrameFloor(benchmark::State& state) {
    std::vector<DrawCall> calls;
    {
        Farm farm(true, true, true);
        farm.recorder->recording = true;
        farm.step();
        calls = farm.recorder->calls;
    }
    FloorFrame floor(calls);
    for (auto _ : state) floor.draw();
    state.counters["pictures"] = static_cast<double>(floor.size());
}

// The baseline for the busy farm and the dozen buildings: the same growing plots and camera
// height, with zero buildings added.
void BM_FarmLowerWithPixels(benchmark::State& state) {
    Farm farm(true, true, 0);
    for (auto _ : state) farm.step();
}
// Four pens and four factories, stepped on the device that draws nothing, so the cost of the extra
// countdowns shows without the drawing.
void BM_FarmBusyWithoutPixels(benchmark::State& state) {
    Farm farm(false, true, 4);
    for (auto _ : state) farm.step();
}
void BM_FarmBusyWithPixels(benchmark::State& state) {
    Farm farm(true, true, 4);
    for (auto _ : state) farm.step();
    state.counters["sprites"] =
        static_cast<double>(farm.world->find<eng::Renderer2D>()->lastDrawnSprites());
}

void BM_FarmDozenBuildingsWithoutPixels(benchmark::State& state) {
    Farm farm(false, Farm::Dozen{});
    for (auto _ : state) farm.step();
}
void BM_FarmDozenBuildingsWithPixels(benchmark::State& state) {
    Farm farm(true, Farm::Dozen{});
    for (auto _ : state) farm.step();
    state.counters["sprites"] =
        static_cast<double>(farm.world->find<eng::Renderer2D>()->lastDrawnSprites());
}

BENCHMARK(BM_FarmIdleWithoutPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FarmGrowingWithoutPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FarmGrowingWithPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FarmFrameFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FarmLowerWithPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FarmBusyWithoutPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FarmBusyWithPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FarmDozenBuildingsWithoutPixels)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FarmDozenBuildingsWithPixels)->Unit(benchmark::kMicrosecond);

// Counts the processor time of the calling thread alone: neither waiting nor work done on other
// threads is included.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Times are in seconds of thread time. The builds fields count how often the cached layer was
// drawn whole during that phase.
struct CameraMove {
    double stillMedian = 0, panMedian = 0, panWorst = 0, zoomMedian = 0, zoomWorst = 0;
    double settleWorst = 0;
    std::size_t panBuilds = 0, zoomBuilds = 0, settleBuilds = 0;
};

// Frame by frame CPU time (a loaded machine's preemptions do not count): a still camera, a pan
// over a second (a finger dragging 144 pixels), the frames after it, a pinch zooming out by a
// quarter over a second, and the frames after it stops.
CameraMove measureCameraMoves() {
    Farm farm(true, true);
    eng::Camera& camera = eng::Camera::of(*farm.world);
    auto* renderer = farm.world->find<eng::Renderer2D>();
    // Steps the farm once and answers what that step cost; every phase below is measured through
    // it.
    auto frame = [&farm] {
        double t0 = threadSeconds();
        farm.step();
        return threadSeconds() - t0;
    };
    CameraMove m;
    std::vector<double> still, pan, zoom;
    // The still frames come first, while the camera has not moved since the farm settled; their
    // median is the measure for all later phases.
    for (int i = 0; i < 60; ++i) still.push_back(frame());
    m.stillMedian = bench::median(still);
    // The renderer's count keeps running, so each phase notes it at the start and subtracts.
    std::size_t builds = renderer->cachedLayerBuilds();
    const float x = camera.position.x;
    for (int i = 1; i <= 60; ++i) {
        // Set from the starting point each time, so rounding errors do not add up. The camera
        // travels 2 units in 60 frames and is 1 unit along at frame 30; 144 pixels over 60 frames
        // makes 2.4 a frame, so most steps are not whole pixels.
        camera.position.x = x + 2.0f * i / 60;
        pan.push_back(frame());
    }
    m.panMedian = bench::median(pan);
    m.panWorst = *std::max_element(pan.begin(), pan.end());
    m.panBuilds = renderer->cachedLayerBuilds() - builds;
    // These frames are not timed; they let the work left over from the pan finish before the count
    // for the zoom is taken.
    for (int i = 0; i < 30; ++i) frame();
    builds = renderer->cachedLayerBuilds();
    const float size = camera.orthographicSize;
    for (int i = 1; i <= 60; ++i) {
        // The visible height grows evenly from the start size: a size of 5 is 5.6 at frame 30 and
        // 6.2 at frame 60.
        camera.orthographicSize = size * (1 + 0.24f * i / 60);
        zoom.push_back(frame());
    }
    m.zoomMedian = bench::median(zoom);
    m.zoomWorst = *std::max_element(zoom.begin(), zoom.end());
    m.zoomBuilds = renderer->cachedLayerBuilds() - builds;
    builds = renderer->cachedLayerBuilds();
    // Starts with the first frame after the last size change, so a redraw of the layer put off
    // until the zoom ends is caught here and not under the zoom.
    for (int i = 0; i < 60; ++i) m.settleWorst = std::max(m.settleWorst, frame());
    m.settleBuilds = renderer->cachedLayerBuilds() - builds;
    return m;
}

// Here frames counts all steps taken, repeated those the renderer reported as unchanged, and
// operations the pixel work of the repeated ones alone.
struct StillWork {
    std::size_t frames = 0, repeated = 0, operations = 0;
};

// Pixel operations of the frames in which nothing on screen changed, over two seconds of the
// idle farm with its clock stopped (as behind a paused game; running, something always moves).
StillWork measureStillWork() {
    Farm farm(true, false);
    auto* renderer = farm.world->find<eng::Renderer2D>();
    farm.world->timeScale = 0;
    StillWork w;
    for (; w.frames < 120; ++w.frames) {
        // The device keeps a running total, so the work of one frame is the difference around its
        // step.
        const std::size_t before = farm.device->pixelOperations();
        farm.step();
        // A frame that was drawn anew may touch pixels; it counts towards frames but adds nothing
        // to the operations.
        if (!renderer->lastFrameRepeated()) continue;
        ++w.repeated;
        w.operations += farm.device->pixelOperations() - before;
    }
    return w;
}

}  // namespace

// Runs the benchmarks through a reporter that keeps their times, then sets those times against
// each other. A goal is reported only if the benchmarks it needs have run, so a filter on the
// command line also leaves out the goals that depend on the rest.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter(true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.has("BM_FarmGrowingWithPixels") && reporter.has("BM_FarmFrameFloor")) {
        double ours = reporter.seconds("BM_FarmGrowingWithPixels");
        double floor = reporter.seconds("BM_FarmFrameFloor");
        // Both times come from the same run, so the ratio depends less on the machine than the
        // times do: 3 ms against a floor of 2.5 ms is 1.2, within the 1.5 asked for.
        bench::reportGoal("farm frame 1280x720 / bare SDL loop", ours / floor, 1.5,
                          "ours " + bench::ms(ours) + ", floor " + bench::ms(floor));
    }
    if (reporter.has("BM_FarmBusyWithPixels") && reporter.has("BM_FarmLowerWithPixels")) {
        double busy = reporter.seconds("BM_FarmBusyWithPixels");
        double bare = reporter.seconds("BM_FarmLowerWithPixels");
        bench::reportGoal(
            "farm with four full pens and four busy factories / the same view without them",
            busy / bare, 1.5, "busy " + bench::ms(busy) + ", without " + bench::ms(bare));
    }
    // Shares its baseline with the busy farm above, as both look at the same lower view.
    if (reporter.has("BM_FarmDozenBuildingsWithPixels") && reporter.has("BM_FarmLowerWithPixels")) {
        double dozen = reporter.seconds("BM_FarmDozenBuildingsWithPixels");
        double bare = reporter.seconds("BM_FarmLowerWithPixels");
        bench::reportGoal("farm with a dozen buildings / the same view without them", dozen / bare,
                          1.5, "buildings " + bench::ms(dozen) + ", without " + bench::ms(bare));
    }
    // The camera and still-frame measurements run outside the benchmark library and build farms of
    // their own; they are tied to this benchmark so that a run filtered to something else does not
    // pay for them.
    if (reporter.has("BM_FarmGrowingWithPixels")) {
        CameraMove m = measureCameraMoves();
        const std::string still = "still " + bench::ms(m.stillMedian);
        // The goal is set on the median, so a single slow pan frame does not decide it; the worst
        // frame is given in the text beside it. The two zoom goals below go by the worst frame
        // instead.
        bench::reportGoal(
            "pan: frame while a finger drags / still frame", m.panMedian / m.stillMedian, 2.0,
            still + ", pan median " + bench::ms(m.panMedian) + ", worst " + bench::ms(m.panWorst) +
                ", layer drawn whole " + std::to_string(m.panBuilds) + "x in 60 frames");
        bench::reportGoal("pinch zoom: worst frame / still frame", m.zoomWorst / m.stillMedian, 2.0,
                          still + ", zoom worst " + bench::ms(m.zoomWorst) + ", median " +
                              bench::ms(m.zoomMedian) + ", layer drawn whole " +
                              std::to_string(m.zoomBuilds) + "x in 60 frames");
        bench::reportGoal("after a zoom stops: worst frame / still frame",
                          m.settleWorst / m.stillMedian, 2.0,
                          still + ", worst of the next 60 frames " + bench::ms(m.settleWorst) +
                              ", layer drawn whole " + std::to_string(m.settleBuilds) + "x");
        StillWork w = measureStillWork();
        // The value is the mean number of operations per repeated frame. The test for zero avoids
        // a division by zero when no frame was repeated, and the counts in the text show how many
        // frames the figure rests on.
        bench::reportGoal("still frame where nothing changed: pixel operations",
                          w.repeated ? static_cast<double>(w.operations) / w.repeated : 0.0, 0.0,
                          std::to_string(w.repeated) + " of " + std::to_string(w.frames) +
                              " frames of the stopped farm changed nothing",
                          "");
    }
    benchmark::Shutdown();
    return 0;
}
