/*
 * Runs a dialog of tab images over one tile list, plus the single popup opened from a tile. A tab
 * click closes the popup, swaps the tab sprites and rebuilds the list through loadTab, which
 * clears the tiles, resizes the content and shows the empty text when the count is zero. idTabOdl
 * keeps the selected tab for the next switch and for a reload. Closing, disabling, switching tabs
 * and dragging the list all go through destroyInfo, so the popup goes with them.
 */
#include "game/production/kho_controller.h"

#include "engine/core/published.h"
#include "engine/core/world.h"
#include "engine/ui/ui_label.h"
#include "game/base/component_types.h"
#include "game/base/until.h"
#include "game/core/dialogs/dialog_clicks.h"
#include "game/core/feedback/anchor_point.h"
#include "game/production/item_kho.h"
#include "game/production/popup_scale.h"
#include "game/production/sell_item_kho.h"

VELMORA_GAME_COMPONENT(KhoController)

KhoController* KhoController::instance(eng::World& world) {
    return eng::published<KhoController>(world);
}

namespace {

constexpr int kTabs = 3;
constexpr int kVisibleTiles = 15;
constexpr int kTilesPerRow = 5;
constexpr int kMaxExtraRows = 9;

struct EmptyText {
    const char* vi;
    const char* en;
};
constexpr EmptyText kEmpty[kTabs] = {
    {"Không có sản phẩm", "No product"},
    {"Không có sản phẩm", "No material"},
    {"Không có sản phẩm", "No product"},
};

}  // namespace

void KhoController::fields(eng::FieldVisitor& v) {
    v("dataNongSan", dataNongSan);
    v("spTab", spTab);
    v("spTabOn", spTabOn);
    v("spTabOff", spTabOff);
    v("txtNoVp", txtNoVp);
    v("item", item);
    v("contentKho", contentKho);
    v("infoItem", infoItem);
    v("info", info);
    v("idTabOdl", idTabOdl);
    v("coutItem", coutItem);
    v("tabScroll", tabScroll);
    v("tfBginfo", tfBginfo);
    v("countOld", countOld);
    v("btnClose", btnClose);
}

// Each handler captures its tab's index by value, so the order of spTab decides which tab a button
// opens. A missing image or button is skipped without shifting the others.
void KhoController::awake() {
    for (int i = 0; i < static_cast<int>(spTab.size()); ++i) {
        eng::UIImage* tab = spTab[static_cast<std::size_t>(i)].get();
        auto* button = tab ? tab->gameObject().getComponent<eng::UIButton>() : nullptr;
        if (!button) continue;
        button->onClick.add(this, [this, i] { btnTabClick(i); });
    }
    if (btnClose) btnClose->onClick.add(this, &KhoController::btnCloseClick);
    if (eng::UIScrollView* scroll = tabScroll.get())
        scroll->onValueChanged.add(this, [this](eng::Vec2) {
            // The scroll callback also runs for value changes that are not a drag; those leave the
            // popup open.
            if (tabScroll && tabScroll->dragging()) dragScrollRect();
        });
}

void KhoController::start() {
    eng::publish(world(), this);
}

void KhoController::onDestroy() {
    eng::unpublish(world(), this);
}

void KhoController::onEnable() {
    loadTab(0);
    invoke(kReselectSeconds, [this] { btnTabClick(0); });
}

void KhoController::onDisable() {
    // A popup never outlives the dialog it was opened from.
    destroyInfo();
}

void KhoController::btnTabClick(int id) {
    if (txtNoVp) txtNoVp->setActive(false);
    destroyInfo();
    auto tabImage = [this](int i) -> eng::UIImage* {
        return i >= 0 && i < static_cast<int>(spTab.size())
                   ? spTab[static_cast<std::size_t>(i)].get()
                   : nullptr;
    };
    // The old tab is switched off before the new one is switched on. When the selected tab is
    // clicked again both are the same image, and this order leaves it on.
    if (eng::UIImage* old = tabImage(idTabOdl)) {
        old->sprite = spTabOff;
        old->setNativeSize();
    }
    idTabOdl = id;
    if (eng::UIImage* now = tabImage(id)) {
        now->sprite = spTabOn;
        now->setNativeSize();
    }
    loadTab(id);
}

void KhoController::btnCloseClick() {
    destroyInfo();
    startClose(*this, gameObject(), false);
}

void KhoController::btnItemKhoClick(eng::GameObject* tile) {
    const ItemKho* itemKho = tile ? tile->getComponent<ItemKho>() : nullptr;
    if (!itemKho) return;
    // A tap on a valid tile closes the previous popup even when no new one can be opened for it.
    destroyInfo();
    const NongSan* entry = dataNongSan ? dataNongSan->find(itemKho->idItemkho) : nullptr;
    if (!infoItem || !entry) return;
    eng::Vec3 at = anchorWorldPoint(*tile);
    at.z = 0;
    // A tile flagged checkLeft gets its popup 2.4 units further left.
    if (itemKho->checkLeft) at.x -= kPopupLeft;
    eng::GameObject* popup = world().spawn(*infoItem, at);
    info = popup;
    if (auto* sell = popup->getComponent<SellItemKho>())
        sell->fillItem(itemKho->idItemkho, *entry, entry->giaban,
                       Until::checkLanguage() ? "Bán" : "Sell");
    scalePopupByCamera(*popup);
}

void KhoController::reloadƯhenCellItem() {
    loadTab(idTabOdl);
}

void KhoController::dragScrollRect() {
    destroyInfo();
}

// Rounds a partly filled row up: 16 tiles give (16 - 15 + 4) / 5 = 1 extra row, and 60 give 49 / 5
// = 9. With 61 the result is 10, over the limit, so 0 is returned.
int KhoController::extraRows(int n) {
    if (n <= kVisibleTiles) return 0;
    const int rows = (n - kVisibleTiles + kTilesPerRow - 1) / kTilesPerRow;
    return rows <= kMaxExtraRows ? rows : 0;
}

void KhoController::loadTab(int id) {
    if (eng::UIRect* content = contentKho.get()) {
        for (std::size_t i = 0; i < content->gameObject().childCount(); ++i)
            world().destroy(content->gameObject().child(i));
    }
    coutItem = 0;
    countOld = 3;
    // No tiles: the game keeps no stock of goods, so every tab is empty.
    sizeList();
    if (coutItem == 0) showEmptyMessage(id);
}

void KhoController::sizeList() {
    eng::UIRect* content = contentKho.get();
    if (!content) return;
    // Puts the list back at its start position on each load, so a scroll offset does not carry
    // over between tabs. The height follows coutItem, which must be set before: 16 tiles would
    // give 335 + 107 = 442.
    content->transform().localPosition = {0, 0, 0};
    content->anchoredPosition = {0, 0};
    content->pivot = {0.5f, 1.0f};
    content->setSize(
        {kListWidth, kListHeight + kRowHeight * static_cast<float>(extraRows(coutItem))});
}

void KhoController::showEmptyMessage(int tab) {
    if (!txtNoVp || tab < 0 || tab >= kTabs) return;
    txtNoVp->setActive(true);
    if (auto* label = txtNoVp->getComponentInChildren<eng::UILabel>())
        label->text = Until::checkLanguage() ? kEmpty[tab].vi : kEmpty[tab].en;
}

void KhoController::destroyInfo() {
    if (eng::GameObject* popup = info.get()) world().destroy(popup);
    // Clearing the reference makes a second call harmless, which matters because several paths can
    // close the same popup.
    info = nullptr;
}
