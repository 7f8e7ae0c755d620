// The two four-slot queues of every factory: products waiting to be made ("listMake") and
// products made and waiting to be collected ("thuhoach").
#include <string>
#include <vector>

#include "game/persistence/player_prefs_controller.h"
#include "game/persistence/store_keys.h"

namespace {

// Adding, reading and removing all run over this many slots, so they have to share the one
// constant.
constexpr int kSlots = 4;

using Queue = StoreKey<int, std::string, int, int>;  // by tag, factory and slot

// Fills the first empty slot, even one between others: adding 9 to 5, 0, 7, 0 gives 5, 9, 7, 0.
// idsp must be above 0, or the slot still counts as empty.
void addToQueue(const Queue& queue, const std::string& objtag, int idNhamay, int idsp) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (queue.read(objtag, idNhamay, slot) <= 0) {
            queue.write(idsp, objtag, idNhamay, slot);
            return;
        }
    }
}

// Empty slots are skipped, so a position in the result may differ from the slot number: 5, 0, 7, 0
// reads as 5, 7.
std::vector<int> readQueue(const Queue& queue, const std::string& objtag, int idNhamay) {
    std::vector<int> ids;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int id = queue.read(objtag, idNhamay, slot);
        if (id > 0) ids.push_back(id);
    }
    return ids;
}

}  // namespace

void PlayerPrefsController::addListVp(const std::string& objtag, int idNhamay, int idsp) {
    addToQueue(store_keys::listMake, objtag, idNhamay, idsp);
}

std::vector<int> PlayerPrefsController::getListMake(const std::string& objtag, int idNhamay) const {
    return readQueue(store_keys::listMake, objtag, idNhamay);
}

void PlayerPrefsController::removeListMake(const std::string& objtag, int idNhamay, int count) {
    if (count < 1 || count > kSlots) return;
    const Queue& queue = store_keys::listMake;
    // With 5, 7, 9, 0 and a count of 3, this loop gives 7, 9, 9, 0. Going upwards reads each slot
    // before it is overwritten.
    for (int slot = 0; slot + 1 < count; ++slot)
        queue.write(queue.read(objtag, idNhamay, slot + 1), objtag, idNhamay, slot);
    // Clears the last used slot and those behind it, so the example ends as 7, 9, 0, 0.
    for (int slot = count - 1; slot < kSlots; ++slot) queue.write(0, objtag, idNhamay, slot);
}

void PlayerPrefsController::setThuhoach(const std::string& objtag, int idNhamay, int idsp) {
    addToQueue(store_keys::thuhoach, objtag, idNhamay, idsp);
}

std::vector<int> PlayerPrefsController::getListThuhoach(const std::string& objtag,
                                                        int idNhamay) const {
    return readQueue(store_keys::thuhoach, objtag, idNhamay);
}

void PlayerPrefsController::removeThuhoach(const std::string& objtag, int idNhamay, int index) {
    std::vector<int> ready = getListThuhoach(objtag, idNhamay);
    if (index < 0 || static_cast<std::size_t>(index) >= ready.size()) return;
    ready.erase(ready.begin() + index);
    // All slots are rewritten from the shortened list, which also closes gaps: removing index 1
    // from 5, 0, 7, 0 takes out the 7 and leaves 5, 0, 0, 0.
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        store_keys::thuhoach.write(i < ready.size() ? ready[i] : 0, objtag, idNhamay, slot);
    }
}

void PlayerPrefsController::removeListThuhoach(const std::string& objtag, int idNhamay) {
    for (int slot = 0; slot < kSlots; ++slot) store_keys::thuhoach.write(0, objtag, idNhamay, slot);
}
