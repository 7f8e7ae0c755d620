#include "game/layout/building_links.h"

#include <set>
#include <string>

#include "engine/services/log.h"
#include "game/production/chuong_controller.h"
#include "game/production/nhamay_controll.h"

namespace building_links {

namespace {

// Pens, factories and the well are built by their own areas; until their components are in the
// game each call here says once that it went nowhere.
void notBuiltYet(const std::string& call) {
    static std::set<std::string> told;
    if (told.insert(call).second) eng::Log::info("placement grid: " + call + " is not built yet");
}

}  // namespace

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
void setIdGieng(eng::GameObject&, int) {
    notBuiltYet("GiengController.idgieng");
}
void changePosition(eng::GameObject&, int, int) {
    notBuiltYet("GiengController.changePosition");
}
int ownUnlockLevel(const eng::GameObject& building) {
    if (auto* pen = building.getComponent<ChuongController>()) return pen->levelUnlock;
    if (const auto* f = building.getComponent<NhamayControll>()) return f->levelUnlock;
    notBuiltYet(building.tag + " levelUnlock");
    return 0;
}

}  // namespace building_links
