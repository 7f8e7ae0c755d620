// Rules that need no server: usable ids, balance answers, log form of a login answer, portal
// addresses and settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/services/log.h"
#include "game/account/account_texts.h"
#include "game/account/portal_links.h"
#include "game/account/settings.h"

namespace {

// An absent id and an empty one are separate cases, hence the optional.
struct IdCase {
    std::optional<std::string> id;
    bool usable;
};

// "0" and "-1" are refused as exact texts, not as numbers: "00" and "-2" pass.
TEST(UsableId, Table) {
    const IdCase cases[] = {{std::nullopt, false}, {"", false},  {"0", false},     {"-1", false},
                            {"7", true},           {"00", true}, {"a3f9c2", true}, {"-2", true}};
    for (const IdCase& c : cases)
        EXPECT_EQ(isUsableUserId(c.id), c.usable) << (c.id ? "\"" + *c.id + "\"" : "absent");
}

struct MoneyCase {
    const char* body;
    // No value means that the body is not a balance, which must stay distinct from a balance of 0.
    std::optional<std::int64_t> value;
};

// Whitespace around the number and a single sign are accepted, but the rest must be digits to the
// end. Both limits of the 64-bit range are read exactly, and one past the upper limit gives no
// value instead of wrapping round.
TEST(MoneyAnswer, Table) {
    const MoneyCase cases[] = {
        {"42", 42},
        {" 42\r\n", 42},
        {"-7", -7},
        {"+5", 5},
        {"\t-9223372036854775808\n", INT64_MIN},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"abc", std::nullopt},
        {"12x", std::nullopt},
        {"1 2", std::nullopt},
        {"+-3", std::nullopt},
        {"--3", std::nullopt},
        {"3.5", std::nullopt},
        {"null", std::nullopt},
    };
    for (const MoneyCase& c : cases) EXPECT_EQ(parseMoney(c.body), c.value) << '"' << c.body << '"';
}

// "-1" and "0" are not usable ids and are logged as they stand; a text that could be an id is
// replaced by a fixed one.
TEST(LoginLog, NeverCarriesAnId) {
    EXPECT_EQ(loginAnswerForLog("-1"), "-1");
    EXPECT_EQ(loginAnswerForLog("0"), "0");
    EXPECT_EQ(loginAnswerForLog("9f86d081884c7d659a2feaa0c55ad015"), "(user id)");
}

// The three bases differ, so a link built on the wrong one fails its comparison. The spelling of
// the key belongs to the page: tabs 756 and 757 take "UserID", 758 and 759 take "userid".
TEST(PortalLinks, PagesAndKeysAsTheGameOpensThem) {
    AccountSettings s;
    s.accountServerUrl = "http://api.test";
    s.accountPortalUrl = "https://account.test";
    s.webPortalUrl = "https://web.test";
    const std::string id = "ab12";
    EXPECT_EQ(portal_links::napTien(s, id), "https://web.test/Default.aspx?tabid=757&UserID=ab12");
    EXPECT_EQ(portal_links::rutTien(s, id), "https://web.test/Default.aspx?tabid=756&UserID=ab12");
    EXPECT_EQ(portal_links::lsGioiThieu(s, id),
              "https://web.test/Default.aspx?tabid=758&userid=ab12");
    EXPECT_EQ(portal_links::lsGiaoDich(s, id),
              "https://web.test/Default.aspx?tabid=759&userid=ab12");
    // Shown and copied referral links differ only in their base.
    EXPECT_EQ(portal_links::gioiThieuShown(s, id),
              "https://web.test/Default.aspx?tabid=605&ref=ab12");
    EXPECT_EQ(portal_links::gioiThieuCopied(s, id),
              "https://account.test/Default.aspx?tabid=605&ref=ab12");
    // The return address is percent-encoded, so its own "?" and "=" do not mix with the outer
    // query; decoded it reads /Default.aspx?tabid=55.
    EXPECT_EQ(portal_links::registration(s),
              "https://account.test/Default.aspx?tabid=605&returnurl=%2fDefault.aspx%3ftabid%3d55");
    EXPECT_EQ(portal_links::napTien(s, ""), "https://web.test/Default.aspx?tabid=757&UserID=");
}

