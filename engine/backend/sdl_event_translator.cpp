/*
 * Turns SDL events, one at a time, into the engine's input events, lifecycle changes or a quit
 * request. State carries over between calls: fingers_ ties SDL's finger ids to small pointer
 * indices and last positions, pinchDistance_ holds the latest gap between two fingers, and
 * minimised_ tells a real return from other window changes. Events must come in the order SDL
 * delivered them, since a finger's motion or release counts only after its press. An event with no
 * case here gives an empty result.
 */
#include "engine/backend/sdl_event_translator.h"

#include <algorithm>

namespace eng::backend {

namespace {

// Android's back button arrives as AC_BACK and so acts like Escape. Keys without a case are still
// reported, as Other.
Key keyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        default:
            return Key::Other;
    }
}

}  // namespace

// Reports the change since the previous call, not since the pinch began: gaps of 100, 110 and 121
// give 1.1 twice, so a receiver has to multiply the factors. With any number of fingers but two,
// the gap is forgotten.
void SdlEventTranslator::pinch(TranslatedEvent& out) {
    if (fingers_.size() != 2) {
        pinchDistance_ = 0;
        return;
    }
    const Vec2 a = fingers_.begin()->second.at, b = std::next(fingers_.begin())->second.at;
    float d = (a - b).length();
    // Nothing is sent while the old gap is 0, its value after a reset. Gaps of a pixel or less are
    // left out, as dividing by them would give wild factors.
    if (pinchDistance_ > 1.0f && d > 1.0f && d != pinchDistance_)
        out.input.push_back(PinchChanged{(a + b) * 0.5f, d / pinchDistance_});
    pinchDistance_ = d;
}

TranslatedEvent SdlEventTranslator::translate(const SDL_Event& e) {
    TranslatedEvent out;
    switch (e.type) {
        case SDL_QUIT:
            out.quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's copies of them as mouse events are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // The mouse shares pointer index 0 with the first finger.
            if (e.type == SDL_MOUSEBUTTONDOWN)
                out.input.push_back(PointerPressed{mouse(e.button.x, e.button.y), 0});
            else
                out.input.push_back(PointerReleased{mouse(e.button.x, e.button.y), 0});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            out.input.push_back(PointerMoved{mouse(e.motion.x, e.motion.y), 0});
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float amount = e.wheel.preciseY;
            // SDL flips the sign when the system scrolls the natural way; this turns it back.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
            int mx = 0, my = 0;
            // The position is the mouse's at the time of translation, not one taken from the
            // event.
            SDL_GetMouseState(&mx, &my);
            if (amount != 0)
                out.input.push_back(
                    WheelScrolled{mouse(static_cast<float>(mx), static_cast<float>(my)), amount});
            break;
        }
        case SDL_FINGERDOWN: {
            // Finger 0 when no other finger holds it; otherwise the lowest free index.
            int index = 0;
            // With fingers 0 and 1 down, lifting 0 and touching again gives the new finger 0,
            // while the other stays 1.
            while (std::any_of(fingers_.begin(), fingers_.end(),
                               [index](const auto& f) { return f.second.index == index; }))
                ++index;
            Vec2 at = touch(e.tfinger.x, e.tfinger.y);
            fingers_[e.tfinger.fingerId] = {index, at};
            out.input.push_back(PointerPressed{at, index});
            // From 0, pinch only records the gap of the new pair, so adding a finger causes no
            // zoom jump.
            pinchDistance_ = 0;
            pinch(out);
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = fingers_.find(e.tfinger.fingerId);
            // A finger whose press was not seen has no index to report.
            if (it == fingers_.end()) break;
            it->second.at = touch(e.tfinger.x, e.tfinger.y);
            out.input.push_back(PointerMoved{it->second.at, it->second.index});
            pinch(out);
            break;
        }
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) break;
            // The index is read from the entry, so the release must be queued before the erase.
            out.input.push_back(PointerReleased{touch(e.tfinger.x, e.tfinger.y), it->second.index});
            fingers_.erase(it);
            pinchDistance_ = 0;
            pinch(out);
            break;
        }
        case SDL_KEYDOWN:
            // Repeats of a held key are dropped, except for Backspace, so holding it goes on
            // deleting.
            if (e.key.repeat && keyOf(e.key.keysym.scancode) != Key::Backspace) break;
            out.input.push_back(KeyPressed{keyOf(e.key.keysym.scancode)});
            break;
        case SDL_KEYUP:
            out.input.push_back(KeyReleased{keyOf(e.key.keysym.scancode)});
            break;
        case SDL_TEXTINPUT:
            out.input.push_back(TextEntered{e.text.text});
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.lifecycle = Lifecycle::Paused;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.lifecycle = Lifecycle::Resumed;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    out.lifecycle = Lifecycle::Paused;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // Windows are also restored or maximised without having been minimised;
                    // resuming then would have no pause to match.
                    if (minimised_) out.lifecycle = Lifecycle::Resumed;
                    minimised_ = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.lifecycle = Lifecycle::FocusLost;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.lifecycle = Lifecycle::FocusGained;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The size comes from drawW_ and drawH_, not from the event, so they must
                    // already hold the new size when this is translated.
                    out.input.push_back(ScreenResized{drawW_, drawH_});
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return out;
}

}  // namespace eng::backend
