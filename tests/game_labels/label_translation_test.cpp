// Fixed labels follow the device's language when they are shown.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/world.h"
#include "engine/services/kv_store.h"
#include "engine/services/system_services.h"
#include "engine/ui/ui_label.h"
#include "game/core/dialogs/bilingual_text.h"
#include "game/shell/label_table.h"
#include "game/shell/language_choice.h"
#include "game/shell/language_controll.h"
#include "game/shell/loichao_theo_gio.h"

namespace {

struct LabelTest : ::testing::Test {
    eng::World world;

    ~LabelTest() override { eng::setLanguageOverride(""); }

    // A hidden label with the text, translated by LanguageControll.
    eng::GameObject& label(const std::string& text) {
        eng::GameObject* o = world.createObject("Label");
        o->setActive(false);
        o->addComponent<eng::UILabel>()->text = text;
        o->addComponent<LanguageControll>();
        return *o;
    }
    static std::string textOf(eng::GameObject& o) { return o.getComponent<eng::UILabel>()->text; }
    static std::string shown(eng::GameObject& o) {
        o.setActive(true);
        return textOf(o);
    }
};

TEST(LabelTable, HasEveryRowOnceUnderItsEnglishText) {
    std::set<std::string_view> english;
    for (const auto& [en, vi] : labelRows()) {
        EXPECT_TRUE(english.insert(en).second) << "twice: " << en;
        EXPECT_EQ(vietnameseLabel(en), vi);
    }
    EXPECT_EQ(english.size(), kLabelRows);
}

TEST_F(LabelTest, VietnameseDeviceShowsTheRowsText) {
    eng::setLanguageOverride("vi");
    const struct {
        const char* english;
        const char* vietnamese;  // the text shown
    } cases[] = {
        {"Daily", "Quà tặng"},
        {"Day 1", "Ngày 1"},
        {"Day 7", "Ngày 7"},
        {"Productrs", "Sản phẩm"},  // the row's own spelling
        {"Setting", "Cài đặt"},
        {"-25% time", "-25% thời gian"},
        {"Hello! My name is Liska, welcome to the Velmora.",
         "Chào bạn! Tôi tên là Liska, chào mừng bạn đến với Velmora."},
        {"No product", "Không có sản phẩm"},  // two rows, one Vietnamese text
        {"No material", "Không có sản phẩm"},
        // No row: left as authored.
        {"Products", "Products"},
        {"Settings", "Settings"},
        {"Yes ", "Yes "},
        {"yes", "yes"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(label(c.english)), c.vietnamese) << c.english;
}

TEST_F(LabelTest, EnglishDeviceKeepsTheAuthoredText) {
    eng::setLanguageOverride("en");
    for (const char* text : {"Daily", "Productrs", "No product"})
        EXPECT_EQ(shown(label(text)), text);
}

TEST_F(LabelTest, ShowingAgainChangesNothingAndLaterTextsAreLeftAlone) {
    eng::setLanguageOverride("vi");
    eng::GameObject& o = label("Receive");
    EXPECT_EQ(shown(o), "Nhận");
    o.setActive(false);
    EXPECT_EQ(shown(o), "Nhận");
    // Text written by code after the label is shown is not touched until it is shown again.
    o.getComponent<eng::UILabel>()->text = "Received";
    world.step(1.0f / 60);
    EXPECT_EQ(textOf(o), "Received");
}

TEST_F(LabelTest, OnlyTheFirstLabelOfTheObjectIsRead) {
    eng::setLanguageOverride("vi");
    eng::GameObject& o = label("Yes");
    o.addComponent<eng::UILabel>()->text = "Finish";
    o.setActive(true);
    EXPECT_EQ(o.getComponents<eng::UILabel>()[1]->text, "Finish");
    EXPECT_EQ(textOf(o), "Có");
}

// A label that carries both translators shows the two-language pair, whichever comes first.
TEST_F(LabelTest, BesideTheTwoLanguageTextItsPairWinsInEitherOrder) {
    for (const char* language : {"vi", "en"}) {
        eng::setLanguageOverride(language);
        const std::string expected = std::string(language) == "vi" ? "Quà" : "Gifts";
        for (bool translatorFirst : {true, false}) {
            eng::GameObject* o = world.createObject("Both");
            o->setActive(false);
            o->addComponent<eng::UILabel>()->text = "Daily";
            if (translatorFirst) o->addComponent<LanguageControll>();
            auto* pair = o->addComponent<BilingualText>();
            pair->vi = "Quà";
            pair->en = "Gifts";
            if (!translatorFirst) o->addComponent<LanguageControll>();
            for (int showing = 0; showing < 2; ++showing) {
                o->setActive(true);
                EXPECT_EQ(textOf(*o), expected) << language << " " << translatorFirst;
                o->setActive(false);
            }
        }
    }
}

}  // namespace

namespace {

// The player's language can change while a label is shown: it turns back to its English, and a
// text code wrote since is the new English.
TEST_F(LabelTest, LanguageChangeTurnsAShownLabelBackAndForth) {
    eng::setLanguageOverride("vi");
    eng::GameObject& o = label("Receive");
    EXPECT_EQ(shown(o), "Nhận");
    eng::setLanguageOverride("en");
    o.getComponent<LanguageControll>()->apply();
    EXPECT_EQ(textOf(o), "Receive");
    o.getComponent<eng::UILabel>()->text = "Received";
    eng::setLanguageOverride("vi");
    o.getComponent<LanguageControll>()->apply();
    EXPECT_EQ(textOf(o), "Đã nhận");
}

TEST_F(LabelTest, StoredChoiceIsUsedUnlessTheCommandLineChose) {
    const struct {
        const char* flag;    // --lang, "" for none
        const char* stored;  // nullptr: nothing stored
        const char* spoken;
    } cases[] = {
        {"", nullptr, "en"},  // the device's (the test system's is English)
        {"", "vi", "vi"},
        {"en", "vi", "en"},
        {"", "fr", "en"},  // not a choice: the device's, and the value is left as it is
    };
    for (const auto& c : cases) {
        eng::setPrefs(eng::makeMemoryStore());
        eng::setLanguageOverride(c.flag);
        if (c.stored) eng::prefs().setString(kLanguageKey, c.stored);
        applyStoredLanguage();
        EXPECT_EQ(spokenLanguage(), c.spoken) << c.flag << " " << (c.stored ? c.stored : "-");
        if (c.stored) {
            EXPECT_EQ(eng::prefs().getString(kLanguageKey), c.stored);
        }
    }
    eng::setPrefs(nullptr);
}

TEST(Greeting, FollowsTheHourOfTheGameClock) {
    using Buoi = LoichaoTheoGio::Buoi;
    const struct {
        int hour;
        Buoi buoi;
    } cases[] = {{3, Buoi::Toi},    {4, Buoi::Sang},   {11, Buoi::Sang},
                 {12, Buoi::Chieu}, {17, Buoi::Chieu}, {18, Buoi::Toi}};
    for (const auto& c : cases) EXPECT_EQ(LoichaoTheoGio::buoiOf(c.hour), c.buoi) << c.hour;
    EXPECT_EQ(LoichaoTheoGio::greeting(Buoi::Chieu, false), "Good afternoon, farm!");
    EXPECT_EQ(LoichaoTheoGio::greeting(Buoi::Sang, true), "Chào buổi sáng, nông trại!");
}

}  // namespace
