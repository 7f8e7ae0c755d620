/*
 * Starts the farm scene and keeps its HUD in step with the stored level and coins. awake()
 * publishes the hub and hooks coin changes to loadUIMain(); start() then sets the camera, seeds
 * first-run data, applies volumes, fills the HUD and restores the world, in that order. Stored
 * values pass through PlayerPrefsController, and most steps tolerate its absence. update() handles
 * the Back key.
 */
#include "game/core/game_manager_controll.h"

#include <string>

#include "engine/anim/tweens.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/account/get_api.h"
#include "game/account/referral_dialog.h"
#include "game/account/ui_manger.h"
#include "game/core/component_types.h"
#include "game/core/hub/hub_hooks.h"
#include "game/core/levels/dev_level.h"
#include "game/core/until.h"
#include "game/persistence/player_prefs_controller.h"
#include "game/shell/sound_controller.h"

VELMORA_GAME_COMPONENT(GameManagerControll)

GameManagerControll* GameManagerControll::instance = nullptr;

namespace {

// The land and layout areas add these to the hub; until they do, start-up goes through the
// hooks they may set.
template <class Hub>
void loadOdatKhoa(Hub& hub, const std::string& name, int slodatkhoa) {
    // The check depends on the template parameter, so a hub without this member still compiles and
    // takes the hook branch. An unset hook does nothing.
    if constexpr (requires { hub.loadOdatKhoa(name, slodatkhoa); })
        hub.loadOdatKhoa(name, slodatkhoa);
    else if (HubHooks::loadOdatKhoa)
        HubHooks::loadOdatKhoa(name, slodatkhoa);
}

PlayerPrefsController* prefs() {
    return PlayerPrefsController::instance;
}

}  // namespace

void GameManagerControll::fields(eng::FieldVisitor& v) {
    v("arTxtUi", arTxtUi);
    v("btnShop", btnShop);
    v("btnRewards", btnRewards);
    v("panelBongdem", panelBongdem);
    dialogFields(v);
    feedbackFields(v);
    timerPanelFields(v);
    seedBarFields(v);
    farmToolsFields(v);
    landFields(v);
    levelFields(v);
    warehouseFields(v);
    gridFields(v);
    penFields(v);
    factoriesFields(v);
}

void GameManagerControll::awake() {
    instance = this;
    // The callback captures nothing and looks up instance when it runs, so it reaches whichever
    // hub is current and does nothing when there is none.
    PlayerPrefsController::onCoinsChanged = [] {
        if (instance) instance->loadUIMain();
    };
}

void GameManagerControll::onDestroy() {
    // A hub that has already been replaced must not clear the pointer and callback now serving its
    // successor.
    if (instance != this) return;
    instance = nullptr;
    PlayerPrefsController::onCoinsChanged = nullptr;
}

void GameManagerControll::ShowDialogMaGioiThieu(const std::string& text) {
    // The leading :: selects the free function; the plain name would find this member instead.
    if (eng::GameObject* d = dialogAt(kDialogMaGioiThieu)) ::ShowDialogMaGioiThieu(*d, text);
}

void GameManagerControll::start() {
    // The farm is seen from kCamViewZ, so an object lifted for moving (z -25) is in front of the
    // camera and still catches the pointer.
    eng::Camera::main().position.z = kCamViewZ;
    listODatControlls = odatControllDefaultOpen;
    // The test is strict: 17 default-open plots earn nothing, 18 do.
    if (listODatControlls.size() > kVipPlots && UIManger::Instance)
        UIManger::Instance->EditTextVip("VIP 1");
    startSequence(delayBongdem());
    buildTargetExp();
    // Must come before the volumes and the HUD are loaded, because on a first run it writes the
    // volumes and level they read.
    runFirstStart();
    if (PlayerPrefsController* p = prefs()) levels::applyDevLevel(*p);
    applyStoredVolumes();
    loadUIMain();
    restoreWorld();
}

void GameManagerControll::runFirstStart() {
    PlayerPrefsController* p = prefs();
    if (!p || !p->getFirstApp()) return;
    p->setFirstApp();
    p->levelUp();
    p->setVolume("music", 1);
    p->setVolume("sound", 1);
    p->SaveLoDatFirst(6, 0);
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
    // Without the account API the count of opened plots is 0.
    const int opened = GetAPI::instance ? GetAPI::instance->data.slodatkhoa : 0;
    loadOdatKhoa(*this, kStartLand, opened);
    loadObjLuoi();
    loadPets();
}

void GameManagerControll::update() {
    // Runs on each frame the key is held; repeating it just sets the same flag and dialog state
    // again.
    if (!eng::Input::backHeld()) return;
    Until::showPanel = true;
    if (eng::GameObject* d = dialogAt(kBackDialog)) d->setActive(true);
}

void GameManagerControll::loadUIMain() {
    PlayerPrefsController* p = prefs();
    const int level = p ? p->getLevel() : 0;
    const int coins = p ? p->getCoin() : 0;
    // A HUD list that is short or has an empty entry skips that label, and the other is still
    // filled.
    if (arTxtUi.size() > 0 && arTxtUi[0]) arTxtUi[0]->text = std::to_string(level);
    if (arTxtUi.size() > 1 && arTxtUi[1]) arTxtUi[1]->text = std::to_string(coins);
    loadFillExp();
}

void GameManagerControll::hidenUIMain(bool check) {
    for (eng::GameObject* button : {btnShop.get(), btnRewards.get()})
        if (auto* anim = button ? button->getComponent<eng::Animator>() : nullptr)
            anim->setBool("hiden", check);
}

void GameManagerControll::_camView(eng::Vec3 position) {
    // The given z is ignored: (3, 2, 5) moves the camera to (3, 3.2, -40).
    eng::tweenCamera(world(), {position.x, position.y + kCamViewAbove, kCamViewZ}, kCamViewSeconds);
}

eng::Sequence GameManagerControll::delayBongdem() {
    eng::Ref<eng::GameObject> panel = panelBongdem;
    if (panel) panel->setActive(true);
    co_await eng::wait(kBongdemSeconds);
    // The panel may be gone after the wait, so the reference is tested again before destroying it.
    if (panel) world().destroy(panel.get());
}
