#include <map>

#include "engine/audio/audio_device.h"

namespace eng {

namespace {
// unique_ptr keeps a clip's address stable while others are added.
std::map<std::string, std::unique_ptr<AudioClip>>& clips() {
    static std::map<std::string, std::unique_ptr<AudioClip>> c;
    return c;
}
}  // namespace

void registerClip(AudioClip clip) {
    auto& slot = clips()[clip.name];
    if (slot)
        *slot = std::move(clip);
    else
        slot = std::make_unique<AudioClip>(std::move(clip));
}

const AudioClip* findClip(const std::string& name) {
    auto it = clips().find(name);
    return it == clips().end() ? nullptr : it->second.get();
}

std::size_t clipCount() {
    return clips().size();
}

void clearClips() {
    clips().clear();
}

}  // namespace eng
