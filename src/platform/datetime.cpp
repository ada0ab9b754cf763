/*
 * Turns a moment into local date-time text and back. Formatting floors and clamps the seconds,
 * asks the C library for the local fields and the zone offset, and prints both. Parsing checks the
 * fixed 19-character part first, and what follows it picks the route: with nothing there, mktime
 * applies the machine's zone rules; with an offset, plain calendar arithmetic gives the moment
 * without consulting the zone.
 */
#include "platform/datetime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace qv {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kFirstSecond = -62135596800;  // 0001-01-01 00:00:00 UTC
constexpr int64_t kLastSecond = 253402300799;   // 9999-12-31 23:59:59 UTC
constexpr size_t kDateTimeLength = 19;          // "MM/DD/YYYY HH:MM:SS"

bool IsLeapYear(int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int64_t year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table unchecked, so it must already be in 1 to 12.
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the date in the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day at the end of the year: January 1970
  // belongs to year 1969.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  // Days before each month, counted from March: March gives 0, April 31, May 61.
  const int64_t dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // For 1970-01-01 the era is 4 and dayOfEra 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view text, size_t pos, size_t count, int& out) {
  if (pos + count > text.size()) return false;
  out = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    // Signs and spaces are refused too, so a value read here cannot be negative.
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

struct LocalFields {
  int year, month, day, hour, minute, second;
};

std::optional<LocalFields> ReadFields(std::string_view text) {
  LocalFields f{};
  // The length is tested first because the indexing after it has no bounds check. Longer text
  // passes; the caller handles the tail.
  if (text.size() < kDateTimeLength || text[2] != '/' || text[5] != '/' || text[10] != ' ' ||
      text[13] != ':' || text[16] != ':')
    return std::nullopt;
  if (!ReadDigits(text, 0, 2, f.month) || !ReadDigits(text, 3, 2, f.day) || !ReadDigits(text, 6, 4, f.year) ||
      !ReadDigits(text, 11, 2, f.hour) || !ReadDigits(text, 14, 2, f.minute) ||
      !ReadDigits(text, 17, 2, f.second))
    return std::nullopt;
  // The month range must be tested before DaysInMonth uses the month as an index.
  if (f.year < 1 || f.month < 1 || f.month > 12 || f.day < 1 || f.day > DaysInMonth(f.year, f.month) ||
      f.hour > 23 || f.minute > 59 || f.second > 59)
    return std::nullopt;
  return f;
}

// " +HHMM" or " +HHMMSS" as seconds east of UTC.
std::optional<int64_t> ReadOffset(std::string_view text) {
  if ((text.size() != 6 && text.size() != 8) || text[0] != ' ' || (text[1] != '+' && text[1] != '-'))
    return std::nullopt;
  int hours = 0, minutes = 0, seconds = 0;
  if (!ReadDigits(text, 2, 2, hours) || !ReadDigits(text, 4, 2, minutes)) return std::nullopt;
  if (text.size() == 8 && !ReadDigits(text, 6, 2, seconds)) return std::nullopt;
  if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
  // " -0330" gives 3 * 3600 + 30 * 60 = 12600, returned as -12600.
  int64_t offset = hours * 3600 + minutes * 60 + seconds;
  return text[1] == '-' ? -offset : offset;
}

std::optional<int64_t> LocalToEpoch(const LocalFields& f) {
  std::tm tm{};
  tm.tm_year = f.year - 1900;
  tm.tm_mon = f.month - 1;
  tm.tm_mday = f.day;
  tm.tm_hour = f.hour;
  tm.tm_min = f.minute;
  tm.tm_sec = f.second;
  tm.tm_isdst = -1;  // let the zone rules decide
  tm.tm_wday = -1;   // mktime sets it on success: tells a failure from the real moment -1
  std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1) && tm.tm_wday == -1) return std::nullopt;
  return static_cast<int64_t>(t);
}

}  // namespace

double SystemClock::Now() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string FormatLocalDateTime(double epochSeconds) {
  // Flooring sends -0.5 to -1, where a plain cast would give 0. NaN and infinities become 0, since
  // a NaN would pass through the clamp into an undefined cast.
  double whole = std::isfinite(epochSeconds) ? std::floor(epochSeconds) : 0.0;
  // A day inside the supported years, so that no zone offset can carry the local date out of them.
  whole = std::clamp(whole, static_cast<double>(kFirstSecond + kSecondsPerDay),
                     static_cast<double>(kLastSecond - kSecondsPerDay));
  std::time_t t = static_cast<std::time_t>(whole);
  ::tzset();
  std::tm tm{};
  if (!::localtime_r(&t, &tm)) ::gmtime_r(&t, &tm);
  long offset = tm.tm_gmtoff;
  char sign = offset < 0 ? '-' : '+';
  // The sign is split off so that the divisions work on a positive number: -12600 prints as
  // "-0330".
  long magnitude = offset < 0 ? -offset : offset;
  char buffer[48];
  int n = std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d %c%02ld%02ld", tm.tm_mon + 1,
                        tm.tm_mday, tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec, sign,
                        magnitude / 3600, magnitude / 60 % 60);
  // An offset of 1172 seconds prints "+0019" first, then "32" is appended.
  if (magnitude % 60 != 0 && n > 0)
    std::snprintf(buffer + n, sizeof buffer - static_cast<size_t>(n), "%02ld", magnitude % 60);
  return buffer;
}

std::optional<int64_t> ParseLocalDateTime(std::string_view text) {
  std::optional<LocalFields> fields = ReadFields(text);
  if (!fields) return std::nullopt;
  if (text.size() == kDateTimeLength) {
    ::tzset();
    return LocalToEpoch(*fields);
  }
  std::optional<int64_t> offset = ReadOffset(text.substr(kDateTimeLength));
  if (!offset) return std::nullopt;
  int64_t days = DaysFromCivil(fields->year, fields->month, fields->day);
  // The offset is east of UTC, so it is subtracted: "01/01/1970 01:00:00 +0100" gives 3600 - 3600
  // = 0.
  return days * kSecondsPerDay + fields->hour * 3600 + fields->minute * 60 + fields->second - *offset;
}

}  // namespace qv
