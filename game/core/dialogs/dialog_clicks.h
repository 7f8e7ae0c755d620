#pragma once
// Small pieces the dialog components share: wiring a button's clicks to a method, the camera
// lock, and running an animated close on the hub so it outlives the control that asked for it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "game/core/camera_lock.h"

// The handler does nothing once the component is gone.
template <class T>
void bindButtonClick(eng::UIButton* button, T* owner, void (T::*method)()) {
    if (!button) return;
    button->onClick.add([self = eng::Ref<T>(owner), method] {
        if (T* alive = self.get()) (alive->*method)();
    });
}

// Starts delayCloseDialog on the hub (on the caller while there is no hub).
void startClose(eng::Component& caller, eng::GameObject& dialog, bool checkShowpanel);
