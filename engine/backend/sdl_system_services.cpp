/*
 * Passes web addresses, clipboard text and the language query straight to SDL, keeping no state
 * but the headless flag, which changes address opening alone.
 */
#include "engine/backend/sdl_system_services.h"

#include <SDL.h>

#include <cctype>

#include "engine/services/log.h"

namespace eng::backend {

void SdlSystemServices::openUrl(const std::string& url) {
    if (headless_) {
        // Without its query: a portal address carries the account's id.
        Log::info("headless, no browser opened: " + escapeForLog(url.substr(0, url.find('?'))));
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0)
        Log::error(std::string("cannot open the browser: ") + SDL_GetError());
}

void SdlSystemServices::setClipboard(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

std::string SdlSystemServices::clipboard() const {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL hands over its own allocation, so the text is copied into the string first and then
    // released with SDL's own free.
    SDL_free(text);
    return out;
}

std::string SdlSystemServices::systemLanguage() const {
    std::string language = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language && locales[0].language[0]) {
            language.clear();
            for (const char* p = locales[0].language;
                 *p && std::isalpha(static_cast<unsigned char>(*p)); ++p)
                language += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
            // A locale name that starts with a non-letter leaves nothing collected, so the default
            // is put back.
            if (language.empty()) language = "en";
        }
        // The locale list is one allocation; this single call releases its strings too, so they
        // must be read before it.
        SDL_free(locales);
    }
    return language;
}

}  // namespace eng::backend
