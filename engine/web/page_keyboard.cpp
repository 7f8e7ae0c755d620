#include "engine/web/page_keyboard.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

void pushKey(SDL_Scancode code) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        SDL_PushEvent(&e);
    }
}

}  // namespace

// Called by web/page.js with what the page's field received.
extern "C" {

EMSCRIPTEN_KEEPALIVE void velmora_page_text(const char* utf8) {
    // An SDL text event carries up to 31 bytes; longer input goes in pieces cut between
    // characters (never inside one's UTF-8 bytes).
    std::string_view rest(utf8 ? utf8 : "");
    while (!rest.empty()) {
        std::size_t n = std::min<std::size_t>(rest.size(), SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
        while (n < rest.size() && n > 0 && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80)
            --n;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, rest.data(), n);
        SDL_PushEvent(&e);
        rest.remove_prefix(n);
    }
}

EMSCRIPTEN_KEEPALIVE void velmora_page_backspace() {
    pushKey(SDL_SCANCODE_BACKSPACE);
}

EMSCRIPTEN_KEEPALIVE void velmora_page_enter() {
    pushKey(SDL_SCANCODE_RETURN);
}

}  // extern "C"

namespace eng::web {

void showPageKeyboard(bool on) {
    // The page's field may also lose focus by itself (the player closed the keyboard); the
    // next focus of a game field brings it back.
    // clang-format off
    EM_ASM({ if (Module['velmoraKeyboard']) Module['velmoraKeyboard']($0); }, on ? 1 : 0);
    // clang-format on
}

}  // namespace eng::web
