#pragma once
// What the save store needs of the account client, which is built on top of it: the coin
// balance and the farm record the client holds for the whole run. The client publishes itself
// here when it becomes the one client of the app, so the save store never includes it.
#include <cstdint>
#include <map>

#include "engine/core/published.h"
#include "game/persistence/farm_record.h"

class AccountLink {
  public:
    virtual ~AccountLink() = default;

    virtual std::int64_t balance() const = 0;
    // False while a logged-in session has not read the account's balance: it may not be spent.
    virtual bool balanceKnown() const = 0;
    // In-memory balance changes; the server learns of them only at the next save.
    virtual void AddMoney(int coin) = 0;
    virtual void RemoveMoney(int coin) = 0;
    virtual LoDatData& farmRecord() = 0;

    // Coins earned now and paid a moment later (a harvest pays after its effect). The client
    // holds them for the whole run, so a scene that closes first loses none, and pays them all
    // at once before any save that can be the last one (pause, focus lost, quit).
    int holdPayment(int coin) {
        held_[++lastHeld_] = coin;
        return lastHeld_;
    }
    // Pays a held payment once; nothing when it was paid already.
    void payHeld(int id) {
        auto it = held_.find(id);
        if (it == held_.end()) return;
        const int coin = it->second;
        held_.erase(it);
        AddMoney(coin);
    }
    void payAllHeld() {
        while (!held_.empty()) payHeld(held_.begin()->first);
    }

    // The world's client; null before one is created and after it is gone.
    static AccountLink* published(eng::World& world) { return eng::published<AccountLink>(world); }

  private:
    std::map<int, int> held_;  // id -> coins
    int lastHeld_ = 0;
};
