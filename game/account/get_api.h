#pragma once
// The account client: holds the coin balance and the farm record for the whole run of the app.
// One object lives across scene loads; a second one that comes to life removes itself.
#include <cstdint>

#include "engine/core/component.h"
#include "game/persistence/farm_record.h"

class GetAPI : public eng::ComponentT<GetAPI> {
  public:
    static constexpr const char* kTypeName = "GetAPI";
    static GetAPI* instance;

    using LoDatData = ::LoDatData;

    void awake() override;
    void onDestroy() override;

    // In-memory balance changes; the server learns of them only at the next save.
    void AddMoney(int coin);
    void RemoveMoney(int coin);

    std::int64_t _money = 0;
    LoDatData data;
};
