#pragma once
// Turns SDL events into the runtime's input events and lifecycle notices. Kept apart from the
// window so the mapping can be tested with made-up events.
//   mouse left button  -> pointer (finger 0); touch: the first finger down is finger 0 and
//                         drives the pointer, others get 1, 2...; coordinates in drawable pixels
//   two fingers moving -> PinchChanged (ratio of finger distance to the last report)
//   wheel              -> WheelScrolled (positive: zoom in)
//   Escape, AC Back    -> Key::Back; Return -> Enter; Backspace -> Backspace
//   text input         -> TextEntered
//   window resized     -> ScreenResized
//   minimised/restored, background/foreground -> Paused/Resumed; focus -> FocusLost/FocusGained
#include <SDL.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/input/input_events.h"
#include "engine/services/system_services.h"

namespace eng::backend {

struct TranslatedEvent {
    std::vector<InputEvent> input;
    std::optional<Lifecycle> lifecycle;
    bool quit = false;
};

class SdlEventTranslator {
  public:
    // Drawable pixels per window coordinate (high-DPI screens), and the drawable size for touch
    // coordinates (which SDL reports as 0..1).
    void setScale(float x, float y) { scaleX_ = x, scaleY_ = y; }
    void setDrawableSize(int w, int h) { drawW_ = w, drawH_ = h; }

    TranslatedEvent translate(const SDL_Event& e);

  private:
    Vec2 mouse(float x, float y) const { return {x * scaleX_, y * scaleY_}; }
    Vec2 touch(float nx, float ny) const { return {nx * drawW_, ny * drawH_}; }
    void pinch(TranslatedEvent& out);

    struct Finger {
        int index;
        Vec2 at;
    };
    float scaleX_ = 1, scaleY_ = 1;
    int drawW_ = 1280, drawH_ = 720;
    std::map<SDL_FingerID, Finger> fingers_;
    float pinchDistance_ = 0;
    bool minimised_ = false;
};

}  // namespace eng::backend
