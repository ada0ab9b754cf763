#pragma once
// Wall-clock time (seconds since 1970-01-01 00:00:00 UTC) and its local date-time text.
//
// The text form is "MM/DD/YYYY HH:MM:SS +HHMM": month, day, four-digit year, 24-hour time to the second in
// the machine's local time zone, then that zone's offset from UTC at that moment, e.g. "12/23/2026 18:20:39
// +0100". The offset makes the text name one moment even in the hour that repeats when clocks go back, so
// formatting and parsing round-trip exactly; an offset with seconds (old local mean times) is written
// "+HHMMSS". Text without the offset ("12/23/2026 18:20:39") is read as local time. Years run from 0001 to
// 9999; moments outside are clamped.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Seconds since the epoch, with a fraction.
  virtual double Now() const = 0;
};

class SystemClock : public WallClock {
 public:
  double Now() const override;
};

// A clock that only moves when told: tests and `sim`.
class FakeClock : public WallClock {
 public:
  explicit FakeClock(double now = 0) : now_(now) {}
  double Now() const override { return now_; }
  void Set(double now) { now_ = now; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_;
};

// The minimum date without an offset: besides the empty text, the other text that stands for "no time known".
// Formatting never produces it.
inline constexpr std::string_view kZeroDateTimeText = "01/01/0001 00:00:00";

// The local date-time text of the moment, to the second (fractions are dropped toward the past).
std::string FormatLocalDateTime(double epochSeconds);
// The moment the text names, in whole seconds; nothing for text that is not of the form above or names no
// real date (02/30, 24:00:00).
std::optional<int64_t> ParseLocalDateTime(std::string_view text);

}  // namespace qv
