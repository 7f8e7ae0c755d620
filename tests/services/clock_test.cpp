/*
 * Checks the process-wide LocalClock in its three modes: a fixed value, a provider function and
 * the system time. Tests choose a mode through static calls and then compare what now() returns,
 * so the mode is shared state, which the fixture's destructor sets back to the system clock. A
 * table of start, step and result covers the calendar arithmetic of advanceFixed. The comparison
 * and print helpers at the top let GoogleTest compare and show the values.
 */
#include "engine/services/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace eng {

// Stands outside the unnamed namespace, beside the type's own, so that GoogleTest finds it by
// argument-dependent lookup when EXPECT_EQ compares two values.
bool operator==(const LocalDateTime& a, const LocalDateTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

// GoogleTest calls this when a comparison fails; without it the value would be shown as raw bytes.
void PrintTo(const LocalDateTime& t, std::ostream* out) {
    *out << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute << ':'
         << t.second;
}

namespace {

class LocalClockTest : public ::testing::Test {
  protected:
    // Runs after a failed test too, so a fixed time or a provider holding references to a test's
    // locals does not reach the next test.
    ~LocalClockTest() override { LocalClock::useSystem(); }
};

TEST_F(LocalClockTest, AFixedClockReadsItsValue) {
    LocalClock::setFixed({2026, 3, 15, 10, 20, 30});
    EXPECT_EQ(LocalClock::now(), (LocalDateTime{2026, 3, 15, 10, 20, 30}));
}

struct Advance {
    LocalDateTime from;
    int seconds;
    LocalDateTime to;
};

// Leaves out the expected value, which the failing comparison prints anyway.
void PrintTo(const Advance& a, std::ostream* out) {
    PrintTo(a.from, out);
    *out << " + " << a.seconds << "s";
}

// Takes the clock reset from the fixture and adds only the parameter interface, because
// TestWithParam would bring in a second Test base.
class AdvanceFixedTest : public LocalClockTest, public ::testing::WithParamInterface<Advance> {};

TEST_P(AdvanceFixedTest, CarriesIntoTheCalendar) {
    LocalClock::setFixed(GetParam().from);
    LocalClock::advanceFixed(GetParam().seconds);
    EXPECT_EQ(LocalClock::now(), GetParam().to);
}

// The rows cross a minute, hour, day, month and year, and one goes backwards. 2028 is a leap year
// and 2026 is not, hence the two answers for the second after 28 February. For 31 December 2027
// plus 60 days, 31 days reach 31 January and 29 more reach 29 February.
INSTANTIATE_TEST_SUITE_P(
    Calendar, AdvanceFixedTest,
    ::testing::Values(Advance{{2026, 3, 15, 10, 20, 30}, 45, {2026, 3, 15, 10, 21, 15}},
                      Advance{{2026, 3, 15, 10, 59, 59}, 1, {2026, 3, 15, 11, 0, 0}},
                      Advance{{2026, 1, 31, 23, 59, 59}, 1, {2026, 2, 1, 0, 0, 0}},
                      Advance{{2026, 4, 30, 12, 0, 0}, 86400, {2026, 5, 1, 12, 0, 0}},
                      Advance{{2026, 2, 28, 23, 59, 59}, 1, {2026, 3, 1, 0, 0, 0}},
                      Advance{{2028, 2, 28, 23, 59, 59}, 1, {2028, 2, 29, 0, 0, 0}},
                      Advance{{2026, 12, 31, 23, 59, 59}, 1, {2027, 1, 1, 0, 0, 0}},
                      Advance{{2026, 1, 1, 0, 0, 0}, 365 * 86400, {2027, 1, 1, 0, 0, 0}},
                      Advance{{2027, 12, 31, 0, 0, 0}, 60 * 86400, {2028, 2, 29, 0, 0, 0}},
                      Advance{{2026, 3, 1, 0, 0, 0}, -1, {2026, 2, 28, 23, 59, 59}}),
    [](const auto& info) {
        // Test names may not contain a minus sign, so the sign becomes a word. The index keeps
        // names unique, as a step of 1 occurs several times.
        const int s = info.param.seconds;
        return (s < 0 ? "Minus" : "Plus") + std::to_string(s < 0 ? -s : s) + "s_" +
               std::to_string(info.index);
    });

TEST_F(LocalClockTest, OutOfRangeFieldsOfAFixedValueAreNormalised) {
    // 31 April becomes 1 May, and hour 24 carries one day further, to 2 May at midnight.
    LocalClock::setFixed({2026, 4, 31, 24, 0, 0});
    EXPECT_EQ(LocalClock::now(), (LocalDateTime{2026, 5, 2, 0, 0, 0}));
}

TEST_F(LocalClockTest, AProviderIsAskedAtEveryReading) {
    int calls = 0;
    LocalClock::setProvider([&] {
        ++calls;
        // The second is the call count, so a cached reading would return 1 twice.
        return LocalDateTime{2026, 6, 1, 8, 0, calls};
    });
    EXPECT_EQ(LocalClock::now().second, 1);
    EXPECT_EQ(LocalClock::now().second, 2);
}

TEST_F(LocalClockTest, AdvancingAClockThatIsNotFixedFixesItFirst) {
    LocalClock::setProvider([] { return LocalDateTime{2026, 6, 1, 8, 0, 0}; });
    // The provider's 8:00:00 is taken as the starting value and 60 seconds are added to it, giving
    // 8:01:00.
    LocalClock::advanceFixed(60);
    EXPECT_EQ(LocalClock::now(), (LocalDateTime{2026, 6, 1, 8, 1, 0}));
}

TEST_F(LocalClockTest, TheSystemClockReadsLocalTime) {
    // Fixes a date long past first; if useSystem() did nothing, the year below would be 2000.
    LocalClock::setFixed({2000, 1, 1, 0, 0, 0});
    LocalClock::useSystem();
    const std::time_t before = std::time(nullptr);
    const LocalDateTime now = LocalClock::now();
    std::tm expected{};
    localtime_r(&before, &expected);
    // Only the date: the seconds may tick between the two readings.
    EXPECT_EQ(now.year, expected.tm_year + 1900);
    // tm_mon counts months from 0, and LocalDateTime counts them from 1.
    EXPECT_EQ(now.month, expected.tm_mon + 1);
    EXPECT_GE(now.day, 1);
    EXPECT_LE(now.day, 31);
}

}  // namespace
}  // namespace eng
