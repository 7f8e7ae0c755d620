/*
 * Ties one device voice to a component's life: enabling may start it, disabling or destroying
 * stops it, and update() passes on a changed volume. The state is voice_, whose id is 0 while
 * there is no voice and whose appliedVolume is the level last sent to the device.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clock.h"
#include "engine/audio/audio_device.h"
#include "engine/core/world.h"
#include "engine/services/log.h"

namespace eng {

void AudioSource::fields(FieldVisitor& v) {
    v("clip", clip);
    v("volume", volume);
    v("mute", mute);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
}

void AudioSource::awake() {
    world().require<AudioClock>();
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

void AudioSource::update() {
    applyVolume();
}

void AudioSource::play() {
    // Stopping first also leaves the id at 0 when the clip is empty or unknown.
    stop();
    if (clip.empty()) return;
    const AudioClip* c = findClip(clip.name, audio().needsSamples());
    if (!c) {
        Log::error("unknown sound \"" + clip.name + "\"");
        return;
    }
    voice_.appliedVolume = effectiveVolume();
    voice_.id = audio().play(*c, voice_.appliedVolume, loop);
}

void AudioSource::stop() {
    if (voice_.id != 0) audio().stop(voice_.id);
    voice_.id = 0;
}

bool AudioSource::isPlaying() const {
    return voice_.id != 0 && audio().isPlaying(voice_.id);
}

void AudioSource::setVolume(float v) {
    volume = v;
    applyVolume();
}

void AudioSource::setMute(bool m) {
    mute = m;
    applyVolume();
}

void AudioSource::applyVolume() {
    // Comparing with the level last sent lets update() call this every frame without a device call
    // unless something changed.
    if (voice_.id == 0 || voice_.appliedVolume == effectiveVolume()) return;
    voice_.appliedVolume = effectiveVolume();
    audio().setVolume(voice_.id, voice_.appliedVolume);
}

}  // namespace eng
