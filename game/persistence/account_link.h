#pragma once
// What the save store needs of the account client, which is built on top of it: the coin
// balance and the farm record the client holds for the whole run. The client publishes itself
// here when it becomes the one client of the app, so the save store never includes it.
#include <cstdint>

#include "game/persistence/farm_record.h"

class AccountLink {
  public:
    virtual ~AccountLink() = default;

    virtual std::int64_t balance() const = 0;
    // In-memory balance changes; the server learns of them only at the next save.
    virtual void AddMoney(int coin) = 0;
    virtual void RemoveMoney(int coin) = 0;
    virtual LoDatData& farmRecord() = 0;

    // The published client; null before one is created and after it is gone.
    static inline AccountLink* published = nullptr;
};
