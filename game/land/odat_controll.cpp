/*
 * Runs one plot through its states: empty, growing, ripe and, for a tree, waiting for water. A tap
 * chooses its response by ttodat, while overlaps with dragged objects plant, water, dig out or
 * harvest. Planting and restoring both pass through cayphattrien(), which works out the remaining
 * time from the saved start and starts the countdown, the one place that makes a crop ripe. Crops
 * are saved under idOdat, and a tree's extra values under loodat and idOdat together, so these ids
 * must stay stable between runs.
 */
#include "game/land/odat_controll.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/anim/tweens.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/log.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/hub/hub_feedback.h"
#include "game/core/hub/hub_hud.h"
#include "game/core/hub/hub_timer_panel.h"
#include "game/land/game_manager.h"
#include "game/land/hatgiong_forllow.h"
#include "game/land/hub_farm_tools.h"
#include "game/land/hub_land.h"
#include "game/land/hub_seed_bar.h"
#include "game/land/land_common.h"
#include "game/land/mouse_down_thuhoach.h"

VELMORA_GAME_COMPONENT(OdatControll)

namespace {

constexpr float kHarvestPayDelay = 1.5f;
constexpr float kSeedDropLifetime = 1.5f;
constexpr float kWaterDebounce = 2.0f;
constexpr float kBubbleAwaySeconds = 5.0f;
// Slightly longer than the 2.0 second digging wait, so the digging object is still there when the
// tree vanishes.
constexpr float kDiggingLifetime = 2.2f;
constexpr float kDiggingSeconds = 2.0f;
constexpr int kStageEffect = 0;
constexpr int kHarvestEffect = 1;

// The hub's shares a plot calls; null outside the farm scene.
HubFeedback* feedback(eng::World& world) {
    return farm(world).feedback;
}
HubLand* landHub(eng::World& world) {
    return farm(world).land;
}

// Which seed object plants which kind of plot.
const char* seedTagFor(const std::string& plotTag) {
    if (plotTag == "odat") return "hatgiong";
    if (plotTag == "odat2") return "hatgiong2";
    if (plotTag == "odat3") return "hatgiong3";
    // Null makes the overlap handler skip planting, so a plot with another tag takes no dragged
    // seed.
    return nullptr;
}

// Child 0 of a plot (and of a seed drop) holds its picture.
constexpr std::size_t kPictureChild = 0;
// The water bubble's tappable part: child 0 of its child 0.
constexpr std::size_t kBubbleBody = 0;
constexpr std::size_t kBubbleTapArea = 0;

eng::SpriteRenderer* firstChildRenderer(const eng::GameObject& o) {
    return o.childCount() > kPictureChild
               ? o.child(kPictureChild)->getComponent<eng::SpriteRenderer>()
               : nullptr;
}

}  // namespace

void OdatControll::fields(eng::FieldVisitor& v) {
    v("idOdat", idOdat);
    v("objHatroi", objHatroi);
    v("dataNongSan", dataNongSan);
    v("objChotuoinuoc", objChotuoinuoc);
    v("animXengxuc", animXengxuc);
    v("boxClick", boxClick);
    v("loodat", loodat);
    v("ttodat", ttodat);
    v("idCay", idCay);
    v("tuoinuoc", tuoinuoc);
    v("levelLand", levelLand);
}

const NongSan* OdatControll::crop(int id) const {
    return dataNongSan ? dataNongSan->find(id) : nullptr;
}

eng::Vec3 OdatControll::position() const {
    return transform().position();
}

void OdatControll::awake() {
    // Each of the three may stay null when the component is absent; every use tests for that.
    animOdat = gameObject().getComponent<eng::Animator>();
    anhCay = firstChildRenderer(gameObject());
    audio = gameObject().getComponent<eng::AudioSource>();
}

// Restores after every object of the scene is awake, so the save store and the configuration
// holder are there whatever the order of the scene's files.
void OdatControll::start() {
    loadCay();
    // After loadCay: a restored ripe crop on an ordinary plot ends creation unclickable.
    if (!isTree()) setBoxClick(false);
    // The saved level replaces the one from the content. typeLand must stay equal to levelLand,
    // because UpgradeLand() counts on from typeLand.
    levelLand = land::prefs(world()).getTypeLand(idOdat);
    typeLand = static_cast<TypeLand>(levelLand);
    applyLandPicture();
}

