/*
 * Checks parseCommandLine through its two outcomes: options filled in, or no options and an error
 * text. The accepted lines are separate tests that compare fields; the refused ones form a table
 * run through one parameterised test, which looks for a piece of the message rather than the
 * whole. The last test ties the usage text to the list of flags.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"
namespace velmora::app {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, DefaultsWithNoArguments) {
    ParseResult r = parseCommandLine({});
    ASSERT_TRUE(r.options);
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.options->frames, 120);
    EXPECT_EQ(r.options->width, 1280);
    EXPECT_EQ(r.options->height, 720);
    EXPECT_TRUE(r.options->screenshotFile.empty());
    EXPECT_FALSE(r.options->checkContent);
}

// The values differ from the defaults checked above, so a flag that is read but not stored shows
// up: 30 frames against 120, 2400x1080 against 1280x720.
TEST(CommandLineTest, ReadsEveryOption) {
    ParseResult r =
        parseCommandLine({"--headless", "--frames", "30", "--script", "s.txt", "--screenshot",
                          "out.png", "--data-dir", "/tmp/d", "--lang", "vi", "--scene", "Farm",
                          "--level", "50", "--check-content", "--size", "2400x1080"});
    // ASSERT rather than EXPECT, because the lines below dereference the options; the parser's
    // error is printed when there are none.
    ASSERT_TRUE(r.options) << r.error;
    const CommandLine& c = *r.options;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.frames, 30);
    EXPECT_EQ(c.scriptFile, "s.txt");
    EXPECT_EQ(c.screenshotFile, "out.png");
    EXPECT_EQ(c.dataDir, "/tmp/d");
    EXPECT_EQ(c.language, "vi");
    EXPECT_EQ(c.scene, "Farm");
    EXPECT_EQ(c.devLevel, "50");
    EXPECT_TRUE(c.checkContent);
    EXPECT_EQ(c.width, 2400);
    EXPECT_EQ(c.height, 1080);
}

// Help comes back as ordinary options with a flag set, so the caller decides to print the usage
// and the parser reports no failure.
TEST(CommandLineTest, HelpIsNotAnError) {
    for (const char* flag : {"--help", "-h"}) {
        ParseResult r = parseCommandLine({flag});
        ASSERT_TRUE(r.options);
        EXPECT_TRUE(r.options->help);
    }
}

// One refused command line and a part of the message it must produce.
struct BadCase {
    Args args;
    const char* messagePart;
};

// GoogleTest finds this by argument type when it prints a case. The suite below builds its test
// names from the same text, e.g. "--frames abc ".
void PrintTo(const BadCase& c, std::ostream* os) {
    for (const std::string& a : c.args) *os << a << ' ';
}

class CommandLineErrorTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CommandLineErrorTest, RefusesWithAClearMessage) {
    ParseResult r = parseCommandLine(GetParam().args);
    EXPECT_FALSE(r.options);
    EXPECT_NE(r.error.find(GetParam().messagePart), std::string::npos) << r.error;
}

// The cases sit on the edges of what is accepted. Level allows 1 to 50, so 0 and 51 are tried;
// 99999999999 does not fit a 32-bit int; 12x and 1280x720x2 start well but have something left
// over. A flag followed by another flag, as in --screenshot --headless, counts as having no value.
// The clock cases cover a day that February lacks, hour 24, missing seconds and trailing text.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineErrorTest,
    ::testing::Values(
        BadCase{{"--bogus"}, "unknown option '--bogus'"},
        BadCase{{"extra"}, "unknown option 'extra'"}, BadCase{{"--frames"}, "--frames needs"},
        BadCase{{"--frames", "abc"}, "not a whole number"},
        BadCase{{"--frames", "0"}, "not a whole number"},
        BadCase{{"--frames", "-5"}, "not a whole number"},
        BadCase{{"--frames", "12x"}, "not a whole number"},
        BadCase{{"--frames", "99999999999"}, "not a whole number"},
        BadCase{{"--lang", "fr"}, "not vi or en"}, BadCase{{"--lang"}, "--lang needs"},
        BadCase{{"--screenshot", "--headless"}, "--screenshot needs"},
        BadCase{{"--script"}, "--script needs"}, BadCase{{"--data-dir", ""}, "--data-dir needs"},
        BadCase{{"--scene"}, "--scene needs"}, BadCase{{"--size"}, "--size needs WxH"},
        BadCase{{"--size", "1280"}, "--size needs WxH"},
        BadCase{{"--size", "1280x"}, "--size needs WxH"},
        BadCase{{"--size", "0x720"}, "--size needs WxH"},
        BadCase{{"--size", "100x100"}, "--size needs WxH"},
        BadCase{{"--size", "1280x720x2"}, "--size needs WxH"},
        BadCase{{"--size", "99999x720"}, "--size needs WxH"},
        BadCase{{"--level", "51"}, "--level needs a whole number from 1 to 50"},
        BadCase{{"--level", "0"}, "--level needs"}, BadCase{{"--level"}, "--level needs"},
        BadCase{{"--headless", "--clock", "2026-02-30 10:00:00"}, "is not a date and time"},
        BadCase{{"--headless", "--clock", "2026-03-15 24:00:00"}, "is not a date and time"},
        BadCase{{"--headless", "--clock", "2026-03-15 10:00"}, "is not a date and time"},
        BadCase{{"--headless", "--clock", "2026-03-15 10:00:00x"}, "is not a date and time"},
        BadCase{{"--clock", "2026-03-15 10:00:00"}, "--clock works with --headless only"}),
    [](const auto& info) {
        // The index keeps names unique when two argument lists reduce to the same text.
        return velmora::testing::caseName(::testing::PrintToString(info.param)) + "_" +
               std::to_string(info.index);
    });

// 2028 is a leap year, so 29 February must be accepted. The six fields all hold different values,
// so two swapped fields would fail the comparison.
TEST(CommandLineTest, ClockReadsEveryField) {
    ParseResult r = parseCommandLine({"--headless", "--clock", "2028-02-29 23:59:58"});
    ASSERT_TRUE(r.options) << r.error;
    ASSERT_TRUE(r.options->clock);
    const eng::LocalDateTime& t = *r.options->clock;
    EXPECT_EQ(std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second}),
              std::vector<int>({2028, 2, 29, 23, 59, 58}));
}

// A new option has to be added to this list by hand; the test cannot notice a flag that is missing
// from both the list and the usage text.
TEST(CommandLineTest, UsageNamesEveryOption) {
    std::string usage = usageText();
    for (const char* flag :
         {"--headless", "--frames", "--size", "--script", "--screenshot", "--data-dir", "--lang",
          "--scene", "--coins", "--level", "--clock", "--check-content", "--help"})
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

}  // namespace
}  // namespace velmora::app
