#include "game/account/get_api.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/core/component_types.h"

VELMORA_GAME_COMPONENT(GetAPI)

GetAPI* GetAPI::instance = nullptr;

namespace {

// Saturates instead of overflowing: a balance can only be wrong, never undefined.
std::int64_t addSaturated(std::int64_t balance, std::int64_t change) {
    std::int64_t sum;
    if (!__builtin_add_overflow(balance, change, &sum)) return sum;
    return change > 0 ? std::numeric_limits<std::int64_t>::max()
                      : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

void GetAPI::awake() {
    if (instance && instance != this) {
        world().destroy(&gameObject());
        return;
    }
    instance = this;
    world().keepAcrossLoads(&gameObject());
}

void GetAPI::onDestroy() {
    if (instance == this) instance = nullptr;
}

void GetAPI::AddMoney(int coin) {
    _money = addSaturated(_money, coin);
}

void GetAPI::RemoveMoney(int coin) {
    _money = addSaturated(_money, -static_cast<std::int64_t>(coin));
}
