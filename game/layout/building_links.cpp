/*
 * Passes the grid's requests on to the controller component found on the building itself. When the
 * expected controller is absent, the setters do nothing and the getters answer 0, so callers need
 * no check of their own.
 */
#include "game/layout/building_links.h"

#include "game/layout/move_obj.h"
#include "game/production/chuong_controller.h"
#include "game/production/gieng_controller.h"
#include "game/production/nhamay_controll.h"

namespace building_links {

void setActiveConvat(eng::GameObject& pen, bool check) {
    if (auto* c = pen.getComponent<ChuongController>()) c->setActiveConvat(check);
}
void setIdChuong(eng::GameObject& pen, int idLuoi) {
    if (auto* c = pen.getComponent<ChuongController>()) c->idChuong = idLuoi;
}
void changeAnimail(eng::GameObject& pen, int fromLuoi, int toLuoi) {
    if (auto* c = pen.getComponent<ChuongController>()) c->changeAnimail(fromLuoi, toLuoi);
}
int factoryIdLuoi(const eng::GameObject& factory) {
    const auto* f = factory.getComponent<NhamayControll>();
    return f ? f->idLuoi : 0;
}
void setFactoryIdLuoi(eng::GameObject& factory, int idLuoi) {
    if (auto* f = factory.getComponent<NhamayControll>()) f->idLuoi = idLuoi;
}
void setIdGieng(eng::GameObject& well, int idLuoi) {
    auto* g = well.getComponent<GiengController>();
    if (!g) return;
    // Still the new one from the shop while its placement is confirmed.
    const auto* move = well.getComponent<MoveObj>();
    // A well that carries no MoveObj passes false here, the same as one whose placement is already
    // confirmed.
    g->placeOn(idLuoi, move && move->checkInstanceObj());
}
void changePosition(eng::GameObject& well, int fromLuoi, int toLuoi) {
    if (auto* g = well.getComponent<GiengController>()) g->changePosition(fromLuoi, toLuoi);
}
// The first controller found decides, in the order pen, factory, well. An object with none of
// them, such as a decoration, gets 0.
int ownUnlockLevel(const eng::GameObject& building) {
    if (auto* pen = building.getComponent<ChuongController>()) return pen->levelUnlock;
    if (const auto* f = building.getComponent<NhamayControll>()) return f->levelUnlock;
    if (const auto* g = building.getComponent<GiengController>()) return g->levelUnlock;
    return 0;
}

}  // namespace building_links
