// Levels: the level-up sequence and its dialog in the farm scene, and the level lock of
// catalogue entries.
#include <memory>

#include "engine/content/assets.h"
#include "engine/services/random.h"
#include "engine/services/system_services.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "game/catalogue/data_level.h"
#include "game/core/levels/level_up_controll.h"
#include "game/core/levels/unlock_item.h"
#include "gameplay_fixture.h"

namespace hub_test {
namespace {

struct CountingAdverts : eng::AdvertService {
    int* shown;
    explicit CountingAdverts(int* counter) : shown(counter) {}
    void showFullScreen() override { ++*shown; }
};

struct LevelUpTest : GamePlayScene {
    int adverts = 0;
    LevelUpTest() { eng::setAdverts(std::make_unique<CountingAdverts>(&adverts)); }
    // Runs before the adverts member is destroyed, so the service holding its address is replaced
    // while that address is still valid.
    ~LevelUpTest() override { eng::setAdverts(std::make_unique<eng::AdvertService>()); }

    eng::GameObject* levelDialog() const { return dialog(HubLevels::kLevelUpDialog); }
    LevelUpControll& controll() const { return *levelDialog()->getComponent<LevelUpControll>(); }
    std::string label(const std::string& path) const {
        return at(path)->getComponent<eng::UILabel>()->text;
    }
};

struct Rise {
    int from;
    int to;
    bool advert;
};

TEST_F(LevelUpTest, RisesToTheCapShowsTheDialogAndPaysEveryTime) {
    // The first rise, 1 to 2, shows no advert, while 2 to 3 does. At 50 the level stays put, yet
    // the dialog, the advert and the payment still come.
    for (Rise r : {Rise{1, 2, false}, Rise{2, 3, true}, Rise{49, 50, true}, Rise{50, 50, true}}) {
        SCOPED_TRACE(r.from);
        prefs->setLevel(r.from);
        // Balance and counter start from zero in each case, so the checks below see this rise
        // alone. The dialog stays open from one case to the next, so a rise must also pay while it
        // is already showing.
        api->_money = 0;
        adverts = 0;
        hub->levels.levelUp();
        frame();
        EXPECT_EQ(prefs->getLevel(), r.to);
        EXPECT_TRUE(levelDialog()->activeInHierarchy());
        EXPECT_TRUE(Until::flags(world).showPanel);
        EXPECT_EQ(adverts, r.advert ? 1 : 0);
        EXPECT_EQ(label("LevelDialogs/DialogLevelUp/Panel/Star/Level"), std::to_string(r.to));
        const int reward = controll().lastReward();
        // The bounds use the level reached, not the one left: rising from 1 to 2 pays 100 to 199.
        EXPECT_GE(reward, r.to * 50);
        EXPECT_LT(reward, r.to * 100);
        EXPECT_EQ(api->_money, reward);
        EXPECT_EQ(label("LevelDialogs/DialogLevelUp/Panel/Reward/Text"),
                  "+ " + std::to_string(reward));
        EXPECT_EQ(hub->hud.arTxtUi[1]->text, std::to_string(reward));
    }
    // The collect button closes it.
    press("LevelDialogs/DialogLevelUp/Panel/BtnCollect");
    // Closing takes a moment, so the dialog and the panel flag are checked only after it has had
    // time to finish.
    run(0.6f);
    EXPECT_FALSE(levelDialog()->activeInHierarchy());
    EXPECT_FALSE(Until::flags(world).showPanel);
}

TEST_F(LevelUpTest, RewardIsDrawnFromFiftyToBelowAHundredTimesTheLevel) {
    // A fixed seed makes the draws repeat from run to run, so the check on both ends of the range
    // cannot fail by chance.
    eng::Random::seed(7);
    for (int level : {1, 10}) {
        prefs->setLevel(level);
        api->_money = 0;
        // low starts far above any possible reward and high below any, so the first draw sets
        // both.
        int low = 1 << 30, high = 0;
        std::int64_t paid = 0;
        for (int i = 0; i < 3000; ++i) {
            // Each activation draws and pays a new reward. Going round levelUp() keeps the
            // player's level fixed, so all 3000 draws share one range.
            levelDialog()->setActive(true);
            low = std::min(low, controll().lastReward());
            high = std::max(high, controll().lastReward());
            paid += controll().lastReward();
            levelDialog()->setActive(false);
        }
        EXPECT_GE(low, level * 50) << level;
        EXPECT_LT(high, level * 100) << level;
        EXPECT_EQ(api->_money, paid) << level;
        // Level 1 has only 50 possible rewards, about 60 draws for each if evenly spread. Level 10
        // has 500, about 6 each, so an end could be missed and only the bounds are checked there.
        if (level == 1) {  // both ends of the range are reached
            EXPECT_EQ(low, 50);
            EXPECT_EQ(high, 99);
        }
    }
}

TEST_F(LevelUpTest, ShowsThePicturesOfWhatTheLevelUnlocks) {
    std::shared_ptr<DataLevel> table = eng::Assets::get<DataLevel>("dataLevel");
    ASSERT_NE(table, nullptr);
    // Rows 0 to 50, so a level up to the cap of 50 is used directly as the row index.
    ASSERT_EQ(table->data.size(), 51u);
    prefs->setLevel(2);
    hub->levels.levelUp();
    frame();
    // The rise from 2 lands on 3, and the pictures come from the row of the level reached.
    const auto& icons = table->data[3].icons;
    // With no icons the loop would only check hidden slots and never compare a picture.
    ASSERT_FALSE(icons.empty());
    ASSERT_EQ(controll().itemRewards.size(), 6u);
    for (std::size_t i = 0; i < controll().itemRewards.size(); ++i) {
        eng::UIImage* slot = controll().itemRewards[i].get();
        // Slots are filled from the front, and those beyond the last icon are switched off.
        EXPECT_EQ(slot->gameObject().activeSelf(), i < icons.size()) << i;
        if (i < icons.size()) {
            EXPECT_EQ(slot->sprite, icons[i]) << i;
        }
    }
}

// A catalogue entry laid out as shop entries are: a name, an icon, a lock overlay with its
// caption, a price tag with a spare gem price, an owned marker; the parts named as the content
// names them.
struct EntryTest : HubWorld {
    eng::GameObject* entry = nullptr;
    UnlockItem* lock = nullptr;
    eng::UIButton* button = nullptr;

