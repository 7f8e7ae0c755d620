/*
 * Runs the life of the farm scene's hub. Waking binds the shares to this object, publishes the hub
 * and fills the farm state's pointers, through which other code reaches the shares. The start-up
 * then prepares levels, first-run data, volumes and the interface before it restores plots, grid,
 * pets and well. Each frame the Back key is polled, and destruction empties the farm's pointers
 * again if they still belong to this hub.
 */
#include "game/hub/game_manager_controll.h"

#include <initializer_list>
#include <string>

#include "engine/core/published.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/account/get_api.h"
#include "game/account/ui_manger.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/base/until.h"
#include "game/core/levels/dev_level.h"
#include "game/core/sound_controller.h"
#include "game/persistence/player_prefs_controller.h"

VELMORA_GAME_COMPONENT(GameManagerControll)

GameManagerControll* GameManagerControll::instance(eng::World& world) {
    return eng::published<GameManagerControll>(world);
}

void GameManagerControll::fields(eng::FieldVisitor& v) {
    v("panelBongdem", panelBongdem);
    hud.hudFields(v);
    levels.levelFields(v);
    dialogs.dialogFields(v);
    feedback.feedbackFields(v);
    timerPanel.timerPanelFields(v);
    guide.guideFields(v);
    seedBar.seedBarFields(v);
    farmTools.farmToolsFields(v);
    clearingTools.clearingToolsFields(v);
    land.landFields(v);
    grid.gridFields(v);
    shop.shopFields(v);
    pens.penFields(v);
    well.wellFields(v);
    factories.factoriesFields(v);
    orders.ordersFields(v);
    warehouse.warehouseFields(v);
    map.mapFields(v);
    account.accountFields(v);
}

// Gives each share its way back to this hub through host_. The ordinary constructor runs it, but
// the defaulted copy constructor does not, so awake() has to run it again before the shares are
// used.
void GameManagerControll::bindShares() {
    for (HubShare* share : std::initializer_list<HubShare*>{
             &hud, &levels, &dialogs, &feedback, &timerPanel, &guide, &account, &seedBar,
             &farmTools, &clearingTools, &land, &grid, &shop, &pens, &well, &factories, &orders,
             &warehouse, &map})
        share->host_ = this;
}

// The pointers lead to members of this object, so they are valid only while the hub lives;
// onDestroy() takes them back.
void GameManagerControll::publish() {
    Farm& f = farm(world());
    f.hub = this;
    f.hud = &hud;
    f.levels = &levels;
    f.dialogs = &dialogs;
    f.feedback = &feedback;
    f.timerPanel = &timerPanel;
    f.guide = &guide;
    f.account = &account;
    f.seedBar = &seedBar;
    f.farmTools = &farmTools;
    f.clearingTools = &clearingTools;
    f.land = &land;
    f.grid = &grid;
    f.shop = &shop;
    f.pens = &pens;
    f.well = &well;
    f.factories = &factories;
    f.orders = &orders;
    f.warehouse = &warehouse;
    f.map = &map;
    // The call pointers lead to the same shares as above: land answers for both open and locked
    // plots, and map answers for debris.
    f.plotCalls = &land;
    f.lockedPlotCalls = &land;
    f.penCalls = &pens;
    f.wellCalls = &well;
    f.factoryCalls = &factories;
    f.orderCalls = &orders;
    f.shopCalls = &shop;
    f.warehouseCalls = &warehouse;
    f.debrisCalls = &map;
}

void GameManagerControll::awake() {
    bindShares();
    eng::publish(world(), this);
    publish();
    // Whoever changes the balance only has to invoke this event, as applyDevCoins() does, and the
    // main interface is loaded anew.
    PlayerPrefsController::onCoinsChanged(world()).add(this, [this] { hud.loadUIMain(); });
}

void GameManagerControll::onDestroy() {
    eng::unpublish(world(), this);
    Farm& f = farm(world());
    // Assigning an empty FarmHub resets just that base part of the farm state. The test keeps a
    // hub that is destroyed late from wiping the pointers another hub has published since.
    if (f.hub == this) static_cast<FarmHub&>(f) = FarmHub{};
}

namespace {

PlayerPrefsController* prefs(eng::World& world) {
    return PlayerPrefsController::instance(world);
}

}  // namespace

void GameManagerControll::start() {
    // The farm is seen from kCamViewZ, so an object lifted for moving (z -25) is in front of the
    // camera and still catches the pointer.
    eng::Camera::of(world()).position.z = HubHud::kCamViewZ;
    land.listODatControlls = land.odatControllDefaultOpen;
    // The comparison is strict: 17 default-open plots leave the text alone, 18 set it.
    if (land.listODatControlls.size() > kVipPlots && UIManger::Instance(world()))
        UIManger::Instance(world())->EditTextVip("VIP 1");
    // The overlay waits in its own sequence, so the steps below do not wait for it.
    startSequence(delayBongdem());
    levels.buildTargetExp();
    // Has to come before applyStoredVolumes(), which reads the volumes that the device defaults
    // filled in here may supply.
    runFirstStart();
    if (PlayerPrefsController* p = prefs(world())) levels::applyDevLevel(*p);
    applyStoredVolumes();
    hud.loadUIMain();
    restoreWorld();
    dialogs.loadPhanthuongngay();
}

// The device's part and the farm record's part are apart: a known account on a new device
// still needs a level and volumes, and a device without a login keeps its own across launches.
void GameManagerControll::runFirstStart() {
    PlayerPrefsController* p = prefs(world());
    if (!p) return;
    p->fillDeviceDefaults();
    // The device defaults above are filled at every start; what follows runs only while
    // getFirstApp() holds.
    if (!p->getFirstApp()) return;
    p->setFirstApp();
    p->SaveLoDatFirst(kFirstPlots, 0);
}

void GameManagerControll::applyStoredVolumes() {
    PlayerPrefsController* p = prefs(world());
    SoundController* sound = SoundController::instance(world());
    if (!p || !sound) return;
    sound->_changeMusicVolume(p->getVolume("music"));
    sound->_changeSoundVolume(p->getVolume("sound"));
    // The id is ignored by _playMusicBgr(), which plays the first music source and sets the volume
    // on it once more.
    sound->_playMusicBgr(0, p->getVolume("music"));
}

void GameManagerControll::restoreWorld() {
    // Without an account client the count of opened plots is taken as 0, and the rest of the world
    // is still restored.
    const int opened = GetAPI::instance(world()) ? GetAPI::instance(world())->data.slodatkhoa : 0;
    land.loadOdatKhoa(kStartLand, opened);
    grid.loadObjLuoi();
    grid.loadPets();
    well.startKhicau();
}

void GameManagerControll::update() {
    // This tests a held key, not a press, so the lines below repeat in each frame until it is
    // released. The flag is set even if dialog 10 does not exist.
    if (!eng::Input::backHeld(world())) return;
    Until::flags(world()).showPanel = true;
    if (eng::GameObject* d = dialogs.dialogAt(kBackDialog)) d->setActive(true);
}

eng::Sequence GameManagerControll::delayBongdem() {
    eng::Ref<eng::GameObject> panel = panelBongdem;
    if (panel) panel->setActive(true);
    co_await eng::wait(kBongdemSeconds);
    // The reference is tested again because the panel may have gone during the 1.1 seconds of
    // waiting.
    if (panel) world().destroy(panel.get());
}
