#pragma once
// Group opacity and input switches for a whole subtree; nested groups multiply their alpha and
// combine their switches. A group that does not block raycasts lets taps through to what lies
// beneath; one that is not interactable still blocks, but its controls do not react.
#include "engine/core/component.h"

namespace eng {

class CanvasGroup : public ComponentT<CanvasGroup> {
  public:
    static constexpr const char* kTypeName = "CanvasGroup";

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void fields(FieldVisitor& v) override {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
    }
};

}  // namespace eng
