/*
 * Keeps the component list in a function-local static, so registrations that run during static
 * initialisation find it already built, whichever source file starts first.
 */
#include "game/base/component_types.h"

std::vector<GameComponentType>& gameComponentTypes() {
    static std::vector<GameComponentType> types;
    return types;
}
