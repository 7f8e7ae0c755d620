#pragma once
// The warehouse dialog: three tabs (all, materials, products) over one list of item tiles in
// rows of five, and the sell popup of a tile. The game keeps no stock of goods, so every tab
// lists nothing and shows its empty-list message; the list sizing and the popup serve a stock
// once one exists.
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scroll_view.h"
#include "game/catalogue/data_nong_san.h"

class KhoController : public eng::ComponentT<KhoController> {
  public:
    static constexpr const char* kTypeName = "KhoController";
    static constexpr float kReselectSeconds = 0.3f;
    static constexpr float kPopupLeft = 2.4f;
    static constexpr float kListWidth = 455;
    static constexpr float kListHeight = 335;
    static constexpr float kRowHeight = 107;
    // The one of its world; null when there is none.
    static KhoController* instance(eng::World& world);

    eng::AssetRef<DataNongSan> dataNongSan;
    // Tab images 0 "all", 1 "materials", 2 "products"; each one's button selects it.
    std::vector<eng::CompRef<eng::UIImage>> spTab;
    eng::SpriteRef spTabOn;
    eng::SpriteRef spTabOff;
    eng::Ref<eng::GameObject> txtNoVp;
    eng::Ref<eng::GameObject> item;
    eng::CompRef<eng::UIRect> contentKho;
    eng::Ref<eng::GameObject> infoItem;
    eng::Ref<eng::GameObject> info;
    int idTabOdl = 0;
    int coutItem = 0;
    eng::CompRef<eng::UIScrollView> tabScroll;
    eng::Ref<eng::GameObject> tfBginfo;
    int countOld = 3;
    eng::CompRef<eng::UIButton> btnClose;

    void fields(eng::FieldVisitor& v) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void btnTabClick(int id);
    void btnCloseClick();
    void btnItemKhoClick(eng::GameObject* tile);
    void reloadƯhenCellItem();
    void dragScrollRect();

    // Extra rows below the three visible ones for n tiles in rows of five (none past 60).
    static int extraRows(int n);
    // Sizes the list's content area for coutItem tiles.
    void sizeList();

  private:
    void loadTab(int id);
    void showEmptyMessage(int tab);
    void destroyInfo();
};