    UnlockItem& makeEntry(int levelUnlock) {
        entry = world.createObject("Entry");
        // Kept inactive while it is put together, so the lock first becomes active in show(), when
        // its level, parts and flags are all set.
        entry->setActive(false);
        button = entry->addComponent<eng::UIButton>();
        // The order matters: the tests reach these parts by child index, 0 for Name up to 4 for
        // Owned.
        for (const char* name : {"Name", "Icon", "Lock", "Price", "Owned"})
            world.createObject(name, entry);
        lock = entry->addComponent<UnlockItem>();
        lock->levelUnlock = levelUnlock;
        lock->icon = entry->child(1)->addComponent<eng::UIImage>();
        lock->objLock = entry->child(2);
        lock->txtLock =
            world.createObject("Caption", entry->child(2))->addComponent<eng::UILabel>();
        lock->coin = entry->child(3);
        world.createObject("Coins", entry->child(3));
        // Second child of Price, after Coins, which is why the caption test looks it up as
        // child(3)->child(1).
        lock->spareParts.emplace_back(world.createObject("Gems", entry->child(3)));
        lock->objOwned = entry->child(4);
        return *lock;
    }
    // Switching off first makes every call a real activation, even if the entry was already
    // showing.
    void show() {
        entry->setActive(false);
        entry->setActive(true);
    }
    bool shown(std::size_t child) const { return entry->child(child)->activeSelf(); }
    std::string caption() const { return lock->txtLock->text; }
};

TEST_F(EntryTest, LockedBelowTheUnlockLevelWithItsCaption) {
    struct Case {
        int level;
        const char* lang;
        bool locked;
        const char* caption;
    };
    // Reaching the unlock level is enough: 5 against 5 is open, 4 against 5 is locked. The caption
    // is written in both states and follows the language.
    for (Case c : {Case{5, "en", false, "Unlock Level 5"}, Case{4, "en", true, "Unlock Level 5"},
                   Case{4, "vi", true, "Mở khóa cấp 5"}, Case{50, "vi", false, "Mở khóa cấp 5"}}) {
        SCOPED_TRACE(std::to_string(c.level) + c.lang);
        eng::setLanguageOverride(c.lang);
        prefs->setLevel(c.level);
        makeEntry(5);
        show();
        EXPECT_EQ(lock->locked(), c.locked);
        EXPECT_EQ(button->interactable, !c.locked);
        EXPECT_EQ(shown(2), c.locked) << "lock overlay";
        EXPECT_EQ(shown(3), !c.locked) << "price";
        EXPECT_EQ(caption(), c.caption);
        // activeSelf() reads the part's own switch, so this holds even where the whole price tag
        // is hidden by the lock.
        EXPECT_FALSE(entry->child(3)->child(1)->activeSelf()) << "spare gem price";
        // entry, lock and button point at destroyed objects from here until makeEntry() sets them
        // again.
        world.destroy(entry);
        frame();
    }
}

TEST_F(EntryTest, ABuiltBuildingTakesItsStoredUnlockLevel) {
    prefs->setLevel(10);
    prefs->setBuildingObj("nhamay", 2, 1);
    prefs->setLevelUnlockObj("nhamay", 2, 15);
    // With the building check on, the stored 15 replaces the entry's own 1, and a level 10 player
    // is locked out. With it off, the 1 stays and the entry is open.
    for (bool building : {true, false}) {
        UnlockItem& item = makeEntry(1);
        item.tagobj = "nhamay";
        item.idnha = 2;
        item.checkBuildingObj = building;
        show();
        EXPECT_EQ(item.levelUnlock, building ? 15 : 1);
        EXPECT_EQ(item.locked(), building);
        EXPECT_EQ(caption(), building ? "Unlock Level 15" : "Unlock Level 1");
        world.destroy(entry);
        frame();
    }
}

TEST_F(EntryTest, PetEntriesShowPriceOrOwnedMarker) {
    struct Case {
        const char* name;
        bool bought;
        int petOnMap;
        bool price;
        bool owned;
    };
    prefs->setLevel(3);
    for (Case c : {Case{"not bought", false, 0, true, false},
                   Case{"bought, on the map", true, 4, false, false},
                   Case{"bought, another on the map", true, 1, false, true}}) {
        SCOPED_TRACE(c.name);
        // A bought pet stays in the store, so each case needs an empty one, and the level has to
        // be written again afterwards.
        test_support::AppServices::freshStore();
        prefs->setLevel(3);
        if (c.bought) prefs->setBuyPets(4);
        prefs->setPets(c.petOnMap);
        UnlockItem& item = makeEntry(1);
        item.checkPest = true;
        item.idnha = 4;
        // Switched on beforehand, so a hidden marker proves that the entry itself turned it off.
        entry->child(4)->setActive(true);
        show();
        EXPECT_EQ(shown(3), c.price);
        EXPECT_EQ(shown(4), c.owned);
        EXPECT_TRUE(button->interactable);
        world.destroy(entry);
        frame();
    }
}

TEST_F(EntryTest, AProductButtonHasNoPriceTag) {
    prefs->setLevel(2);
    UnlockItem& item = makeEntry(3);
    item.checkItemake = true;
    // Price still exists as a child, but the lock no longer refers to it, so it stays visible
    // although the entry is locked.
    item.coin = nullptr;
    show();
    EXPECT_TRUE(item.locked());
    EXPECT_TRUE(shown(2));
    EXPECT_TRUE(shown(3)) << "a part that is not the entry's price is left alone";
    EXPECT_EQ(caption(), "Unlock Level 3");
}

}  // namespace
}  // namespace hub_test
