#include "platform/log.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The terminal shows warnings and errors; the game's diagnostic lines reach the log's listeners (the sim's
// `log` command) at every level, and the terminal too once it is asked for everything.
TEST(Log, TheTerminalShowsWarningsAndErrorsUnlessAskedForEverything) {
  LogCapture capture;
  testing::internal::CaptureStderr();
  LogDebug("Ramdom numer ::::::::::::   2");
  LogInfo("Width: 520");
  LogWarning("prefs: no user data folder");
  std::string terminal = testing::internal::GetCapturedStderr();
  EXPECT_EQ(terminal, "warning: prefs: no user data folder\n");
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"Ramdom numer ::::::::::::   2", "Width: 520",
                                                       "warning: prefs: no user data folder"}));

  SetStderrLevel(LogLevel::Debug);
  testing::internal::CaptureStderr();
  LogDebug(" Current lvl :: 3");
  terminal = testing::internal::GetCapturedStderr();
  SetStderrLevel(LogLevel::Warning);
  EXPECT_EQ(terminal, " Current lvl :: 3\n");
}

}  // namespace
}  // namespace qv
