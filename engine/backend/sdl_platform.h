#pragma once
// SDL set up for the app: a resizable high-DPI window with its renderer, or (headless) the
// dummy video driver and an offscreen software renderer. Pumps the window's events into
// the world's input queue and the lifecycle listeners.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl_event_translator.h"
#include "engine/backend/sdl_render_device.h"

namespace eng {
class World;
}

namespace eng::backend {

struct PlatformOptions {
    bool headless = false;
    int width = 1280;
    int height = 720;
    std::string title = "Velmora";
    std::filesystem::path emojiDirectory;  // the art set's SVG folder
};

// Where the emoji SVGs are: $VELMORA_ART_DIR when set, else the source tree's installed art.
std::filesystem::path defaultEmojiDirectory();

class SdlPlatform {
  public:
    // Null (with an error line) when SDL or the window cannot be had.
    static std::unique_ptr<SdlPlatform> create(const PlatformOptions& options);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool headless() const { return headless_; }
    SdlRenderDevice& renderDevice() { return *device_; }

    // Window mode: moves pending events into the input queue and lifecycle listeners; an SDL
    // quit asks the world to quit. Headless: nothing arrives from SDL.
    void pumpEvents(World& world);
    // Shows the on-screen keyboard / starts IME text while a text field has focus.
    void setTextInputActive(bool on);
    bool textInputActive() const { return textInput_; }

  private:
    SdlPlatform() = default;
    void refreshScale();
    // The world's camera measures the screen as the drawable is.
    void sizeCamera(World& world) const;

    bool headless_ = false;
    bool textInput_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    SdlEventTranslator translator_;
};

}  // namespace eng::backend
