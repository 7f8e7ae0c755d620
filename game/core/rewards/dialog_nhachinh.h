#pragma once
// The main house: a tap (the shared tap test) opens the achievements panel. The list is emptied
// when the house is created and nothing fills it in play, so the panel opens empty; for entries
// that do exist, a click claims a completed one (the panel only announces its experience, no
// balance changes) and otherwise asks the player to complete it first.
#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/ui/ui_scroll_view.h"
#include "game/catalogue/data_thanhtich.h"
#include "game/core/dialogs/world_tap.h"

class DialogNhachinh : public eng::ComponentT<DialogNhachinh> {
  public:
    static constexpr const char* kTypeName = "DialogNhachinh";
    static constexpr float kHideSeconds = 0.22f;

    eng::AssetRef<DataThanhtich> dataThanhtich;
    eng::Ref<eng::GameObject> itemtt;            // entry template
    eng::Ref<eng::GameObject> btnShowThanhtich;  // the marker over the house
    eng::Ref<eng::GameObject> dialogThanhtich;   // the panel
    eng::Ref<eng::GameObject> contentThanhtich;  // the list, one child per entry
    eng::CompRef<eng::UIScrollView> scrollRect;
    float mouseTime = 0;
    eng::Vec3 vitricu;

    void fields(eng::FieldVisitor& v) override;
    void start() override;
    void onPointerDown(const eng::PointerEvent&) override;
    void onPointerUp(const eng::PointerEvent&) override;

    // Empties the list.
    void loadItemthanhtich();
    void btnShowThanhtichClick();
    // Scrolls the list to its first completed entry; nothing for an empty list.
    void CenterToItemComplete();
    void btnThanhTichClick(int pos, int idthanhtich);

  private:
    eng::Sequence delayDestroyThanhtich(eng::Ref<eng::GameObject> entry, int idthanhtich);

    WorldTap tap_;
};