void OdatControll::applyLandPicture() {
    GameManager* gm = GameManager::Instance(world());
    // Without a configuration, an entry for this level or a picture in it, the plot keeps the
    // sprite it has.
    if (!gm || !gm->upgradeLandConfig) return;
    const LandUpgradeData* entry = gm->upgradeLandConfig->find(levelLand);
    auto* sr = gameObject().getComponent<eng::SpriteRenderer>();
    if (entry && sr && !entry->upgradeImage.empty()) sr->setSprite(entry->upgradeImage);
}

void OdatControll::loadCay() {
    PlayerPrefsController& prefs = land::prefs(world());
    if (!prefs.CheckCayTrenOdat(idOdat)) return;
    idCay = prefs.GetIdCay(idOdat);
    const NongSan* rec = crop(idCay);
    if (!rec) return;  // a save naming an item the catalogue no longer has
    caytrong = rec->caytrong;
    if (isTree()) {
        setCropPicture(prefs.getCayllLon(loodat, idOdat) ? caytrong.gd4 : caytrong.gd1);
        if (animOdat) animOdat->setBool("trongcay", true);
        // A tree waiting for water stops here without a countdown; cayphattrien() would set it
        // back to growing.
        if (prefs.getTuoinuocCayll(loodat, idOdat)) {
            ttodat = kNeedsWater;
            return;
        }
    } else {
        setCropPicture(caytrong.gd1);
        if (animOdat) animOdat->setBool("trongcay", true);
    }
    cayphattrien(idCay);
}

void OdatControll::onPointerDown(const eng::PointerEvent&) {
    tap.press(world(), Until::flags(world()).showPanel);
}

void OdatControll::onPointerUp(const eng::PointerEvent&) {
    if (!tap.release(world(), Until::flags(world()).tapsBlocked())) return;
    HubLand* h = landHub(world());
    if (!h) return;
    // Recorded before the state is looked at, because a seed click and the digging test in
    // onOverlapStay() both go by the plot tapped last.
    h->objOdatclick.set(this);
    Until::flags(world()).tagOdat = gameObject().tag;
    if (ttodat == kEmpty)
        farm(world()).seedBar->_showBarshopcaytrong(gameObject().tag, true, levelLand);
    else if (ttodat == kGrowing)
        farm(world()).timerPanel->showCanvasTime(gameObject(), timeClock, false);
    else if (ttodat == kRipe)
        farm(world()).farmTools->_sinhObjLuoiliem(*this);
    else if (ttodat == kNeedsWater)
        chotuoinuoc();
}

void OdatControll::trongcay(int id) {
    // A seed lying on the plot can call this repeatedly; once the first call has planted, the
    // others end here. The refusals all come before anything is changed or paid.
    if (ttodat != kEmpty) return;
    const NongSan* rec = crop(id);
    if (!rec) return;
    PlayerPrefsController& prefs = land::prefs(world());
    // Coins equal to the price are enough: a price of 50 is accepted with 50 coins and refused
    // with 49.
    if (prefs.getCoin() < rec->giamua) {
        sayNotEnough("Không đủ vàng", "Not enough gold");
        return;
    }
    idCay = id;
    caytrong = rec->caytrong;
    playAudio();
    if (eng::GameObject* drop = objHatroi.get()) {
        eng::GameObject* copy = world().spawn(*drop, position(), 0);
        if (auto* sr = firstChildRenderer(*copy)) sr->setSprite(rec->iconMake);
        world().destroy(copy, kSeedDropLifetime);
    }
    setCropPicture(caytrong.gd1);
    if (animOdat) animOdat->setBool("trongcay", true);
    // Must precede cayphattrien(), which reads the start time back from the save.
    prefs.SaveCayOdat(idOdat, idCay, Until::timeNow());
    prefs.exceptCoin(rec->giamua);
    if (HubHud* h = farm(world()).hud) h->loadUIMain();
    cayphattrien(id);
}

void OdatControll::cayphattrien(int id) {
    // A tree's click box stays on while it grows; an ordinary plot's goes off until the countdown
    // finds the crop ripe.
    setBoxClick(isTree());
    const NongSan* rec = crop(id);
    // An item missing from the catalogue gets a growing time of 0 and so ripens at once.
    timeCay = rec ? rec->timept : 0;
    ttodat = kGrowing;
    timeStart = land::prefs(world()).GetTimeStartCay(idOdat);
    // A crop of 300 seconds started 100 seconds ago has 200 left. Started 400 seconds ago it gets
    // -100, which the countdown also takes as ripe.
    timeDachay = Until::timeNow() - timeStart;
    // A start later than now (the clock went back, or the month count wrapped) is ripe at once.
    timeClock = timeDachay < 0 ? 0 : timeCay - timeDachay;
    restartCountdown(id);
}

