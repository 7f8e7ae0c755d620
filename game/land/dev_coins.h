#pragma once
// Development aid: `velmora --coins N` (or VELMORA_DEV_COINS=N) sets the account client's
// in-memory balance once per run, so the farm can be played without an account server. Nothing
// is written to the server or the save store by it.
namespace eng {
class World;
}

namespace land {
void applyDevCoins(eng::World& world);
}
