/*
 * Checks the conversion between seconds since 1970 UTC and a fixed local text form with a zone
 * offset, and the clocks that supply such seconds. Local text depends on the process-wide TZ
 * variable, so a test holds an InTimeZone while it formats or parses. The cases go from known
 * strings through round trips over many zones to moments out of range and text that must be
 * refused. Parsing yields an optional, empty when the text names no moment.
 */
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

namespace qv {
namespace {

// Runs a test in a fixed time zone (a POSIX TZ rule, so no zone database is needed) and restores the
// machine's.
class InTimeZone {
 public:
  explicit InTimeZone(const char* tz) {
    // Copied into a string at once, because the pointer from getenv may go stale when setenv
    // replaces the variable.
    if (const char* old = std::getenv("TZ")) saved_ = old;
    // Tells an unset TZ from one set to an empty string, which saved_ alone cannot; the destructor
    // unsets it again in the first case.
    hadTz_ = std::getenv("TZ") != nullptr;
    ::setenv("TZ", tz, 1);
    ::tzset();
  }
  ~InTimeZone() {
    hadTz_ ? ::setenv("TZ", saved_.c_str(), 1) : ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::string saved_;
  bool hadTz_ = false;
};

// POSIX offsets count westward, so CET-1 lies one hour east of UTC. Summer time runs from the last
// Sunday of March to the last Sunday of October, ending at 03:00 local time.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// Five hours west of UTC, with summer time from the second Sunday of March to the first Sunday of
// November, changing at the default hour of 02:00.
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
constexpr int64_t kDecember23 = 1798046439;  // 2026-12-23 17:20:39 UTC
constexpr int64_t kNewYorkRepeatedHour =
    1793511000;  // 2026-11-01 05:30 UTC, 01:30 EDT; 01:30 EST is an hour later

TEST(DateTime, WritesTheFixedLocalFormWithTheZoneOffset) {
  InTimeZone tz(kBerlin);
  EXPECT_EQ(FormatLocalDateTime(kDecember23), "12/23/2026 18:20:39 +0100");
  EXPECT_EQ(FormatLocalDateTime(kDecember23 + 0.999),
            "12/23/2026 18:20:39 +0100");                                          // the fraction is dropped
  EXPECT_EQ(FormatLocalDateTime(kDecember23 - 0.5), "12/23/2026 18:20:38 +0100");  // toward the past
  // 190 days earlier is in June, so summer time applies: the offset is +0200 and the local hour
  // one later than in December.
  EXPECT_EQ(FormatLocalDateTime(kDecember23 - 190 * 86400), "06/16/2026 19:20:39 +0200");
  EXPECT_EQ(ParseLocalDateTime("12/23/2026 18:20:39 +0100"), kDecember23);
  EXPECT_EQ(ParseLocalDateTime("12/23/2026 18:20:39"), kDecember23);  // no offset: local time
  // An offset in the text wins over the machine's zone: 17:20:39 at +0000 is 18:20:39 in Berlin.
  EXPECT_EQ(ParseLocalDateTime("12/23/2026 17:20:39 +0000"), kDecember23);
  EXPECT_EQ(ParseLocalDateTime("02/29/2024 12:00:00 +0000"), 1709208000);
  EXPECT_TRUE(ParseLocalDateTime(kZeroDateTimeText));
}

// 01:30 occurs twice on this day and only the offset tells the two apart, so writing without it,
// or ignoring it when parsing, would merge moments 3600 s apart.
TEST(DateTime, TheRepeatedHourWhenClocksGoBackNamesTwoMoments) {
  InTimeZone tz(kNewYork);
  std::string first = FormatLocalDateTime(kNewYorkRepeatedHour);
  std::string second = FormatLocalDateTime(kNewYorkRepeatedHour + 3600);
  EXPECT_EQ(first, "11/01/2026 01:30:00 -0400");
  EXPECT_EQ(second, "11/01/2026 01:30:00 -0500");
  EXPECT_EQ(ParseLocalDateTime(first), kNewYorkRepeatedHour);
  EXPECT_EQ(ParseLocalDateTime(second), kNewYorkRepeatedHour + 3600);
}

TEST(DateTime, FormatAndParseRoundTripToTheSecondInEveryZone) {
  // Besides whole hours, these cover offsets with minutes, one with seconds, and 14 hours east and
  // 12 west, where the local date often differs from the UTC date.
  const char* zones[] = {"UTC0",     kBerlin,  kNewYork, "<+0545>-5:45", "<-0330>3:30", "<+001932>-0:19:32",
                         "<+14>-14", "<-12>12"};
  const double moments[] = {0,
                            1,
                            -1,
                            0.5,
                            -0.5,
                            1709208000,
                            kDecember23 + 0.25,
                            kNewYorkRepeatedHour,
                            kNewYorkRepeatedHour + 3599.9,
                            kNewYorkRepeatedHour + 3600,
                            1772953199,
                            1772953200,
                            -62135596800.0 + 2 * 86400,
                            253402300799.0 - 2 * 86400,
                            4102444800,
                            -2208988800};
  for (const char* zone : zones) {
    InTimeZone tz(zone);
    for (double moment : moments) {
      std::string text = FormatLocalDateTime(moment);
      // The text holds whole seconds rounded down, so -0.5 comes back as -1, not 0.
      EXPECT_EQ(ParseLocalDateTime(text), static_cast<int64_t>(std::floor(moment)))
          << "zone " << zone << ", moment " << moment << ", text " << text;
    }
  }
  InTimeZone tz("<+001932>-0:19:32");
  // This zone is 19 minutes 32 seconds ahead, so its offset takes six digits; four would lose the
  // 32 seconds and break the round trip.
  EXPECT_EQ(FormatLocalDateTime(0), "01/01/1970 00:19:32 +001932");
}

TEST(DateTime, MomentsOutsideTheSupportedYearsAreClamped) {
  InTimeZone tz("<+14>-14");
  // Includes not-a-number and infinity. Only a text that parses again is required, not a
  // particular date; 14 hours east, local time runs ahead of UTC, so the upper clamp has to leave
  // room for it.
  for (double moment : {1e18, -1e18, std::nan(""), HUGE_VAL}) {
    std::string text = FormatLocalDateTime(moment);
    EXPECT_TRUE(ParseLocalDateTime(text)) << moment << " gave " << text;
  }
}

TEST(DateTime, TextThatNamesNoMomentParsesToNothing) {
  InTimeZone tz(kBerlin);
  const char* broken[] = {"",
                          "garbage",
                          "12/23/2026",
                          "12/23/2026 18:20",
                          "1/2/2026 18:20:39",
                          "12-23-2026 18:20:39",
                          "12/23/26 18:20:39",
                          " 12/23/2026 18:20:39",
                          "12/23/2026 18:20:39 ",
                          "12/23/2026 18:20:39Z",
                          "12/23/2026  18:20:39",
                          "13/01/2026 00:00:00",
                          "00/10/2026 00:00:00",
                          "12/00/2026 00:00:00",
                          "12/32/2026 00:00:00",
                          "02/29/2025 00:00:00",
                          "02/30/2024 00:00:00",
                          "04/31/2026 00:00:00",
                          "12/23/0000 00:00:00",
                          "12/23/2026 24:00:00",
                          "12/23/2026 18:60:00",
                          "12/23/2026 18:20:60",
                          "12/23/2026 18:20:39 +01",
                          "12/23/2026 18:20:39 0100",
                          "12/23/2026 18:20:39 +2400",
                          "12/23/2026 18:20:39 +0160",
                          "12/23/2026 18:20:39 +01a0",
                          "12/23/2026 18:20:39 +01000",
                          "１2/23/2026 18:20:39",
                          "-1/23/2026 18:20:39"};
  // The near misses cover wrong separators and field widths, stray spaces, values out of range,
  // days the calendar lacks (2025 has no February 29), malformed offsets and a full-width digit
  // that is not ASCII.
  for (const char* text : broken) EXPECT_EQ(ParseLocalDateTime(text), std::nullopt) << '"' << text << '"';
}

TEST(WallClock, TheFakeClockMovesOnlyWhenTold) {
  FakeClock fake(1000);
  // Reads go through the const base reference, so the changes made on the fake are checked as a
  // user of WallClock would see them.
  const WallClock& clock = fake;
  EXPECT_EQ(clock.Now(), 1000);
  fake.Advance(2.5);
  EXPECT_EQ(clock.Now(), 1002.5);
  fake.Set(kDecember23);
  EXPECT_EQ(clock.Now(), kDecember23);
  SystemClock system;
  EXPECT_GT(system.Now(), 1.7e9);  // after 2023: reads the real clock, in seconds
  // Five seconds of slack cover the delay between the two readings.
  EXPECT_NEAR(system.Now(), static_cast<double>(std::time(nullptr)), 5);
}

}  // namespace
}  // namespace qv
