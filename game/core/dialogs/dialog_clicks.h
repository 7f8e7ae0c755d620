#pragma once
// What the dialog components share: the camera lock, and running an animated close on the hub
// so it outlives the control that asked for it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "game/core/camera_lock.h"

// Starts delayCloseDialog on the hub (on the caller while there is no hub).
void startClose(eng::Component& caller, eng::GameObject& dialog, bool checkShowpanel);
