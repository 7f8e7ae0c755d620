/*
 * Runs the main menu: the fade at entry, the login panel, the exit dialog and the start of play.
 * Clicking play only records a request; update acts on it once no login is in progress, and
 * delayPlay then loads GamePlay. playRequested_ may be withdrawn when a login turns out to be
 * needed, but once playStarted_ is set, later clicks have no effect. The GetAPI and the
 * SoundController are both optional, and without a GetAPI play starts with no login step.
 */
#include "game/shell/main_menu_controll.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/services/system_services.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "game/account/get_api.h"
#include "game/account/settings.h"
#include "game/base/component_types.h"
#include "game/base/until.h"
#include "game/core/sound_controller.h"
#include "game/persistence/store_keys.h"

VELMORA_GAME_COMPONENT(MainMenuControll)

namespace {

void setActive(const eng::Ref<eng::GameObject>& object, bool on) {
    if (eng::GameObject* o = object.get()) o->setActive(on);
}

}  // namespace

void MainMenuControll::fields(eng::FieldVisitor& v) {
    v("panelIn", panelIn);
    v("panelOut", panelOut);
    v("dialogExit", dialogExit);
    v("panelLogin", panelLogin);
    v("waitingNotice", waitingNotice);
    v("btnPlay", btnPlay);
    v("btnGame1", btnGame1);
    v("btnGame2", btnGame2);
    v("btnExitYes", btnExitYes);
    v("btnExitNo", btnExitNo);
}

void MainMenuControll::awake() {
    // Connected in awake and not at each showing, so the handlers are added once; a button left
    // unset is skipped.
    if (btnPlay) btnPlay->onClick.add(this, &MainMenuControll::btnPlayClick);
    if (btnGame1) btnGame1->onClick.add(this, &MainMenuControll::btnLinkGame1);
    if (btnGame2) btnGame2->onClick.add(this, &MainMenuControll::btnLinkGame2);
    if (btnExitYes) btnExitYes->onClick.add(this, &MainMenuControll::btnExitYesClick);
    if (btnExitNo) btnExitNo->onClick.add(this, &MainMenuControll::btnExitNoClick);
}

void MainMenuControll::start() {
    Until::showQc();
    // Both stored volumes: the menu's clicks play through the sound sources.
    if (SoundController* sound = SoundController::instance(world())) {
        sound->_changeSoundVolume(store_keys::volume.read("sound"));
        sound->_playMusicBgr(0, store_keys::volume.read("music"));
    }
    // The panel shows before the first frame is drawn, so the menu never flashes without it.
    setActive(panelLogin, GetAPI::instance(world()) && GetAPI::instance(world())->needsLogin());
    setActive(waitingNotice, false);
    startSequence(delayPanelIn());
}

// The menu comes in through a veil that fades away instead of a flat panel cut off at once.
eng::Sequence MainMenuControll::delayPanelIn() {
    setActive(panelIn, true);
    // Looked up again at every use, because the sequence pauses between frames and the panel may
    // be gone when it resumes.
    auto veil = [this]() -> eng::UIImage* {
        return panelIn ? panelIn->getComponent<eng::UIImage>() : nullptr;
    };
    const float opacity = veil() ? veil()->color.a : 1.0f;
    const double start = world().time();
    for (double t = 0; t < kPanelInSeconds; t = world().time() - start) {
        // The fade scales the veil's own opacity: one authored at 0.8 is at 0.4 halfway through.
        if (eng::UIImage* image = veil())
            image->color.a = opacity * (1.0f - static_cast<float>(t) / kPanelInSeconds);
        co_await eng::nextFrame();
    }
    // The authored opacity is put back before the panel is hidden, so a later showing does not
    // find it transparent.
    if (eng::UIImage* image = veil()) image->color.a = opacity;
    setActive(panelIn, false);
}

void MainMenuControll::update() {
    // This repeats each frame while back is held, which does no harm because the same flag and
    // dialog are set again.
    if (eng::Input::backHeld(world())) {
        Until::flags(world()).showPanel = true;
        setActive(dialogExit, true);
    }
    GetAPI* api = GetAPI::instance(world());
    // A start that signed in by itself with a session the server no longer knows (a login on
    // another device replaced it) asks for a login after all.
    if (api && !playStarted_ && api->needsLogin() && !api->loginInProgress() && panelLogin &&
        !panelLogin->activeSelf()) {
        // The pending request is dropped, so after logging in the player has to press play again.
        // This check comes before the one that starts play, so a request made in the same frame is
        // withdrawn in time.
        playRequested_ = false;
        setActive(waitingNotice, false);
        setActive(panelLogin, true);
    }
    if (playRequested_ && !playStarted_) {
        const bool waiting = api && api->loginInProgress();
        // The notice follows the login's progress each frame and goes away in the frame in which
        // play starts.
        setActive(waitingNotice, waiting);
        if (!waiting) {
            // Set before the sequence begins, so the next update does not start a second one
            // during the panelOut delay.
            playStarted_ = true;
            startSequence(delayPlay());
        }
    }
}

void MainMenuControll::btnPlayClick() {
    playRequested_ = true;
}

eng::Sequence MainMenuControll::delayPlay() {
    setActive(panelOut, true);
    co_await eng::wait(kPanelOutSeconds);
    world().loadScene("GamePlay");
}

void MainMenuControll::btnLinkGame1() {
    eng::system().openUrl(accountSettings().storeLinkGame1);
}

void MainMenuControll::btnLinkGame2() {
    eng::system().openUrl(accountSettings().storeLinkGame2);
}

void MainMenuControll::btnExitYesClick() {
    world().loadScene("Thank");
}

void MainMenuControll::btnExitNoClick() {
    // Undoes what update set when back was held; both the shared flag and the dialog have to be
    // reset together.
    Until::flags(world()).showPanel = false;
    setActive(dialogExit, false);
}
