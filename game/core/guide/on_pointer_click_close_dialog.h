#pragma once
// The guide dialog's clickable area. Each time the dialog shows, one of its two guide pictures
// is picked at random and the bubble says the line of the stored chat step. A click closes the
// dialog: animated when `checkDialog` (the world is released to `checkCanvas`), otherwise hidden
// at once with the world still blocked. From chat step 3 on, the first click is the only one.
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_label.h"

class OnPointerClickCloseDialog : public eng::ComponentT<OnPointerClickCloseDialog> {
  public:
    static constexpr const char* kTypeName = "OnPointerClickCloseDialog";
    static constexpr int kIgnoreFromChat = 3;

    static constexpr std::size_t kPictures = 2;

    eng::Ref<eng::GameObject> dialog;  // the guide dialog
    bool checkDialog = false;
    bool checkCanvas = false;
    eng::Ref<eng::GameObject> txtChat;                // the speech bubble
    std::vector<eng::Ref<eng::GameObject>> imgGuide;  // the guide pictures, one shown at a time
    eng::CompRef<eng::UILabel> lblChat;               // the bubble's line
    bool delayClick = false;

    void fields(eng::FieldVisitor& v) override;
    // Clicks of the button on this object close the dialog.
    void awake() override;
    void onEnable() override;

    void OnPointerClick();
};