// With no portal address set, both links fall back to the default address of the account server.
TEST(PortalLinks, PortalsDefaultToTheAccountServer) {
    AccountSettings s;
    EXPECT_EQ(portal_links::gioiThieuCopied(s, "x"),
              "http://127.0.0.1:8765/Default.aspx?tabid=605&ref=x");
    EXPECT_EQ(portal_links::napTien(s, "x"),
              "http://127.0.0.1:8765/Default.aspx?tabid=757&UserID=x");
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so two tests of this fixture do not share a
        // directory.
        dir = std::filesystem::temp_directory_path() /
              ("velmora-settings-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // A value inherited from the shell would otherwise be picked up by
        // applyAccountEnvironment.
        unsetenv("VELMORA_ACCOUNT_URL");
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a value set by one test would carry
        // over into the next.
        unsetenv("VELMORA_ACCOUNT_URL");
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // settings are read.
    void writeFile(const std::string& text) { std::ofstream(dir / "settings.json") << text; }
    std::filesystem::path dir;
};

// Each source overwrites the one applied before it: the address goes from file.test to
// env.test:9000 to flag.test. The precedence therefore lies in the order of the calls.
TEST_F(SettingsTest, FileThenEnvironmentThenFlags) {
    writeFile(R"({"accountServerUrl": "http://file.test/", "webPortalUrl": "https://web.test",
                 "storeLinkGame1": "https://store.test/a/", "sound": 1})");
    AccountSettings s;
    applyAccountSettingsFile(dir / "settings.json", s);
    EXPECT_EQ(s.accountServerUrl, "http://file.test");  // no doubled slash before the paths
    EXPECT_EQ(s.webPortal(), "https://web.test");
    // The file names no account portal, so the account server's address stands in for it.
    EXPECT_EQ(s.accountPortal(), "http://file.test");
    EXPECT_EQ(s.storeLinkGame1, "https://store.test/a/");  // store links are kept as written

    setenv("VELMORA_ACCOUNT_URL", "http://env.test:9000", 1);
    applyAccountEnvironment(s);
    EXPECT_EQ(s.accountServerUrl, "http://env.test:9000");

    // A flag takes its value from the next argument or from after "=". Both forms are removed
    // together with their values, and the other arguments come back in order.
    const auto rest = applyAccountFlags({"--headless", "--account-url", "http://flag.test",
                                         "--store-link-2=https://store.test/b", "--frames", "5"},
                                        s);
    EXPECT_EQ(s.accountServerUrl, "http://flag.test");
    EXPECT_EQ(s.storeLinkGame2, "https://store.test/b");
    EXPECT_EQ(rest, (std::vector<std::string>{"--headless", "--frames", "5"}));
    EXPECT_TRUE(isAccountFlag("--web-portal-url"));
    EXPECT_TRUE(isAccountFlag("--account-portal-url=x"));
    EXPECT_FALSE(isAccountFlag("--frames"));
}

TEST_F(SettingsTest, BadFileChangesNothingAndIsNotEchoed) {
    // The string is never closed and holds a raw line break and a control byte; echoed in an error
    // message, it would start a log line of its own.
    const std::string forged = "{\"accountServerUrl\": \"http://u:secret@x\n[error] forged\x01";
    for (const std::string& text : {std::string("{not json"), std::string("[1, 2]"),
                                    std::string(R"({"accountServerUrl": 5})"), forged}) {
        // A new capture for each text, so the "settings: " message found below belongs to this
        // file and not to an earlier one.
        eng::LogCapture log;
        writeFile(text);
        AccountSettings s;
        applyAccountSettingsFile(dir / "settings.json", s);
        EXPECT_EQ(s.accountServerUrl, AccountSettings::kLocalServerUrl) << text;
        EXPECT_TRUE(log.contains("settings: ")) << text;
        EXPECT_FALSE(log.contains("secret") || log.contains("forged") || log.contains("not json"))
            << text;
    }
    AccountSettings s;
    applyAccountSettingsFile(dir / "absent.json", s);
    EXPECT_EQ(s.accountServerUrl, AccountSettings::kLocalServerUrl);
}

}  // namespace
