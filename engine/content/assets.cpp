/*
 * Holds the process-wide asset map, created on its first use.
 */
#include "engine/content/assets.h"

namespace eng {

std::map<Assets::Key, std::shared_ptr<void>>& Assets::store() {
    static std::map<Key, std::shared_ptr<void>> s;
    return s;
}

}  // namespace eng
