#include "game/core/sound_controller.h"

#include "engine/core/published.h"
#include "engine/core/world.h"
#include "engine/services/random.h"
#include "game/base/component_types.h"

VELMORA_GAME_COMPONENT(SoundController)

void SoundController::fields(eng::FieldVisitor& v) {
    v("MusicAudio", MusicAudio);
    v("SoundAudio", SoundAudio);
}

SoundController* SoundController::instance(eng::World& world) {
    return eng::published<SoundController>(world);
}

void SoundController::awake() {
    SoundController* published = instance(world());
    if (published && published != this) {
        // The player of an earlier scene is still alive; this copy only came with the new scene.
        duplicate_ = true;
        world().destroy(&gameObject());
        return;
    }
    eng::publish(world(), this);
    eng::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    world().keepAcrossLoads(root);
    startSequence(delaySoundBird());
}

void SoundController::onDestroy() {
    if (!duplicate_) eng::unpublish(world(), this);
}

eng::AudioSource* SoundController::sound(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= SoundAudio.size()) return nullptr;
    return SoundAudio[index].get();
}

// Sound 0 (the tap on a world object) never restarts itself while it plays, so quick taps give
// one click; any other number starts again from its beginning.
void SoundController::_playSound(int index) {
    eng::AudioSource* source = sound(index);
    if (!source) return;
    if (index == 0) {
        if (!source->isPlaying()) source->play();
        return;
    }
    source->play();
}

void SoundController::_stopSound(int index) {
    if (eng::AudioSource* source = sound(index)) source->stop();
}

void SoundController::_playMusicBgr(int /*id*/, float volum) {
    if (MusicAudio.empty() || !MusicAudio.front()) return;
    eng::AudioSource& music = *MusicAudio.front().get();
    music.play();
    music.setVolume(volum);
}

void SoundController::_changeMusicVolume(float vl) {
    for (auto& source : MusicAudio)
        if (source) source->setVolume(vl);
}

void SoundController::_changeSoundVolume(float vl) {
    for (auto& source : SoundAudio)
        if (source) source->setVolume(vl);
}

void SoundController::_playSoundBird() {
    startSequence(delaySoundBird());
}

eng::Sequence SoundController::delaySoundBird() {
    for (;;) {
        co_await eng::wait(eng::Random::range(3.0f, 5.0f));
        _playSound(eng::Random::range(kFirstBird, kLastBird + 1));
    }
}
