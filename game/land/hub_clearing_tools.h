#pragma once
// The hub's share of the clearing tools: the bubble above a piece of debris showing the tool it
// needs, the tool dragged out of it, and the buy-tool dialog. The debris itself (which tool it
// needs, its clearing) belongs to the map; the dragged tool follows the finger like a seed.
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/hub/hub_share.h"

class HubClearingTools : public HubShare {
  public:
    static constexpr float kBubbleLifetime = 5.0f;
    static constexpr float kTreeBubbleRise = 0.5f;
    static constexpr int kBuyToolDialog = 15;
    static constexpr int kShovel = 0;  // also clears mushrooms and holes

    eng::Ref<eng::GameObject> cvPhamap;     // the bubble, holding the tool's drag handle
    eng::Ref<eng::GameObject> objVatpham;   // the dragged tool
    std::vector<eng::SpriteRef> spVatpham;  // tool pictures by tool id
    eng::Ref<eng::GameObject> vatpham;      // the dragged tool now on screen

    // The tool's picture; empty for an id without one.
    eng::SpriteRef toolPicture(int idvatpham) const;
    void _sinhCVPhamap(eng::GameObject& debris, int idvatpham);
    eng::GameObject* _sinhVatpham(int idvatpham, eng::Vec3 position);
    void showDialogBuyVatpham(int idvp);
    void btnYesDialogVatpham(eng::GameObject& dialog);
    void btnCloseDialogVatpham(eng::GameObject& dialog);

    // The share's fields, listed by the hub's fields().
    void clearingToolsFields(eng::FieldVisitor& v);
};
