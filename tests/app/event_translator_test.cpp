/*
 * Feeds hand-built SDL events to SdlEventTranslator and checks what comes out: input events, a
 * lifecycle notice or a quit request. The small builders fill in only the fields a test cares
 * about. Each test makes its own translator, since the translator remembers things between calls:
 * scale, drawable size, fingers that are down and whether the window is minimised. The order of
 * the calls inside a test therefore matters.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/backend/sdl_event_translator.h"

namespace eng::backend {
namespace {

// The defaults describe a real left button; passing SDL_TOUCH_MOUSEID as which marks the event as
// one SDL made up from a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse, whose
// positions are whole window coordinates.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero repeat marks a key-down that the system sends again while the key is held.
SDL_Event key(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// With a scale of 2 the press at (10, 20) lands at (20, 40) and the release at (11, 21) at (22,
// 42).
TEST(SdlEventTranslatorTest, MouseIsThePointerScaledToDrawablePixels) {
    SdlEventTranslator t;
    t.setScale(2, 2);
    auto down = t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20));
    ASSERT_EQ(down.input.size(), 1u);
    EXPECT_EQ(std::get<PointerPressed>(down.input[0]).screen, (Vec2{20, 40}));
    auto up = t.translate(mouseButton(SDL_MOUSEBUTTONUP, 11, 21));
    EXPECT_EQ(std::get<PointerReleased>(up.input[0]).screen, (Vec2{22, 42}));
    // Right button and SDL's mouse copies of touches are not the pointer.
    EXPECT_TRUE(
        t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)).input.empty());
    EXPECT_TRUE(
        t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID))
            .input.empty());
}

// SDL's finger ids (7, 9, 11) are arbitrary, so the translator hands out small indices instead.
// Positions are scaled by the drawable size: 0.5 of 1000 by 0.5 of 500 gives (500, 250).
TEST(SdlEventTranslatorTest, FirstFingerIsFingerZeroAndTwoFingersPinch) {
    SdlEventTranslator t;
    t.setDrawableSize(1000, 500);
    auto a = t.translate(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    ASSERT_EQ(a.input.size(), 1u);
    EXPECT_EQ(std::get<PointerPressed>(a.input[0]).finger, 0);
    EXPECT_EQ(std::get<PointerPressed>(a.input[0]).screen, (Vec2{500, 250}));
    auto b = t.translate(finger(SDL_FINGERDOWN, 9, 0.6f, 0.5f));
    EXPECT_EQ(std::get<PointerPressed>(b.input[0]).finger, 1);
    // Second finger moves away: the distance doubles from 100 to 200 pixels.
    auto m = t.translate(finger(SDL_FINGERMOTION, 9, 0.7f, 0.5f));
    // A move with two fingers down yields two events, the move itself and then the pinch.
    ASSERT_EQ(m.input.size(), 2u);
    EXPECT_EQ(std::get<PointerMoved>(m.input[0]).finger, 1);
    const auto& pinch = std::get<PinchChanged>(m.input[1]);
    EXPECT_NEAR(pinch.scale, 2.0f, 1e-3f);
    // The centre lies midway between the fingers, at x = (500 + 700) / 2 = 600.
    EXPECT_NEAR(pinch.centre.x, 600.0f, 1e-3f);
    // The first finger lifts; a new finger takes index 0 again.
    t.translate(finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    auto c = t.translate(finger(SDL_FINGERDOWN, 11, 0.1f, 0.1f));
    EXPECT_EQ(std::get<PointerPressed>(c.input[0]).finger, 0);
    // Finger 99 never went down, so its motion has no index to report and is dropped.
    EXPECT_TRUE(t.translate(finger(SDL_FINGERMOTION, 99, 0, 0)).input.empty());
}

TEST(SdlEventTranslatorTest, KeysMapToBackEnterAndBackspace) {
    SdlEventTranslator t;
    struct Case {
        SDL_Scancode code;
        Key key;
    } cases[] = {{SDL_SCANCODE_ESCAPE, Key::Back},
                 {SDL_SCANCODE_AC_BACK, Key::Back},
                 {SDL_SCANCODE_RETURN, Key::Enter},
                 {SDL_SCANCODE_BACKSPACE, Key::Backspace},
                 {SDL_SCANCODE_A, Key::Other}};
    // Both directions are checked for each key, so a press is always matched by a release of the
    // same key. Scancodes without a meaning of their own still arrive, as Other.
    for (const Case& c : cases) {
        auto down = t.translate(key(SDL_KEYDOWN, c.code));
        ASSERT_EQ(down.input.size(), 1u);
        EXPECT_EQ(std::get<KeyPressed>(down.input[0]).key, c.key);
        EXPECT_EQ(std::get<KeyReleased>(t.translate(key(SDL_KEYUP, c.code)).input[0]).key, c.key);
    }
    // A held Back does not repeat; a held Backspace keeps deleting.
    EXPECT_TRUE(t.translate(key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, 1)).input.empty());
    EXPECT_EQ(t.translate(key(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE, 1)).input.size(), 1u);
}

TEST(SdlEventTranslatorTest, WindowEventsBecomeLifecycleNotices) {
    SdlEventTranslator t;
    EXPECT_EQ(t.translate(window(SDL_WINDOWEVENT_FOCUS_LOST)).lifecycle, Lifecycle::FocusLost);
    EXPECT_EQ(t.translate(window(SDL_WINDOWEVENT_FOCUS_GAINED)).lifecycle, Lifecycle::FocusGained);
    // Restoring a window that was not minimised is no resume.
    EXPECT_FALSE(t.translate(window(SDL_WINDOWEVENT_RESTORED)).lifecycle);
    // Minimising first is what gives the next restore something to resume from; the same restore
    // event two lines up produced nothing.
    EXPECT_EQ(t.translate(window(SDL_WINDOWEVENT_MINIMIZED)).lifecycle, Lifecycle::Paused);
    EXPECT_EQ(t.translate(window(SDL_WINDOWEVENT_RESTORED)).lifecycle, Lifecycle::Resumed);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(t.translate(quit).quit);
}

TEST(SdlEventTranslatorTest, ResizeAndTextReachTheInputQueue) {
    SdlEventTranslator t;
    t.setDrawableSize(800, 600);
    // The event built here carries no size, so the 800 by 600 expected below can only come from
    // setDrawableSize, which has to be called before the resize is translated.
    auto r = t.translate(window(SDL_WINDOWEVENT_SIZE_CHANGED));
    ASSERT_EQ(r.input.size(), 1u);
    EXPECT_EQ(std::get<ScreenResized>(r.input[0]).width, 800);
    EXPECT_EQ(std::get<ScreenResized>(r.input[0]).height, 600);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // One character of several UTF-8 bytes; the comparison fails if the text is cut or handled
    // byte by byte.
    std::strcpy(text.text.text, "ộ");
    EXPECT_EQ(std::get<TextEntered>(t.translate(text).input[0]).utf8, "ộ");
}

}  // namespace
}  // namespace eng::backend
