#pragma once
// Small helpers shared by the land components.
#include <string>

#include "game/base/until.h"
#include "game/persistence/player_prefs_controller.h"

namespace land {

// The text in the device language; pairs are written Vietnamese first.
inline std::string say(const char* vi, const char* en) {
    return Until::checkLanguage() ? vi : en;
}

// The scene's save store. Its methods keep no state of their own, so without one in the scene a
// stand-in answers as an empty store would.
inline PlayerPrefsController& prefs(eng::World& world) {
    static PlayerPrefsController standIn;
    return PlayerPrefsController::instance(world) ? *PlayerPrefsController::instance(world)
                                                  : standIn;
}

}  // namespace land
