// Coins are the account balance held by the account client; changes stay in memory until the
// client's next save.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/account/get_api.h"
#include "game/persistence/player_prefs_controller.h"

namespace {

void refreshHud() {
    if (PlayerPrefsController::onCoinsChanged) PlayerPrefsController::onCoinsChanged();
}

}  // namespace

int PlayerPrefsController::getCoin() const {
    if (!GetAPI::instance) return 0;
    // Clamped rather than cut to the low 32 bits, which would show a rich player as in debt.
    return static_cast<int>(std::clamp<std::int64_t>(GetAPI::instance->_money,
                                                     std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void PlayerPrefsController::addCoin(int c) {
    if (GetAPI::instance) GetAPI::instance->AddMoney(c);
    refreshHud();
}

void PlayerPrefsController::exceptCoin(int c) {
    // Compared in 64 bits so an extreme price cannot overflow into a wrong answer.
    if (GetAPI::instance && static_cast<std::int64_t>(getCoin()) - c >= 0)
        GetAPI::instance->RemoveMoney(c);
    refreshHud();
}
