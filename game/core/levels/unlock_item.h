#pragma once
// The level lock of a catalogue entry (a shop button, a factory's product button): the entry's
// price and button are given while the player's level reaches the entry's unlock level, and a
// lock overlay with the caption "Unlock Level N" is shown otherwise. A building's unlock level
// rises each time one is built, so once built its level is read from the save store. The lock
// is worked out anew each time the entry is shown.
//
// Entry layouts (which child is which):
//   product button (checkItemake): 0 icon, 1 lock overlay (its first child the caption);
//   other entries: 1 icon (for decorations the first child of 1), 2 lock overlay, 3 price tag,
//   and for pets 4 the "owned" marker.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"

class UnlockItem : public eng::ComponentT<UnlockItem> {
  public:
    static constexpr const char* kTypeName = "UnlockItem";
    static constexpr const char* kCaptionVi = "Mở khóa cấp ";
    static constexpr const char* kCaptionEn = "Unlock Level ";

    int levelUnlock = 0;
    std::string tagobj;
    int idnha = 0;
    bool checkBuildingObj = false;
    bool checkTrangtri = false;  // a decoration (its icon is named like any other)
    bool checkItemake = false;
    bool checkPest = false;

    eng::CompRef<eng::UIImage> icon;
    eng::Ref<eng::GameObject> objLock;
    eng::CompRef<eng::UILabel> txtLock;  // the caption on the lock overlay
    eng::Ref<eng::GameObject> coin;      // none on a product button
    eng::Ref<eng::GameObject> objOwned;  // a pet entry: shown for a pet bought but not out
    // Parts of the layout the game does not use (a gem price): hidden whenever shown.
    std::vector<eng::Ref<eng::GameObject>> spareParts;
    std::string txtlv = kCaptionEn;

    void fields(eng::FieldVisitor& v) override;
    void onEnable() override;

    // Works the lock out again (what showing the entry does).
    void refresh();
    // True while the player's level is below the entry's unlock level.
    bool locked() const { return locked_; }

  private:
    void applyLock(int level);
    void hideSpareParts();

    bool locked_ = true;
};
