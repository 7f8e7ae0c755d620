// Coins are the account balance held by the account client; changes stay in memory until the
// client's next save.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/persistence/account_link.h"
#include "game/persistence/player_prefs_controller.h"

namespace {

void refreshHud(eng::World& world) {
    PlayerPrefsController::onCoinsChanged(world).invoke();
}

}  // namespace

bool PlayerPrefsController::coinsKnown() const {
    const AccountLink* account = AccountLink::published(world());
    return !account || account->balanceKnown();
}

int PlayerPrefsController::getCoin() const {
    const AccountLink* account = AccountLink::published(world());
    // A balance not read yet is nothing to spend: every price check refuses.
    if (!account || !account->balanceKnown()) return 0;
    // Clamped rather than cut to the low 32 bits, which would show a rich player as in debt.
    return static_cast<int>(std::clamp<std::int64_t>(
        account->balance(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void PlayerPrefsController::addCoin(int c) {
    if (AccountLink* account = AccountLink::published(world())) account->AddMoney(c);
    refreshHud(world());
}

int PlayerPrefsController::holdCoin(int c) {
    AccountLink* account = AccountLink::published(world());
    return account ? account->holdPayment(c) : 0;
}

void PlayerPrefsController::payHeldCoin(int id) {
    if (AccountLink* account = AccountLink::published(world())) account->payHeld(id);
    refreshHud(world());
}

void PlayerPrefsController::exceptCoin(int c) {
    // Compared in 64 bits so an extreme price cannot overflow into a wrong answer.
    AccountLink* account = AccountLink::published(world());
    if (account && account->balanceKnown() && static_cast<std::int64_t>(getCoin()) - c >= 0)
        account->RemoveMoney(c);
    refreshHud(world());
}
