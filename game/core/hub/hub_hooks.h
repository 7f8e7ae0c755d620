#pragma once
// Calls from the hub's start-up and dialogs into areas that have not been built into the hub
// yet. Start-up and the dialog components use the owning class directly once it offers the
// call; until then they call these hooks, which the owning area may set. An unset hook does
// nothing.
#include <functional>
#include <string>

#include "engine/core/game_object.h"

struct HubHooks {
    // Restores the plots opened beyond the default ones (locked plots, land areas).
    static inline std::function<void(const std::string& nameLodat, int slodatkhoa)> loadOdatKhoa;
    // The open-locked-plot dialog's refusal (`btnNoMoodatClick` of the hub), given the dialog.
    static inline std::function<void(eng::GameObject& dialog)> btnNoMoodatClick;
    // Reloads the orders board before dialog 2 opens (`OrderController.load`).
    static inline std::function<void()> loadOrders;
};
