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
    // The two ends of the range are exact, and one past the upper end gives no value instead of
    // wrapping round. The lowest number has no positive counterpart in 64 bits, so a parser can't
    // read its digits as a positive value and then negate them.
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
    // 64 is the last length allowed and 65 the first refused. With plain ASCII letters bytes and
    // characters are equally many, so these two lines don't settle which of them is counted.
    EXPECT_TRUE(isValidUserName(std::string(64, 'a')));
    EXPECT_FALSE(isValidUserName(std::string(65, 'a')));
    EXPECT_FALSE(isValidUserName("tab\there"));
    // C0 AF spells a slash in two bytes instead of one, ED A0 80 would be U+D800, and E1 BB lacks
    // its third byte. None of them is valid UTF-8.
    EXPECT_FALSE(isValidUserName("\xc0\xaf"));      // overlong encoding
    EXPECT_FALSE(isValidUserName("\xed\xa0\x80"));  // surrogate
    EXPECT_FALSE(isValidUserName("cut\xe1\xbb"));   // truncated sequence
}

// Characters that show nothing or reorder what follows: a name holding one could pass for
// another on screen.
TEST(UserNameRule, RefusesInvisibleAndReorderingCharacters) {
    // The literals are split because a hex escape takes in every hex digit that follows: in
    // "\x85ce" the letters c and e would become part of the number.
    const char* refused[] = {
        "ali\xc2\x85"
        "ce",  // U+0085 next line (C1)
        "ali\xc2\x9b"
        "ce",  // U+009B control sequence introducer (C1)
        "\xe2\x80\xae"
        "ecila",  // U+202E right-to-left override
        "ali\xe2\x81\xa6"
        "ce",                 // U+2066 left-to-right isolate
        "alice\xe2\x80\x8b",  // U+200B zero width space
        "ali\xe2\x80\x8d"
        "ce",  // U+200D zero width joiner
        "\xef\xbb\xbf"
        "alice",  // U+FEFF byte order mark
        "ali\xe2\x80\xa8"
        "ce",  // U+2028 line separator
        "ali\xe2\x80\xa9"
        "ce",  // U+2029 paragraph separator
        "ali\xc2\xad"
        "ce",  // U+00AD soft hyphen
        "\xc2\xa0"
        "alice",  // U+00A0 leading no-break space
    };
    for (const char* name : refused) EXPECT_FALSE(isValidUserName(name)) << name;
    // The rule must not refuse all marks without a width of their own: this sign joins two
    // Devanagari letters and is needed to write the word. An ordinary space inside a name is fine
    // as well.
    EXPECT_TRUE(isValidUserName("\xe0\xa4\x95\xe0\xa5\x8d\xe0\xa4\xb7"));  // क्ष, a combining mark
    EXPECT_TRUE(isValidUserName("Lan Anh"));
}

TEST(UserNameRule, NamesThatLookAlikeCompareEqual) {
    struct Case {
        const char* name;
        bool sameAsAlice;
    };
    // Case, script and width are folded away, but accents are not: é stays apart from e.
    const Case cases[] = {
        {"alice", true},
        {"Alice", true},
        {"ALICE", true},
        {"\xd0\xb0lice", true},                                                  // Cyrillic а
        {"\xef\xbd\x81\xef\xbd\x8c\xef\xbd\x89\xef\xbd\x83\xef\xbd\x85", true},  // fullwidth
        {"alic\xc3\xa9", false},  // é is another letter
        {"alicia", false},
    };
    for (const Case& c : cases) {
        // Compares keys and not names, and checks both directions: the false rows fail if the
        // folding goes too far.
        EXPECT_EQ(userNameKey(c.name) == userNameKey("alice"), c.sameAsAlice) << c.name;
    }
    // The same text in composed and decomposed form is one name.
    EXPECT_EQ(userNameKey("Nguy\xe1\xbb\x85n"), userNameKey("Nguye\xcc\x82\xcc\x83n"));
}

TEST(Html, EscapesEveryMarkupCharacter) {
    // The ampersands that the escaping itself adds must not be escaped again: "<" becomes "&lt;"
    // and not "&amp;lt;".
    EXPECT_EQ(escapeHtml(R"(<a href="x" title='y'>&</a>)"),
              "&lt;a href=&quot;x&quot; title=&#39;y&#39;&gt;&amp;&lt;/a&gt;");
    // The arguments are the balance before and the balance after. From the lowest to the highest
    // value the change is 2^64 - 1, which no signed 64-bit number can hold, so a plain subtraction
    // would overflow.
    EXPECT_EQ(formatChange(INT64_MIN, INT64_MAX), "+18446744073709551615");
    EXPECT_EQ(formatChange(5, 2), "-3");
}

TEST(CommandLine, ServeOptions) {
    auto command =
        parseCommandLine({"--port", "0", "--db", "/tmp/x.sqlite", "--start-balance", "900",
                          "--bind", "127.0.0.2", "--cert", "c.pem", "--key", "k.pem"});
    // Gives a null pointer if the result is a CliError or another command, and the assertion then
    // stops the test before the pointer is used.
    auto* serve = std::get_if<ServeCommand>(&command);
    ASSERT_TRUE(serve);
    EXPECT_EQ(serve->server.port, 0);
    EXPECT_EQ(serve->database, "/tmp/x.sqlite");
    EXPECT_EQ(serve->startBalance, 900);
    EXPECT_EQ(serve->server.bindAddress, "127.0.0.2");
    EXPECT_EQ(serve->server.certFile, "c.pem");
    EXPECT_EQ(serve->server.keyFile, "k.pem");

    // No arguments at all mean "serve" with the defaults. std::get throws if the parser returned
    // anything else, which fails the test.
    auto defaults = std::get<ServeCommand>(parseCommandLine({}));
    EXPECT_EQ(defaults.server.port, 8765);
    EXPECT_EQ(defaults.server.bindAddress, "127.0.0.1");
    EXPECT_EQ(defaults.startBalance, kDefaultStartBalance);
    // Compares the file name alone, so the test doesn't depend on the directory chosen for it.
    EXPECT_EQ(std::filesystem::path(defaults.database).filename(), "accounts.sqlite");
}

TEST(CommandLine, UserAdd) {
    // The -3 must be read as the value of --money although it starts with a dash. Negative money
    // is accepted here, while --start-balance refuses -1.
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
    // Among the rows are an option without its value, a port above 65535, a certificate without
    // its key, an unknown option, and too few or too many words after "user".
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
        // The message reads args[0], so no row may be empty. An empty one would not be a mistake
        // anyway, as it means "serve".
        EXPECT_TRUE(std::holds_alternative<CliError>(parseCommandLine(args))) << args[0] << " ...";
    }
}

}  // namespace
}  // namespace account_server
