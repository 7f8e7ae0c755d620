/*
 * Tells whether a sprite or sound name is known, accepting any name when there is nothing to check
 * it against.
 */
#include "engine/content/content_checks.h"

#include "engine/audio/audio_device.h"

namespace eng {

ContentChecks& contentChecks() {
    static ContentChecks checks;
    return checks;
}

bool spriteNameKnown(const std::string& name) {
    const auto& check = contentChecks().spriteExists;
    // Calling an empty std::function throws, so the hook is tested first.
    return !check || check(name);
}

bool soundNameKnown(const std::string& name) {
    const auto& check = contentChecks().soundExists;
    if (check) return check(name);
    return clipCount() == 0 || findClip(name, false) != nullptr;
}

}  // namespace eng
