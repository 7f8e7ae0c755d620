#pragma once
// Binds a button's clicks to a method of a component. The handler does nothing once the
// component is gone, so a button that outlives its screen's logic never calls into freed memory.
#include "engine/core/fields.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_button.h"

template <class T>
void bindClick(const eng::CompRef<eng::UIButton>& button, T* owner, void (T::*method)()) {
    eng::UIButton* target = button.get();
    if (!target) return;
    target->onClick.add([self = eng::Ref<T>(owner), method] {
        if (T* alive = self.get()) (alive->*method)();
    });
}
