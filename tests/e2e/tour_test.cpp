// A new player's tour by touch, in each language: an account with coins on the local server, a
// fresh data directory, level 1 and no development flag. The first visit plays every feature of
// the farm (tests/e2e/scripts/tour.script); the run's log names each control its taps pressed or
// clicked, so each stop is checked by what answered, in order, and what was bought is paid to the
// coin. Twelve minutes later on the game clock the second visit takes the gift balloon's gift and
// collects the cow's milk, the feed mill's product and the well's water: a scripted tap on an
// object that is not shown stops the run, so a clean exit means each was ready and collected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "harness/child_process.h"
#include "harness/server_process.h"
#include "harness/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using harness::readFile;

constexpr const char* kPassword = "tour-pass-1";

std::string loginAs(const std::string& user) {
    std::string text = readFile(fs::path(VELMORA_SCRIPTS_DIR) / "login.script");
    for (auto [key, value] : {std::pair<std::string, std::string>{"{user}", user},
                              std::pair<std::string, std::string>{"{password}", kPassword}})
        for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at))
            text.replace(at, key.size(), value);
    return text;
}

struct Visit {
    int exitCode;
    std::string log;
};

Visit visit(const fs::path& dir, const std::string& name, const std::string& script,
            const std::string& lang, const std::string& serverUrl, int frames,
            const std::string& clock) {
    const fs::path scriptFile = dir / (name + ".script");
    std::ofstream(scriptFile) << script;
    const fs::path log = dir / (name + ".log");
    const std::string command = std::string("\"") + VELMORA_APP_EXE + "\" --headless --frames " +
                                std::to_string(frames) + " --lang " + lang + " --clock \"" + clock +
                                "\" --data-dir \"" + (dir / "data").string() + "\" --account-url " +
                                serverUrl + " --script \"" + scriptFile.string() +
                                "\" --screenshot \"" + (dir / (name + ".png")).string() +
                                "\" > \"" + log.string() + "\" 2>&1";
    const int rc = std::system(command.c_str());
    return {rc, readFile(log)};
}

struct Stop {
    const char* feature;
    const char* line;  // what the log says once it was reached
};

// In the order the tour reaches them.
const std::vector<Stop> kStops = {
    {"a crop plot's seed bar, a seed pulled out", "pressed: SeedBar/Bar0/Scroll/Content/Seed"},
    {"a vegetable plot's seed bar", "clicked: SeedBar/Bar1/Close"},
    {"a fruit tree plot's seed bar", "clicked: SeedBar/Bar2/Close"},
    {"the guide", "clicked: GuideDialogs/DialogNVHD/ClickArea"},
    {"the house's achievements", "pressed: AchievementDialogs/DialogThanhtich/Panel/BtnClose"},
    {"the next locked plot, opened", "clicked: LandDialogs/DialogMoodat/Panel/BtnYes"},
    {"a map area, bought", "clicked: MapDialogs/DialogBuyMap/Panel/BtnYes"},
    {"a stone of the area, cleared", "clicked: LandDialogs/DialogVatpham/Panel/BtnYes"},
    {"the warehouse", "clicked: WarehouseDialogs/DialogKho/Panel/BtnClose"},
    {"the orders", "clicked: OrderDialogs/DialogOrder/Panel/BtnClose"},
    {"the calendar's first day", "daily reward: day 1 paid 100 coins"},
    {"the settings", "clicked: Dialogs/DialogSetting/Panel/BtnClose"},
    {"a portal link of the account panel", "headless, no browser opened: "},
    {"the account panel", "clicked: Account/DialogTaiKhoan/Panel/BtnClose"},
    {"the shop's pets", "clicked: ShopDialogs/DialogShop/Panel/Tab1"},
    {"the sixth pet, bought", "setTimeStartPets5"},
    {"a cowhouse from the shop",
     "clicked: ShopDialogs/DialogShop/Panel/Page0/Scroll/Content/Nha10"},
    {"the cowhouse, placed", "clicked: MoveButtons/groupBtnMove/BtnTick"},
    {"a cow, bought", "clicked: PenDialogs/DialogMuaGa/Panel/BtnYes"},
    {"a feed mill from the shop",
     "clicked: ShopDialogs/DialogShop/Panel/Page0/Scroll/Content/Nha1"},
    {"the feed mill, placed", "clicked: MoveButtons/groupBtnMove/BtnTick"},
    {"a well from the shop", "clicked: ShopDialogs/DialogShop/Panel/Page0/Scroll/Content/Nha13"},
    {"the well, placed", "clicked: MoveButtons/groupBtnMove/BtnTick"},
};

