/*
 * Fills the popup that shows a product's name, production time and materials, and removes it when
 * the pointer is held outside it. start copies the values into the labels once, so nameSp, timePt,
 * itemNedd and slKho must be set before it runs. update then only watches the pointer.
 */
#include "game/production/item_make_sp.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/catalogue/data_nong_san.h"
#include "game/core/hub/hub_feedback.h"
#include "game/production/hub_factories.h"

VELMORA_GAME_COMPONENT(ItemMakeSp)

void ItemMakeSp::fields(eng::FieldVisitor& v) {
    v("objItemNedd", objItemNedd);
    v("txtStock", txtStock);
    v("txtNeed", txtNeed);
    v("txtName", txtName);
    v("txtTimept", txtTimept);
    v("txtSlKho", txtSlKho);
    v("nameSp", nameSp);
    v("timePt", timePt);
}

// Leaves out leading units that are zero: 45 seconds give 45, and 120 give 2:00.
std::string ItemMakeSp::getFormatTime(int seconds) {
    const TimeParts t = Until::splitTime(seconds);
    std::string h = std::to_string(t.hours), m = std::to_string(t.minutes),
                s = std::to_string(t.seconds);
    if (t.hours > 0) return h + ":" + m + ":" + s;
    if (t.minutes == 0) return s;
    if (t.seconds == 0) return m + ":00";
    return m + ":" + s;
}

void ItemMakeSp::start() {
    if (eng::UILabel* name = txtName.get()) name->text = nameSp;
    if (eng::UILabel* time = txtTimept.get()) time->text = getFormatTime(timePt);
    const HubFactories* hub = ::farm(world()).factories;
    // Without a catalogue the rows still get their numbers and keep the pictures they have.
    const DataNongSan* catalogue = hub ? farm(world()).feedback->dataNongSan.get() : nullptr;
    for (std::size_t i = 0; i < objItemNedd.size(); ++i) {
        eng::GameObject* row = objItemNedd[i].get();
        if (!row) continue;
        // Each row is hidden first, so one with no material line, or a quantity of 0, stays
        // hidden.
        row->setActive(false);
        if (i >= itemNedd.size() || itemNedd[i].soluong <= 0) continue;
        row->setActive(true);
        // The label lists are filled separately from the rows and may be shorter, so the index is
        // checked against each.
        if (eng::UILabel* label = i < txtNeed.size() ? txtNeed[i].get() : nullptr)
            label->text = std::string("/").append(std::to_string(itemNedd[i].soluong));
        const NongSan* material = catalogue ? catalogue->find(itemNedd[i].idVatphams) : nullptr;
        if (auto* picture = row->getComponent<eng::UIImage>(); picture && material)
            picture->sprite = material->hinhanh;
        if (eng::UILabel* label = i < txtStock.size() ? txtStock[i].get() : nullptr)
            label->text = std::to_string(slKho);
        if (eng::UILabel* label = txtSlKho.get()) label->text = std::to_string(slKho);
    }
}

void ItemMakeSp::update() {
    // A released pointer changes nothing; the popup goes only while a press is held outside its
    // rectangle.
    if (!eng::Input::pointerHeld(world())) return;
    const auto* rect = gameObject().getComponent<eng::UIRect>();
    // Without a rectangle there is no outside to test, so the popup stays.
    if (rect && !rect->containsScreenPoint(eng::Input::pointerPosition(world())))
        world().destroy(&gameObject());
}