// A plot keeps exactly one countdown: a new one always replaces the running one.
void OdatControll::restartCountdown(int id) {
    // Two running loops would each take a second off timeClock, and the crop would ripen twice as
    // fast.
    stopSequence(countdown_);
    countdown_ = startSequence(chayCayPhatTrien(id));
}

// T is the whole growing time and C what is left of it. The limits are counted down from T, so the
// remainder of the integer division falls into the last stage.
int OdatControll::stageOf(const std::string& plotTag, int T, int C, bool grownTree) {
    if (plotTag == "odat3") {
        // A grown tree has just two stages: with T = 100 it shows stage 4 down to 50 seconds left,
        // then stage 5.
        if (grownTree) return C >= T - T / 2 ? 4 : 5;
        // With T = 100 each step is 20: stage 1 lasts down to 80 left, stage 2 to 60, stage 3 to
        // 40, stage 4 to 20, and stage 5 covers the rest.
        const int c = T / 5;
        if (C >= T - c) return 1;
        if (C >= T - 2 * c) return 2;
        if (C >= T - 3 * c) return 3;
        if (C >= T - 4 * c) return 4;
        return 5;
    }
    // With T = 100 the step is 33: stage 1 down to 67 left, stage 2 down to 34, stage 3 below
    // that.
    const int c = T / 3;
    if (C >= T - c) return 1;
    if (C >= T - 2 * c) return 2;
    return 3;
}

const eng::SpriteRef& OdatControll::stageSprite(int stage) const {
    // stageOf() gives 1 to 5; the ripe picture is chosen by the countdown itself, gd6 for a tree
    // and gd4 for other plots.
    switch (stage) {
        case 1:
            return caytrong.gd1;
        case 2:
            return caytrong.gd2;
        case 3:
            return caytrong.gd3;
        case 4:
            return caytrong.gd4;
        case 5:
            return caytrong.gd5;
        default:
            return caytrong.gd6;
    }
}

eng::Sequence OdatControll::chayCayPhatTrien(int id) {
    (void)id;
    // Each pass draws the state for the current timeClock, waits a second and then counts down.
    // From 2 it draws at 2, 1 and 0, and the pass at 0 makes the crop ripe.
    for (;;) {
        if (timeClock <= 0) {
            const eng::SpriteRef& ripe = isTree() ? caytrong.gd6 : caytrong.gd4;
            if (!anhCay || !(anhCay->sprite() == ripe)) setCropPicture(ripe);
            if (HubFeedback* h = feedback(world())) h->playEff(kStageEffect, position());
            ttodat = kRipe;
            setBoxClick(true);
        } else {
            bool grown = isTree() && land::prefs(world()).getCayllLon(loodat, idOdat);
            const eng::SpriteRef& stage =
                stageSprite(stageOf(gameObject().tag, timeCay, timeClock, grown));
            // The picture and the effect change only when a new stage is reached, not every
            // second.
            if (anhCay && !(anhCay->sprite() == stage)) {
                setCropPicture(stage);
                if (HubFeedback* h = feedback(world())) h->playEff(kStageEffect, position());
            }
        }
        co_await eng::wait(1.0f);
        // Tested after the wait and before the decrement, so the ripe branch runs once and the
        // loop then ends.
        if (timeClock < 1) co_return;
        --timeClock;
    }
}

void OdatControll::onOverlapStay(eng::Collider2D& other) {
    eng::GameObject& o = other.gameObject();
    const std::string& tag = gameObject().tag;
    if (const char* seed = seedTagFor(tag); seed && o.tag == seed) {
        if (auto* f = o.getComponent<HatgiongForllow>()) trongcay(f->idHatgiong);
    }
    if (isTree() && o.tag == "binhtuoinuoc") {
        auto* f = o.getComponent<HatgiongForllow>();
        HubLand* h = landHub(world());
        // The same dragged object has two uses: with checkXoacay off it waters, with it on it digs
        // the tree out.
        if (f && !f->checkXoacay && !vachamtuoicay) {
            // Holds vachamtuoicay for two seconds, so an object resting on the tree is not handled
            // again on each overlap.
            startSequence(delayVachamtuoicay());
            PlayerPrefsController& prefs = land::prefs(world());
            if (prefs.getTuoinuocCayll(loodat, idOdat) && !prefs.getCayheo(loodat, idOdat))
                tuoinuocphattrien();
        } else if (f && f->checkXoacay && h && h->objOdatclick &&
                   h->objOdatclick->idOdat == idOdat) {
            // Switched off before the digging starts, so the same object does not set off a second
            // removal while the first one waits.
            if (auto* circle = o.getComponent<eng::CircleCollider2D>()) circle->setEnabled(false);
            xoaCayll();
        }
    }
    if (ttodat != kRipe) return;
    HubLand* h = landHub(world());
    if (!h) return;
    h->objOdatclick.set(this);
    // Each kind of plot answers to its own tool: "luoiliem" for ordinary plots, "giothuhoach" for
    // trees.
    if ((o.tag == "luoiliem" && !isTree()) || (o.tag == "giothuhoach" && isTree())) thuhoach();
}

