#include "game/production/pets_controll.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/services/log.h"
#include "game/core/component_types.h"
#include "game/persistence/player_prefs_controller.h"

VELMORA_GAME_COMPONENT(PetsControll)

void PetsControll::fields(eng::FieldVisitor& v) {
    v("idconvat", idconvat);
    v("timept", timept);
    v("checkInstance", checkInstance);
    v("trangthai", trangthai);
}

void PetsControll::start() {
    static bool told = false;
    if (!told) eng::Log::info("pets: the pet's reward timer is not built yet");
    told = true;
}

void PetsControll::playSoundDV() {
    auto* audio = gameObject().getComponent<eng::AudioSource>();
    if (!audio) return;
    if (auto* prefs = PlayerPrefsController::instance(world()))
        audio->setVolume(prefs->getVolume("sound"));
    audio->play();
}
