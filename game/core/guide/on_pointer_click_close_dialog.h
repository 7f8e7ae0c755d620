#pragma once
// The guide dialog's clickable area. Each time the dialog shows, one of its two guide pictures
// is picked at random and the bubble says the line of the stored chat step. A click closes the
// dialog: animated when `checkDialog` (the world is released to `checkCanvas`), otherwise hidden
// at once with the world still blocked. From chat step 3 on, the first click is the only one.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class OnPointerClickCloseDialog : public eng::ComponentT<OnPointerClickCloseDialog> {
  public:
    static constexpr const char* kTypeName = "OnPointerClickCloseDialog";
    static constexpr int kIgnoreFromChat = 3;

    // The guide dialog; its children 0 and 1 are the two guide pictures.
    eng::Ref<eng::GameObject> dialog;
    bool checkDialog = false;
    bool checkCanvas = false;
    // The speech bubble; its first child holds the line's label.
    eng::Ref<eng::GameObject> txtChat;
    bool delayClick = false;

    void fields(eng::FieldVisitor& v) override;
    // Clicks of the button on this object close the dialog.
    void awake() override;
    void onEnable() override;

    void OnPointerClick();
};