void OdatControll::thuhoach() {
    // Empties the state first, so further overlaps with the tool cannot harvest the crop twice.
    // idCay is kept, and the sale price below is looked up by it.
    destroyCaytrong();
    setBoxClick(false);
    land::prefs(world()).RemoveCayOdat(idOdat);
    if (HubFeedback* h = feedback(world())) {
        h->playEff(kHarvestEffect, position());
        h->_sinhObjThuhoach(gameObject(), 0, "caytrong");
    }
    const NongSan* rec = crop(idCay);
    // Held by the account client meanwhile: a quit before the delay still pays the crop.
    startSequence(waitAddCoin(land::prefs(world()).holdCoin(rec ? rec->giaban : 0)));
}

eng::Sequence OdatControll::waitAddCoin(int payment) {
    co_await eng::wait(kHarvestPayDelay);
    land::prefs(world()).payHeldCoin(payment);
}

int OdatControll::getKcpt() const {
    const NongSan* rec = crop(idCay);
    // The price is worked out afresh from the time left, so it follows the countdown; an unknown
    // crop passes a kcpt of 0.
    return Until::instantPrice(timeCay, timeClock, rec ? rec->kcpt : 0);
}

// Only a growing crop can be finished or shortened: on an empty plot the saved start of 0
// would bring back a crop that is no longer there.
void OdatControll::buyKcpt() {
    if (ttodat != kGrowing) return;
    PlayerPrefsController& prefs = land::prefs(world());
    const int price = getKcpt();
    if (price > prefs.getCoin()) {
        sayNotEnough("Không đủ xu", "Not enough coin");
        return;
    }
    prefs.exceptCoin(price);
    prefs.SaveCayOdat(idOdat, idCay, 0);  // ripe whenever the plot is created again
    timeClock = 0;
    // The new loop starts with timeClock at 0 and goes straight to the ripe branch, instead of
    // sitting out the old loop's current second.
    restartCountdown(idCay);
}

void OdatControll::speedTime() {
    if (ttodat != kGrowing) return;
    timeClock = Until::speedUpLogged(timeClock);
    restartCountdown(idCay);  // the shortening is not saved: a recreated plot forgets it
}

void OdatControll::destroyCaytrong() {
    // A countdown left running would draw the crop again and mark the emptied plot ripe.
    stopSequence(countdown_);
    ttodat = kEmpty;
    setCropPicture({});
}

void OdatControll::chotuoinuoc() {
    // Takes the bubble away while the watering tools are on show; it comes back after five seconds
    // if the tree still needs water.
    startSequence(delayDestroyCanvastuoinuoc());
    if (HubFarmTools* h = farm(world()).farmTools) h->_sinhCanvasTuoinuoc(*this);
}

void OdatControll::destroyCanvastuoinuoc() {
    startSequence(delayDestroyCanvastuoinuoc());
}

eng::Sequence OdatControll::delayDestroyCanvastuoinuoc() {
    destroyBubble();
    co_await eng::wait(kBubbleAwaySeconds);
    // Several of these waits can overlap, so the bubble is also tested for: the first to finish
    // makes it and the others leave it alone.
    if (land::prefs(world()).getTuoinuocCayll(loodat, idOdat) && !tuoinuoc) sinhObjTuoinuoc();
}

void OdatControll::sinhObjTuoinuoc() {
    // Removing the old bubble first keeps the plot to one, as tuoinuoc can hold only the latest.
    destroyBubble();
    eng::GameObject* tpl = objChotuoinuoc.get();
    if (!tpl) return;
    eng::GameObject* bubble = world().spawn(*tpl, position(), 0, &gameObject());
    tuoinuoc.reset(bubble);
    // The bubble's tappable part hands its taps to this plot, which then opens the tools.
    eng::GameObject* body = bubble->child(kBubbleBody);
    if (body && body->child(kBubbleTapArea)) {
        eng::GameObject* part = body->child(kBubbleTapArea);
        auto* relay = part->getComponent<MouseDownThuhoach>();
        // A template without the relay gets one here, so its taps still reach the plot.
        if (!relay) relay = part->addComponent<MouseDownThuhoach>();
        relay->odatControll.set(this);
    }
}

