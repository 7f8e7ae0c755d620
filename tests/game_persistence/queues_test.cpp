/*
 * Checks the two four-slot queues, listMake and thuhoach, that the save store keeps for a factory
 * with one int key per slot. storeSlots and slots reach those keys directly, so a case sets the
 * raw slots, makes one call on the store and compares the raw slots again. A slot holds an item
 * only when it is above zero, which means gaps can occur between items.
 */
#include <string>
#include <vector>

#include "farm_fixture.h"

namespace {

struct QueueTest : FarmFixture {
    // values needs at least four entries, one for each slot. Slot 1 of listMake is stored under
    // listMakemaysua21.
    void storeSlots(const char* queue, std::vector<int> values) {
        for (int slot = 0; slot < 4; ++slot)
            eng::prefs().setInt(queue + std::string("maysua2") + std::to_string(slot),
                                values[slot]);
    }
    // A slot without a key reads as 0, which is empty.
    std::vector<int> slots(const char* queue) {
        std::vector<int> out;
        for (int slot = 0; slot < 4; ++slot)
            out.push_back(
                eng::prefs().getInt(queue + std::string("maysua2") + std::to_string(slot), 0));
        return out;
    }
};

TEST_F(QueueTest, AddFillsTheFirstEmptySlot) {
    const struct {
        std::vector<int> before, after;
    } cases[] = {
        {{0, 0, 0, 0}, {9, 0, 0, 0}},
        {{5, 0, 7, 0}, {5, 9, 7, 0}},
        {{5, -2, 7, 0}, {5, 9, 7, 0}},  // a negative slot is empty
        {{5, 6, 7, 8}, {5, 6, 7, 8}},   // full: dropped
    };
    // Both queues must fill alike, though each has its own method for adding.
    for (const char* queue : {"listMake", "thuhoach"}) {
        for (const auto& c : cases) {
            storeSlots(queue, c.before);
            if (std::string(queue) == "listMake") {
                prefs->addListVp("maysua", 2, 9);
            } else {
                prefs->setThuhoach("maysua", 2, 9);
            }
            EXPECT_EQ(slots(queue), c.after) << queue;
        }
    }
}

TEST_F(QueueTest, ListsSkipEmptySlots) {
    storeSlots("listMake", {5, 0, 7, -1});
    // Gaps are left out of the result, so a position in this list is not a slot number: 7 is entry
    // 1 but sits in slot 2.
    EXPECT_EQ(prefs->getListMake("maysua", 2), (std::vector<int>{5, 7}));
    storeSlots("thuhoach", {0, 3, 0, 4});
    EXPECT_EQ(prefs->getListThuhoach("maysua", 2), (std::vector<int>{3, 4}));
}

TEST_F(QueueTest, RemoveDropsTheHeadAndMovesTheRestForward) {
    const struct {
        int count;
        std::vector<int> after;
    } cases[] = {
        {1, {0, 0, 0, 0}}, {2, {2, 0, 0, 0}}, {3, {2, 3, 0, 0}},
        {4, {2, 3, 4, 0}}, {0, {1, 2, 3, 4}}, {5, {1, 2, 3, 4}},
    };
    // count is the number of items the caller takes the queue to hold. Items 2 to count move one
    // slot forward and the slots after them are emptied: with count 2, {1, 2, 3, 4} becomes {2, 0,
    // 0, 0}. Counts outside 1 to 4 change nothing.
    for (const auto& c : cases) {
        storeSlots("listMake", {1, 2, 3, 4});
        prefs->removeListMake("maysua", 2, c.count);
        EXPECT_EQ(slots("listMake"), c.after) << c.count;
    }
    storeSlots("listMake", {1, 2, 0, 0});
    prefs->removeListMake("maysua", 2, 2);
    EXPECT_EQ(slots("listMake"), (std::vector<int>{2, 0, 0, 0}));
}

}  // namespace

namespace {

TEST_F(QueueTest, CollectedProductsLeaveTheReadyList) {
    const struct {
        std::vector<int> before;
        int index;
        std::vector<int> after;
    } cases[] = {
        {{3, 0, 4, 5}, 1, {3, 5, 0, 0}},  // entry 1 of the list (4), gaps closed
        {{3, 4, 0, 0}, 0, {4, 0, 0, 0}},
        {{3, 4, 0, 0}, 2, {3, 4, 0, 0}},  // past the end: nothing
        {{3, 4, 0, 0}, -1, {3, 4, 0, 0}},
    };
    for (const auto& c : cases) {
        storeSlots("thuhoach", c.before);
        // The index counts items, not slots: {3, 0, 4, 5} lists as 3, 4, 5, so index 1 removes the
        // 4 from slot 2. What remains is written back from slot 0.
        prefs->removeThuhoach("maysua", 2, c.index);
        EXPECT_EQ(slots("thuhoach"), c.after) << c.index;
    }
    storeSlots("thuhoach", {3, 4, 5, 6});
    prefs->removeListThuhoach("maysua", 2);
    EXPECT_EQ(slots("thuhoach"), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
