#pragma once
// The seed bar panel: three horizontal lists of seed buttons, one per plot kind, picked by the
// kind of the plot tapped last (`Until.tagOdat`). Buttons below the tapped plot's land level
// show their lock overlay.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_scroll_view.h"

class DialogCaytrong : public eng::ComponentT<DialogCaytrong> {
  public:
    static constexpr const char* kTypeName = "DialogCaytrong";

    std::vector<eng::CompRef<eng::UIScrollView>> scrollRect;
    std::vector<eng::Ref<eng::GameObject>> tfContent;

    void fields(eng::FieldVisitor& v) override {
        v("scrollRect", scrollRect);
        v("tfContent", tfContent);
    }
    void onEnable() override;

    void btnHatgiongclick(int id);
    void closeDialog();
    void btnNext();
    void dragScrollHo(int direction);
    void unlockItem(int level);

    // Content child of the button that plants crop idbtn, for the kind tapped last.
    int getIdMapTfContent(int idbtn);
    static int getIdMapTfContent(const std::string& plotTag, int idbtn);
    int getIdScrollRect() const;
    eng::GameObject* getContent() const;
    eng::UIScrollView* getScroll() const;
};

// A button of the seed bar panel that is not a seed: the arrows, the close button and the
// backdrop. `action` is "next", "left", "right" or "close".
class DialogCaytrongButton : public eng::ComponentT<DialogCaytrongButton> {
  public:
    static constexpr const char* kTypeName = "DialogCaytrongButton";

    std::string action = "close";
    eng::CompRef<DialogCaytrong> dialog;

    void fields(eng::FieldVisitor& v) override {
        v("action", action);
        v("dialog", dialog);
    }
    void awake() override;
};
