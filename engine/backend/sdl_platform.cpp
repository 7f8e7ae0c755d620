/*
 * Starts the SDL libraries, opens a window with its renderer or an offscreen device, and carries
 * SDL's events into the world. create() works in steps, from libraries to window, renderer, device
 * and scale, and a step that fails hands back null while the destructor undoes the earlier ones.
 * Pumping sizes the camera first, then passes events through the translator into the input queue,
 * the lifecycle listeners or a quit request.
 */
#include "engine/backend/sdl_platform.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/input/input_events.h"
#include "engine/render/camera.h"
#include "engine/services/log.h"

namespace eng::backend {

namespace {

// SDL, SDL_image and SDL_ttf stay initialised while any platform lives.
int& liveCount() {
    static int count = 0;
    return count;
}

bool initLibraries() {
    // Counted before the start is tried, so a failed SDL_Init takes its count back and the next
    // call tries afresh.
    if (liveCount()++ > 0) return true;
    // Touches are translated on their own, so SDL must not also send them as mouse events: one tap
    // would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("SDL could not start: ") + SDL_GetError());
        --liveCount();
        return false;
    }
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) Log::error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    return true;
}

void quitLibraries() {
    if (--liveCount() > 0) return;
    TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
}

}  // namespace

std::filesystem::path defaultEmojiDirectory() {
    if (const char* dir = std::getenv("VELMORA_ART_DIR"); dir && *dir) return dir;
    return std::filesystem::path(VELMORA_SOURCE_DIR) / "content/art/node_modules/@twemoji/svg";
}

std::unique_ptr<SdlPlatform> SdlPlatform::create(const PlatformOptions& options) {
    // Headless runs need no display: the dummy driver, unless the caller chose another.
    if (options.headless) setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Fails before the platform exists: its destructor would take the library count down a second
    // time.
    if (!initLibraries()) return nullptr;
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->headless_ = options.headless;
    std::filesystem::path emoji =
        options.emojiDirectory.empty() ? defaultEmojiDirectory() : options.emojiDirectory;
    if (options.headless) {
        p->device_ = SdlRenderDevice::headless(options.width, options.height, emoji);
        if (!p->device_) return nullptr;
    } else {
        p->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!p->window_) {
            Log::error(std::string("cannot open the window: ") + SDL_GetError());
            return nullptr;
        }
        p->renderer_ = SDL_CreateRenderer(p->window_, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // No accelerated renderer to be had: the software one still gives a picture.
        if (!p->renderer_) p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
        if (!p->renderer_) {
            Log::error(std::string("cannot make a renderer: ") + SDL_GetError());
            return nullptr;
        }
        p->device_ = SdlRenderDevice::forWindow(p->renderer_, emoji);
        SDL_StopTextInput();  // desktop SDL starts with text input on; fields turn it on
    }
    p->refreshScale();
    return p;
}

SdlPlatform::~SdlPlatform() {
    // The device's textures go before the renderer that holds them, and the renderer before its
    // window. Headless, both pointers are null and the device frees its own.
    device_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    quitLibraries();
}

void SdlPlatform::refreshScale() {
    device_->refreshSize();
    int dw = device_->width(), dh = device_->height();
    translator_.setDrawableSize(dw, dh);
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // A window 1280 wide with a drawable of 2560 gives a scale of 2; a zero window size falls
        // back to 1 rather than divide by it.
        translator_.setScale(ww > 0 ? static_cast<float>(dw) / ww : 1.0f,
                             wh > 0 ? static_cast<float>(dh) / wh : 1.0f);
    }
}

void SdlPlatform::sizeCamera(World& world) const {
    Camera& camera = Camera::of(world);
    camera.screenWidth = device_->width();
    camera.screenHeight = device_->height();
}

void SdlPlatform::pumpEvents(World& world) {
    sizeCamera(world);  // the drawable's size, before anything converts a pointer
    if (headless_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Done before the translation, so this event and the pointers after it are converted with
        // the new size.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            refreshScale();
            sizeCamera(world);
        }
        TranslatedEvent t = translator_.translate(e);
        for (InputEvent& ev : t.input) InputQueue::of(world).push(std::move(ev));
        if (t.lifecycle) notifyLifecycle(*t.lifecycle);
        if (t.quit) world.quit();
    }
}

void SdlPlatform::setTextInputActive(bool on) {
    if (on == textInput_) return;
    // Kept headless too, so textInputActive() still answers with what was asked.
    textInput_ = on;
    if (headless_) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace eng::backend
