/*
 * Answers what the local time is from one of three sources: a fixed value, a provider function or
 * the system clock. The setters work under one mutex and clear the source they replace, so a fixed
 * value and a provider are never both set. Fixed values pass through addSeconds, which brings each
 * field into range before it is stored.
 */
#include "engine/services/clock.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <optional>
#include <utility>

namespace eng {
namespace {

struct ClockState {
    std::mutex mutex;
    std::optional<LocalDateTime> fixed;
    std::function<LocalDateTime()> provider;
};

ClockState& state() {
    static ClockState clock;
    return clock;
}

LocalDateTime systemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    // std::tm counts years from 1900 and months from 0, so 126 and 2 become 2026 and 3.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
            parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

// Calendar arithmetic through std::chrono days so month lengths and leap years come out right;
// out-of-range fields (day 31 of a 30-day month, hour 25) are carried the same way.
LocalDateTime addSeconds(const LocalDateTime& start, std::int64_t seconds) {
    using namespace std::chrono;
    // Adding months carries into the year: month 13 is January plus 12 months, the next January.
    const year_month firstMonth = year{start.year} / January + months{start.month - 1};
    const sys_days base{firstMonth / day{1}};
    // The day counts from the first of the month, so 31 April is 1 April plus 30 days, which is 1
    // May.
    const std::int64_t total = std::int64_t{start.day - 1} * 86400 +
                               std::int64_t{start.hour} * 3600 + std::int64_t{start.minute} * 60 +
                               start.second + seconds;
    const sys_seconds moment = sys_seconds{base} + std::chrono::seconds{total};
    // Rounds down even for moments before 1970, so the time of day left over is never negative.
    const sys_days date = floor<days>(moment);
    const year_month_day ymd{date};
    const hh_mm_ss clock{moment - date};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

}  // namespace

LocalDateTime LocalClock::now() {
    std::function<LocalDateTime()> provider;
    {
        std::lock_guard lock(state().mutex);
        if (state().fixed) return *state().fixed;
        provider = state().provider;
    }
    // Called outside the lock so a provider may itself read the clock or fix it.
    return provider ? provider() : systemNow();
}

void LocalClock::setFixed(const LocalDateTime& value) {
    std::lock_guard lock(state().mutex);
    state().provider = nullptr;
    state().fixed = addSeconds(value, 0);
}

void LocalClock::setProvider(std::function<LocalDateTime()> provider) {
    std::lock_guard lock(state().mutex);
    state().fixed.reset();
    state().provider = std::move(provider);
}

void LocalClock::advanceFixed(int seconds) {
    // Read before locking, since now() takes the same mutex and std::mutex can't be locked twice
    // by one thread. From 31 December 23:59:59, one second gives 1 January 00:00:00 of the next
    // year.
    const LocalDateTime start = now();
    std::lock_guard lock(state().mutex);
    state().provider = nullptr;
    state().fixed = addSeconds(start, seconds);
}

void LocalClock::useSystem() {
    std::lock_guard lock(state().mutex);
    state().fixed.reset();
    state().provider = nullptr;
}

}  // namespace eng
