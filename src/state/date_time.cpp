#include "state/date_time.h"

#include <chrono>
#include <ctime>

namespace veltrane::state {
namespace {

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Seconds east of UTC of the local zone at the given UTC instant.
int64_t LocalOffsetAtUtc(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return local.tm_gmtoff;
}

// Seconds east of UTC of the local zone for a local wall-clock time.
int64_t LocalOffsetAtLocal(int64_t localSeconds) {
    // Guess with the offset at the same number taken as UTC, then correct once for a
    // change of offset (summer time) between the two.
    int64_t offset = LocalOffsetAtUtc(localSeconds);
    int64_t corrected = LocalOffsetAtUtc(localSeconds - offset);
    return corrected;
}

DateTime Clamped(int64_t ticks, DateTime::Kind kind) {
    if (ticks < 0) ticks = 0;
    if (ticks > DateTime::kMaxTicks) ticks = DateTime::kMaxTicks;
    return {ticks, kind};
}

}  // namespace

DateTime DateTime::Now() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    int64_t utcTicks =
        kUnixEpochTicks + std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
                              sinceEpoch)
                              .count();
    return DateTime{utcTicks, Kind::Utc}.ToLocal();
}

DateTime DateTime::FromUnix(int64_t seconds, uint32_t nanoseconds, Kind kind) {
    return {kUnixEpochTicks + seconds * kTicksPerSecond + nanoseconds / 100, kind};
}

DateTime DateTime::ToUtc() const {
    if (kind != Kind::Local) return *this;
    int64_t localSeconds = FloorDiv(ticks - kUnixEpochTicks, kTicksPerSecond);
    return Clamped(ticks - LocalOffsetAtLocal(localSeconds) * kTicksPerSecond, Kind::Utc);
}

DateTime DateTime::ToLocal() const {
    if (kind == Kind::Local) return *this;
    int64_t utcSeconds = FloorDiv(ticks - kUnixEpochTicks, kTicksPerSecond);
    return Clamped(ticks + LocalOffsetAtUtc(utcSeconds) * kTicksPerSecond, Kind::Local);
}

CivilTime LocalCivilTime(const DateTime& time) {
    using namespace std::chrono;
    const DateTime local = time.ToLocal();
    const int64_t sinceEpoch = local.ticks - DateTime::kUnixEpochTicks;
    int64_t seconds = sinceEpoch / DateTime::kTicksPerSecond;
    if (sinceEpoch % DateTime::kTicksPerSecond < 0) --seconds;
    const sys_seconds instant{std::chrono::seconds{seconds}};
    const auto day = floor<days>(instant);
    const year_month_day date{day};
    const hh_mm_ss<std::chrono::seconds> clock{instant - day};
    return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
            static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

}  // namespace veltrane::state
