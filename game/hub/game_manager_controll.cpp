#include "game/hub/game_manager_controll.h"

#include <string>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/account/get_api.h"
#include "game/account/ui_manger.h"
#include "game/core/component_types.h"
#include "game/core/levels/dev_level.h"
#include "game/core/until.h"
#include "game/persistence/player_prefs_controller.h"
#include "game/shell/sound_controller.h"

VELMORA_GAME_COMPONENT(GameManagerControll)

GameManagerControll* GameManagerControll::instance = nullptr;

HubPart* runningHub() {
    return GameManagerControll::instance;
}

namespace {

PlayerPrefsController* prefs() {
    return PlayerPrefsController::instance;
}

}  // namespace

void GameManagerControll::fields(eng::FieldVisitor& v) {
    v("panelBongdem", panelBongdem);
    hudFields(v);
    levelFields(v);
    dialogFields(v);
    feedbackFields(v);
    timerPanelFields(v);
    guideFields(v);
    seedBarFields(v);
    farmToolsFields(v);
    clearingToolsFields(v);
    landFields(v);
    gridFields(v);
    shopFields(v);
    penFields(v);
    wellFields(v);
    factoriesFields(v);
    ordersFields(v);
    warehouseFields(v);
    mapFields(v);
}

void GameManagerControll::awake() {
    instance = this;
    PlayerPrefsController::onCoinsChanged = [] {
        if (instance) instance->loadUIMain();
    };
}

void GameManagerControll::onDestroy() {
    if (instance != this) return;
    instance = nullptr;
    PlayerPrefsController::onCoinsChanged = nullptr;
}

void GameManagerControll::start() {
    // The farm is seen from kCamViewZ, so an object lifted for moving (z -25) is in front of the
    // camera and still catches the pointer.
    eng::Camera::main().position.z = kCamViewZ;
    listODatControlls = odatControllDefaultOpen;
    if (listODatControlls.size() > kVipPlots && UIManger::Instance)
        UIManger::Instance->EditTextVip("VIP 1");
    startSequence(delayBongdem());
    buildTargetExp();
    runFirstStart();
    if (PlayerPrefsController* p = prefs()) levels::applyDevLevel(*p);
    applyStoredVolumes();
    loadUIMain();
    restoreWorld();
}

// The device's part and the farm record's part are apart: a known account on a new device
// still needs a level and volumes, and a device without a login keeps its own across launches.
void GameManagerControll::runFirstStart() {
    PlayerPrefsController* p = prefs();
    if (!p) return;
    p->fillDeviceDefaults();
    if (!p->getFirstApp()) return;
    p->setFirstApp();
    p->SaveLoDatFirst(kFirstPlots, 0);
}

void GameManagerControll::applyStoredVolumes() {
    PlayerPrefsController* p = prefs();
    SoundController* sound = SoundController::instance;
    if (!p || !sound) return;
    sound->_changeMusicVolume(p->getVolume("music"));
    sound->_changeSoundVolume(p->getVolume("sound"));
    sound->_playMusicBgr(0, p->getVolume("music"));
}

void GameManagerControll::restoreWorld() {
    const int opened = GetAPI::instance ? GetAPI::instance->data.slodatkhoa : 0;
    loadOdatKhoa(kStartLand, opened);
    loadObjLuoi();
    loadPets();
}

void GameManagerControll::update() {
    if (!eng::Input::backHeld()) return;
    Until::showPanel = true;
    if (eng::GameObject* d = dialogAt(kBackDialog)) d->setActive(true);
}

eng::Sequence GameManagerControll::delayBongdem() {
    eng::Ref<eng::GameObject> panel = panelBongdem;
    if (panel) panel->setActive(true);
    co_await eng::wait(kBongdemSeconds);
    if (panel) world().destroy(panel.get());
}
