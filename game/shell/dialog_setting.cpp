/*
 * Connects the settings controls each time the dialog is shown and disconnects them when it hides.
 * A slider change goes to the SoundController, if there is one, and then to the stored
 * preferences; a language click goes through chooseLanguage and repaints the two buttons. Each
 * connection remembers the object it was made on together with the handler id, and disconnectAll
 * relies on that pair. Controls left unset are skipped throughout.
 */
#include "game/shell/dialog_setting.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "game/base/component_types.h"
#include "game/base/farm.h"
#include "game/core/hub/hub_dialogs.h"
#include "game/core/sound_controller.h"
#include "game/persistence/player_prefs_controller.h"
#include "game/shell/language_choice.h"

VELMORA_GAME_COMPONENT(DialogSetting)

namespace {

// The volume accessors only read and write the store, so the menu (which has no save-store
// object) can use a detached one.
PlayerPrefsController& prefsController(eng::World& world) {
    // The world's own controller is preferred; the detached one is built at the first call that
    // needs it and then shared by later calls.
    if (PlayerPrefsController::instance(world)) return *PlayerPrefsController::instance(world);
    static PlayerPrefsController detached;
    return detached;
}

}  // namespace

void DialogSetting::fields(eng::FieldVisitor& v) {
    v("sldMusic", sldMusic);
    v("sldSound", sldSound);
    v("btnExit", btnExit);
    v("btnTiengViet", btnTiengViet);
    v("btnEnglish", btnEnglish);
    v("languageOn", languageOn);
    v("languageOff", languageOff);
}

void DialogSetting::onEnable() {
    // Clears handlers left from an earlier showing, so that one change or click is handled once.
    disconnectAll();
    if (sldMusic)
        music_ = {sldMusic.object,
                  sldMusic->onValueChanged.add(this, &DialogSetting::ValuesldMusicChange)};
    if (sldSound)
        sound_ = {sldSound.object,
                  sldSound->onValueChanged.add(this, &DialogSetting::ValuessldSoundChange)};
    if (btnExit) exit_ = {btnExit.object, btnExit->onClick.add(this, &DialogSetting::btnExitClick)};
    if (btnTiengViet)
        tiengViet_ = {btnTiengViet.object,
                      btnTiengViet->onClick.add(this, [this] { btnLanguageClick("vi"); })};
    if (btnEnglish)
        english_ = {btnEnglish.object,
                    btnEnglish->onClick.add(this, [this] { btnLanguageClick("en"); })};
    // The buttons and sliders are brought up to date at each showing, because the language or the
    // stored volumes may have changed while the dialog was hidden.
    showLanguage();
    if (sldMusic) sldMusic->setValue(prefsController(world()).getVolume("music"));
    if (sldSound) sldSound->setValue(prefsController(world()).getVolume("sound"));
}

void DialogSetting::onDisable() {
    disconnectAll();
}

void DialogSetting::disconnectAll() {
    // The slider is found through the remembered object, not through sldMusic, so the id is
    // removed from the control it was issued by even if the field has been pointed elsewhere. A
    // reference that yields no object is passed over.
    if (auto* o = music_.control.get())
        if (auto* s = o->getComponent<eng::UISlider>()) s->onValueChanged.remove(music_.id);
    if (auto* o = sound_.control.get())
        if (auto* s = o->getComponent<eng::UISlider>()) s->onValueChanged.remove(sound_.id);
    for (Connection* c : {&exit_, &tiengViet_, &english_})
        if (auto* o = c->control.get())
            if (auto* b = o->getComponent<eng::UIButton>()) b->onClick.remove(c->id);
    // Emptied connections make a second call harmless: onDisable followed by onEnable disconnects
    // twice.
    music_ = sound_ = exit_ = tiengViet_ = english_ = {};
}

void DialogSetting::ValuesldMusicChange() {
    if (!sldMusic) return;
    const float value = sldMusic->value();
    // Applying the volume needs a sound controller but storing it does not, so the setting is kept
    // even where nothing can play.
    if (SoundController::instance(world()))
        SoundController::instance(world())->_changeMusicVolume(value);
    prefsController(world()).setVolume("music", value);
}

void DialogSetting::ValuessldSoundChange() {
    if (!sldSound) return;
    const float value = sldSound->value();
    if (SoundController::instance(world()))
        SoundController::instance(world())->_changeSoundVolume(value);
    prefsController(world()).setVolume("sound", value);
}

void DialogSetting::btnExitClick() {
    HubDialogs* hub = ::farm(world()).dialogs;
    // Without a hub there is no confirmation to show, so the dialog stays open and unchanged.
    if (!hub) return;
    hub->closeAllDialog();
    // The settings dialog is not one of the hub's numbered dialogs: it goes by itself, at once,
    // so nothing is left over the confirmation whose closing would bring the HUD back.
    gameObject().setActive(false);
    // Has to come after closeAllDialog, which would otherwise act on the confirmation just opened.
    hub->_showDialog(kExitConfirmation);
}

void DialogSetting::btnLanguageClick(const char* code) {
    chooseLanguage(world(), code);
    // Repainted after the choice is in force, since showLanguage asks spokenLanguage which button
    // to mark.
    showLanguage();
}

void DialogSetting::showLanguage() {
    // Whatever is not "vi" counts as English, so one of the two buttons is always the chosen one.
    const bool vietnamese = spokenLanguage() == "vi";
    // Each language is named in itself, whatever the game speaks.
    auto paint = [this](eng::CompRef<eng::UIButton>& button, bool chosen, const char* name) {
        eng::GameObject* object = button.object.get();
        if (!object) return;
        const eng::SpriteRef& sprite = chosen ? languageOn : languageOff;
        // An empty languageOn or languageOff leaves the button's present picture alone; the name
        // is still written.
        if (auto* image = object->getComponent<eng::UIImage>(); image && !sprite.empty())
            image->sprite = sprite;
        if (auto* label = object->getComponentInChildren<eng::UILabel>()) label->text = name;
    };
    paint(btnTiengViet, vietnamese, "Tiếng Việt");
    paint(btnEnglish, !vietnamese, "English");
}
