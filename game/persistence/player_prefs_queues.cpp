// The two four-slot queues of every factory: products waiting to be made ("listMake") and
// products made and waiting to be collected ("thuhoach").
#include <string>
#include <vector>

#include "engine/services/kv_store.h"
#include "game/persistence/player_prefs_controller.h"
#include "game/persistence/prefs_key.h"

namespace {

constexpr int kSlots = 4;

std::string slotKey(const char* queue, const std::string& objtag, int idNhamay, int slot) {
    return prefsKey(queue, objtag, idNhamay, slot);
}

void addToQueue(const char* queue, const std::string& objtag, int idNhamay, int idsp) {
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::string key = slotKey(queue, objtag, idNhamay, slot);
        if (eng::prefs().getInt(key, 0) <= 0) {
            eng::prefs().setInt(key, idsp);
            return;
        }
    }
}

std::vector<int> readQueue(const char* queue, const std::string& objtag, int idNhamay) {
    std::vector<int> ids;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int id = eng::prefs().getInt(slotKey(queue, objtag, idNhamay, slot), 0);
        if (id > 0) ids.push_back(id);
    }
    return ids;
}

}  // namespace

void PlayerPrefsController::addListVp(const std::string& objtag, int idNhamay, int idsp) {
    addToQueue("listMake", objtag, idNhamay, idsp);
}

std::vector<int> PlayerPrefsController::getListMake(const std::string& objtag, int idNhamay) const {
    return readQueue("listMake", objtag, idNhamay);
}

void PlayerPrefsController::removeListMake(const std::string& objtag, int idNhamay, int count) {
    if (count < 1 || count > kSlots) return;
    auto key = [&](int slot) { return slotKey("listMake", objtag, idNhamay, slot); };
    for (int slot = 0; slot + 1 < count; ++slot)
        eng::prefs().setInt(key(slot), eng::prefs().getInt(key(slot + 1), 0));
    for (int slot = count - 1; slot < kSlots; ++slot) eng::prefs().setInt(key(slot), 0);
}

void PlayerPrefsController::setThuhoach(const std::string& objtag, int idNhamay, int idsp) {
    addToQueue("thuhoach", objtag, idNhamay, idsp);
}

std::vector<int> PlayerPrefsController::getListThuhoach(const std::string& objtag,
                                                        int idNhamay) const {
    return readQueue("thuhoach", objtag, idNhamay);
}

void PlayerPrefsController::removeThuhoach(const std::string& objtag, int idNhamay, int index) {
    std::vector<int> ready = getListThuhoach(objtag, idNhamay);
    if (index < 0 || static_cast<std::size_t>(index) >= ready.size()) return;
    ready.erase(ready.begin() + index);
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        eng::prefs().setInt(slotKey("thuhoach", objtag, idNhamay, slot),
                            i < ready.size() ? ready[i] : 0);
    }
}

void PlayerPrefsController::removeListThuhoach(const std::string& objtag, int idNhamay) {
    for (int slot = 0; slot < kSlots; ++slot)
        eng::prefs().setInt(slotKey("thuhoach", objtag, idNhamay, slot), 0);
}