// What the first visit pays, in coins; the calendar's first day pays kDayOneGift.
constexpr int kDayOneGift = 100;
const std::vector<std::pair<const char*, int>> kPaid = {{"the next locked plot", 20000},
                                                        {"the south-west area", 1500},
                                                        {"a stone cleared", 1},
                                                        {"three wheat seeds", 15},
                                                        {"the Rottweiler", 3000},
                                                        {"the cowhouse", 600},
                                                        {"a cow", 50},
                                                        {"the cow's feed", 8},
                                                        {"the feed mill", 400},
                                                        {"the well", 350}};

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A login of our own: each login of the game replaces the session value the ids are.
std::string sessionOf(const harness::ServerProcess& server, const std::string& user) {
    return server.get("/api/user?username=" + user + "&pass=" + kPassword);
}

int balanceOf(const harness::ServerProcess& server, const std::string& user) {
    const std::string text = server.get("/api/user?id=" + sessionOf(server, user));
    return text.empty() || text.find_first_not_of("0123456789") != std::string::npos
               ? -1
               : std::stoi(text);
}

class Tour : public ::testing::TestWithParam<const char*> {};

TEST_P(Tour, ANewPlayerReachesEveryFeatureByTouch) {
    const std::string lang = GetParam();
    harness::ServerProcess server;
    ASSERT_TRUE(server.running());
    const std::string user = "tour_" + lang;
    ASSERT_FALSE(server.addUser(user, kPassword, 40000).empty());
    const fs::path dir = harness::makeTempDir("velmora-tour");
    ASSERT_FALSE(dir.empty());

    const std::string tour = readFile(fs::path(VELMORA_SCRIPTS_DIR) / "tour.script");
    const Visit first =
        visit(dir, "first", loginAs(user) + tour, lang, server.url(), 3660, "2026-03-15 10:00:00");
    ASSERT_EQ(first.exitCode, 0) << first.log;
    std::size_t from = 0;
    for (const Stop& stop : kStops) {
        const std::size_t at = first.log.find(stop.line, from);
        EXPECT_NE(at, std::string::npos)
            << "not reached: " << stop.feature << " (\"" << stop.line << "\")\n"
            << first.log;
        if (at != std::string::npos) from = at + 1;
    }
    const std::string record = server.get("/api/data?id=" + sessionOf(server, user));
    EXPECT_EQ(countOf(record, "\"idCay\":1"), 3) << "three wheat planted: " << record;
    EXPECT_NE(record.find("\"slodatkhoa\":1"), std::string::npos) << record;
    EXPECT_NE(record.find("\"soGa\":1"), std::string::npos) << "one cow in its pen: " << record;
    int expected = 40000 + kDayOneGift;
    std::string bought;
    for (const auto& [what, coins] : kPaid) {
        expected -= coins;
        bought += std::string(bought.empty() ? "" : ", ") + what;
    }
    const int afterFirst = balanceOf(server, user);
    EXPECT_EQ(afterFirst, expected) << "paid for " << bought;

    const std::string back = readFile(fs::path(VELMORA_SCRIPTS_DIR) / "tour_return.script");
    const Visit second =
        visit(dir, "second", loginAs(user) + back, lang, server.url(), 1860, "2026-03-15 10:12:00");
    ASSERT_EQ(second.exitCode, 0) << second.log;
    EXPECT_GT(balanceOf(server, user), afterFirst) << "the balloon's gift\n" << second.log;
}

INSTANTIATE_TEST_SUITE_P(Languages, Tour, ::testing::Values("en", "vi"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
