// Input rules and the command line.
#include <gtest/gtest.h>

#include "server/account_rules.h"
#include "server/cli.h"
#include "server/html.h"

namespace account_server {
namespace {

TEST(ParseInt64, AcceptsOnlyPlainDecimalText) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseInt64(c.text), c.value) << "'" << c.text << "'";
}

TEST(UserNameRule, AllowsUtf8TextWithoutControlCharacters) {
    EXPECT_TRUE(isValidUserName("Nguyễn Văn A"));
    EXPECT_TRUE(isValidUserName("o'neil\"x"));
    EXPECT_TRUE(isValidUserName(std::string(64, 'a')));
    EXPECT_FALSE(isValidUserName(std::string(65, 'a')));
    EXPECT_FALSE(isValidUserName("tab\there"));
    EXPECT_FALSE(isValidUserName("\xc0\xaf"));      // overlong encoding
    EXPECT_FALSE(isValidUserName("\xed\xa0\x80"));  // surrogate
    EXPECT_FALSE(isValidUserName("cut\xe1\xbb"));   // truncated sequence
}

TEST(Html, EscapesEveryMarkupCharacter) {
    EXPECT_EQ(escapeHtml(R"(<a href="x" title='y'>&</a>)"),
              "&lt;a href=&quot;x&quot; title=&#39;y&#39;&gt;&amp;&lt;/a&gt;");
    EXPECT_EQ(formatChange(INT64_MIN, INT64_MAX), "+18446744073709551615");
    EXPECT_EQ(formatChange(5, 2), "-3");
}

TEST(CommandLine, ServeOptions) {
    auto command =
        parseCommandLine({"--port", "0", "--db", "/tmp/x.sqlite", "--start-balance", "900",
                          "--bind", "127.0.0.2", "--cert", "c.pem", "--key", "k.pem"});
    auto* serve = std::get_if<ServeCommand>(&command);
    ASSERT_TRUE(serve);
    EXPECT_EQ(serve->server.port, 0);
    EXPECT_EQ(serve->database, "/tmp/x.sqlite");
    EXPECT_EQ(serve->startBalance, 900);
    EXPECT_EQ(serve->server.bindAddress, "127.0.0.2");
    EXPECT_EQ(serve->server.certFile, "c.pem");
    EXPECT_EQ(serve->server.keyFile, "k.pem");

    auto defaults = std::get<ServeCommand>(parseCommandLine({}));
    EXPECT_EQ(defaults.server.port, 8765);
    EXPECT_EQ(defaults.server.bindAddress, "127.0.0.1");
    EXPECT_EQ(defaults.startBalance, kDefaultStartBalance);
    EXPECT_EQ(defaults.database.filename(), "accounts.sqlite");
}

TEST(CommandLine, UserAdd) {
    auto command =
        parseCommandLine({"user", "add", "bob", "pw pw pw", "--money", "-3", "--db", "b.sqlite"});
    auto* add = std::get_if<AddUserCommand>(&command);
    ASSERT_TRUE(add);
    EXPECT_EQ(add->userName, "bob");
    EXPECT_EQ(add->password, "pw pw pw");
    EXPECT_EQ(add->money, -3);
    EXPECT_EQ(add->database, "b.sqlite");
}

TEST(CommandLine, MistakesAreErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {"--port"},
        {"--port", "70000"},
        {"--port", "x"},
        {"--start-balance", "-1"},
        {"--cert", "c.pem"},
        {"--frobnicate", "1"},
        {"user"},
        {"user", "remove", "bob"},
        {"user", "add", "bob"},
        {"user", "add", "bob", "pw", "extra"},
        {"user", "add", "bob", "pw", "--money", "lots"},
    };
    for (const auto& args : cases) {
        EXPECT_TRUE(std::holds_alternative<CliError>(parseCommandLine(args))) << args[0] << " ...";
    }
}

}  // namespace
}  // namespace account_server