eng::Sequence OdatControll::delayVachamtuoicay() {
    vachamtuoicay = true;
    co_await eng::wait(kWaterDebounce);
    vachamtuoicay = false;
}

void OdatControll::tuoinuocphattrien() {
    sinhObjTuoinuoc();
    sayNotEnough("Không đủ nước tưới cây", "Not enough water to water plants");
}

void OdatControll::xoaCayll() {
    destroyBubble();
    // The saved crop goes at once, while the picture, the state and the tree's saved values follow
    // only after the digging wait.
    land::prefs(world()).RemoveCayOdat(idOdat);
    startSequence(delayXoacayll());
}

eng::Sequence OdatControll::delayXoacayll() {
    if (eng::GameObject* tpl = animXengxuc.get()) {
        eng::GameObject* dig = world().spawn(*tpl, position(), 0, &gameObject());
        world().destroy(dig, kDiggingLifetime);
    }
    co_await eng::wait(kDiggingSeconds);
    if (isTree()) {
        PlayerPrefsController& prefs = land::prefs(world());
        // Cleared so that the next tree planted here does not start out as grown or waiting for
        // water.
        prefs.setTuoinuocCayll(loodat, idOdat, 0);
        prefs.setCayllLon(loodat, idOdat, 0);
        prefs.setTimeStartHeo(loodat, idOdat, 0);
        prefs.setCayheo(loodat, idOdat, 0);
    }
    HubFeedback* h = feedback(world());
    if (h) h->playEff(kHarvestEffect, position());
    // Needed a second time: a bubble wait begun earlier may have ended during the digging and
    // brought the bubble back.
    destroyBubble();
    if (h) farm(world()).timerPanel->destroyHand();
    // Until this point the plot is not empty, so trongcay() refuses a new seed while the old tree
    // is being dug out.
    destroyCaytrong();
}

void OdatControll::destroyBubble() {
    if (eng::GameObject* b = tuoinuoc.get()) world().destroy(b);
    // Cleared together with the object, because the bubble wait reads an empty reference as no
    // bubble.
    tuoinuoc.reset();
}

void OdatControll::sayNotEnough(const char* vi, const char* en) {
    if (HubFeedback* h = feedback(world())) h->showObjText(position(), land::say(vi, en), false);
}

void OdatControll::playAudio() {
    if (!audio) return;
    // Read at each play, so a changed sound setting applies from the next planting.
    audio->setVolume(land::prefs(world()).getVolume("sound"));
    audio->play();
}

void OdatControll::setCropPicture(const eng::SpriteRef& sprite) {
    if (anhCay) anhCay->setSprite(sprite);
}

void OdatControll::setBoxClick(bool on) {
    if (eng::BoxCollider2D* box = boxClick.get()) box->setEnabled(on);
}

void OdatControll::_camView() {
    const eng::Vec3 p = position();
    eng::tweenCamera(world(), {p.x, p.y + HubHud::kCamViewAbove, HubHud::kCamViewZ},
                     HubHud::kCamViewSeconds);
}

void OdatControll::UpgradeLand() {
    GameManager* gm = GameManager::Instance(world());
    const UpgradeLandConfig* config =
        gm && gm->upgradeLandConfig ? gm->upgradeLandConfig.get() : nullptr;
    const int level = static_cast<int>(typeLand);
    // Also refused when the configuration has no entry for the next level.
    const LandUpgradeData* next = config ? config->find(level + 1) : nullptr;
    if (!config || level < 0 || level >= config->maxLevel || !next) {
        eng::Log::error("Index out of range for spriteTypeLand.");
        return;
    }
    PlayerPrefsController& prefs = land::prefs(world());
    // Like the refusal above, this returns with levelLand unchanged. HubLand::UpdateAllLand()
    // compares the level before and after the call to see whether the upgrade was paid.
    if (prefs.getCoin() < next->cost) {
        sayNotEnough("Không đủ xu", "Not enough coin");
        return;
    }
    prefs.exceptCoin(next->cost);
    levelLand = level + 1;
    typeLand = static_cast<TypeLand>(levelLand);
    // Must follow the new levelLand, which selects the picture's entry.
    applyLandPicture();
    prefs.setTypeLand(idOdat, levelLand);
    // Reached only by a paid upgrade, so a refused one leaves the dialog open.
    if (HubLand* h = landHub(world())) h->HideDialogUpgradeLand();
}
