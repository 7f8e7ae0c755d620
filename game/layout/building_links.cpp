#include "game/layout/building_links.h"

#include <set>
#include <string>

#include "engine/services/log.h"

namespace building_links {

namespace {

// Pens, factories and the well are built by their own areas; until their components are in the
// game each call here says once that it went nowhere.
void notBuiltYet(const std::string& call) {
    static std::set<std::string> told;
    if (told.insert(call).second) eng::Log::info("placement grid: " + call + " is not built yet");
}

}  // namespace

void setActiveConvat(eng::GameObject&, bool) {
    notBuiltYet("ChuongController.setActiveConvat");
}
void setIdChuong(eng::GameObject&, int) {
    notBuiltYet("ChuongController.idChuong");
}
void changeAnimail(eng::GameObject&, int, int) {
    notBuiltYet("ChuongController.changeAnimail");
}
int factoryIdLuoi(const eng::GameObject&) {
    notBuiltYet("NhamayControll.idLuoi");
    return 0;
}
void setFactoryIdLuoi(eng::GameObject&, int) {
    notBuiltYet("NhamayControll.idLuoi");
}
void setIdGieng(eng::GameObject&, int) {
    notBuiltYet("GiengController.idgieng");
}
void changePosition(eng::GameObject&, int, int) {
    notBuiltYet("GiengController.changePosition");
}
int ownUnlockLevel(const eng::GameObject& building) {
    notBuiltYet(building.tag + " levelUnlock");
    return 0;
}

}  // namespace building_links
