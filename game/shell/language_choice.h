#pragma once
// The language the player chose in the settings, kept in the save store under "language" ("vi"
// or "en"). Without a choice the device's language decides, as before; --lang on the command
// line wins over a stored choice, and a choice made while playing wins over both.
#include <string>
#include <string_view>

namespace eng {
class World;
}

inline constexpr const char* kLanguageKey = "language";

// At start: the stored choice, when there is one and no --lang was given. A stored value that is
// neither "vi" nor "en" is logged and left as it is.
void applyStoredLanguage();
// The player's choice ("vi" or "en"): stored, in force at once, and every label of the world
// shown again in it. Any other code changes nothing.
void chooseLanguage(eng::World& world, std::string_view code);
// "vi" or "en": what the game speaks now.
std::string spokenLanguage();
