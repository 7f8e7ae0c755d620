#pragma once
// Local date and time, injectable so tests can pin "15 March 10:20:30".
#include <functional>

namespace eng {

struct LocalDateTime {
    int year = 2026;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class LocalClock {
  public:
    // The system's local time, unless a fixed value or provider was installed.
    static LocalDateTime now();
    // Pins the clock; out-of-range fields are normalised (31 April reads as 1 May).
    static void setFixed(const LocalDateTime& value);
    // Asks the provider at every now(); replaces a fixed value.
    static void setProvider(std::function<LocalDateTime()> provider);
    // Moves a fixed clock forward by whole seconds (negative moves back), carrying into minutes,
    // hours, days, months with their real lengths, and years. A clock that is not fixed is first
    // fixed at its current reading.
    static void advanceFixed(int seconds);
    static void useSystem();
};

}  // namespace eng
