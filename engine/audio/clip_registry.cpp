/*
 * Keeps clips in a map by name, each with an optional recipe that runs on the first lookup asking
 * for samples and is then dropped.
 */
#include <map>
#include <memory>

#include "engine/audio/audio_device.h"

namespace eng {

namespace {
struct Slot {
    std::unique_ptr<AudioClip> clip;  // unique_ptr keeps its address stable as others are added
    std::function<AudioClip()> make;  // set until a recipe's samples are made
};

std::map<std::string, Slot>& clips() {
    static std::map<std::string, Slot> c;
    return c;
}

void store(AudioClip clip, std::function<AudioClip()> make) {
    Slot& slot = clips()[clip.name];
    // Assigning into the existing object keeps its address, so pointers from findClip() see the
    // new contents.
    if (slot.clip)
        *slot.clip = std::move(clip);
    else
        slot.clip = std::make_unique<AudioClip>(std::move(clip));
    // registerClip() passes an empty function, which also drops the recipe of an earlier
    // registration.
    slot.make = std::move(make);
}
}  // namespace

void registerClip(AudioClip clip) {
    store(std::move(clip), nullptr);
}

void registerClipRecipe(std::string name, int sampleRate, std::size_t frames,
                        std::function<AudioClip()> make) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = sampleRate;
    clip.frames = frames;
    store(std::move(clip), std::move(make));
}

const AudioClip* findClip(const std::string& name, bool withSamples) {
    auto it = clips().find(name);
    if (it == clips().end()) return nullptr;
    Slot& slot = it->second;
    if (withSamples && slot.make) {
        AudioClip made = slot.make();
        slot.make = nullptr;
        // Samples, rate and length are taken over, but the clip keeps its registered name,
        // whatever name make() gave its result.
        slot.clip->samples = std::move(made.samples);
        slot.clip->sampleRate = made.sampleRate;
        slot.clip->frames = slot.clip->samples.size();
    }
    return slot.clip.get();
}

std::size_t clipCount() {
    return clips().size();
}

void clearClips() {
    clips().clear();
}

}  // namespace eng
