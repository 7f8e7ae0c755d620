/*
 * Shows the products waiting at one factory or well as a row of pictures and sizes the background
 * to the row. A well shows the single product idSpgieng, while a factory takes its ids from the
 * stored harvest list for tagNhamay and idNhamay. start hides the items first, showItem turns on
 * one slot and gives it its picture, and layOut spaces the slots in use. The list is read only in
 * start.
 */
#include "game/production/sp_chothuhoach.h"

#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/catalogue/data_nong_san.h"
#include "game/core/hub/hub_feedback.h"
#include "game/land/land_common.h"
#include "game/production/hub_factories.h"

VELMORA_GAME_COMPONENT(SPChothuhoach)

void SPChothuhoach::fields(eng::FieldVisitor& v) {
    v("rtGridlayout", rtGridlayout);
    v("itemChothuhoach", itemChothuhoach);
    v("idNhamay", idNhamay);
    v("tagNhamay", tagNhamay);
    v("checkGieng", checkGieng);
    v("idSpgieng", idSpgieng);
}

void SPChothuhoach::start() {
    for (auto& item : itemChothuhoach)
        if (item) item->setActive(false);
    if (checkGieng) {
        showItem(0, idSpgieng);
        layOut(1);
        return;
    }
    const std::vector<int> ready = land::prefs(world()).getListThuhoach(tagNhamay, idNhamay);
    std::size_t shown = 0;
    for (; shown < ready.size() && shown < itemChothuhoach.size(); ++shown)
        showItem(shown, ready[shown]);
    layOut(ready.size());
}

void SPChothuhoach::showItem(std::size_t i, int idsp) {
    eng::GameObject* item = i < itemChothuhoach.size() ? itemChothuhoach[i].get() : nullptr;
    if (!item) return;
    item->setActive(true);
    const HubFactories* hub = ::farm(world()).factories;
    const DataNongSan* catalogue = hub ? farm(world()).feedback->dataNongSan.get() : nullptr;
    const NongSan* product = catalogue ? catalogue->find(idsp) : nullptr;
    eng::GameObject* picture = item->child(0);
    if (auto* sprite = picture ? picture->getComponent<eng::SpriteRenderer>() : nullptr;
        sprite && product)
        sprite->setSprite(product->iconMake);
}

void SPChothuhoach::layOut(std::size_t count) {
    // A ready list longer than the slots is cut to its first entries. With no entries the
    // background is still one item wide, 0.8 + 0.3 = 1.1.
    const std::size_t n = std::min(count, itemChothuhoach.size());
    if (eng::SpriteRenderer* background = rtGridlayout.get())
        background->setSize({kItemSpacing * static_cast<float>(std::max<std::size_t>(n, 1)) + 0.3f,
                             kItemSpacing + 0.3f});
    // Centres the row on x = 0: three items sit at -0.8, 0 and 0.8, a single one at 0. y and z
    // keep their values.
    const float first = -kItemSpacing * static_cast<float>(n > 0 ? n - 1 : 0) * 0.5f;
    for (std::size_t i = 0; i < n; ++i)
        if (eng::GameObject* item = itemChothuhoach[i].get()) {
            eng::Vec3 p = item->transform().localPosition;
            p.x = first + kItemSpacing * static_cast<float>(i);
            item->transform().localPosition = p;
        }
}
