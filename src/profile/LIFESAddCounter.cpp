#include "profile/LIFESAddCounter.h"

#include <cmath>
#include <cstdio>

#include "platform/datetime.h"
#include "platform/i18n.h"
#include "platform/log.h"
#include "profile/InitScript.h"

namespace qv {
namespace {

bool UnknownExitTime(const std::string& text) {
  return text.empty() || text == kZeroDateTimeText;
}

}  // namespace

std::string LIFESAddCounter::FormatTime(float seconds) {
  const float minutes = std::floor(seconds / 60.f);
  const float rest = std::floor(seconds - 60.f * minutes);
  char label[32];
  std::snprintf(label, sizeof label, "%02d:%02d", static_cast<int>(minutes), static_cast<int>(rest));
  return label;
}

std::string LIFESAddCounter::Label() const {
  if (InitScript::Lifes < InitScript::CapOfLife) return FormatTime(InitScript::RestLifeTimer);
  return Tr("Full");
}

void LIFESAddCounter::ResetTimer() {
  InitScript::RestLifeTimer = TotalTimeForRestLife;
}

void LIFESAddCounter::TimeCount(float tick) {
  if (InitScript::RestLifeTimer <= 0) ResetTimer();
  InitScript::RestLifeTimer -= tick;
  // A long tick (an absence credited at once) may cover several periods: each gives its life, and the time
  // beyond the last one stays on the countdown.
  while (InitScript::RestLifeTimer <= kGrantAt && InitScript::Lifes < InitScript::CapOfLife) {
    if (InitScript* profile = InitScript::Instance.get())
      profile->AddLife(1);
    else
      InitScript::Lifes += 1;
    InitScript::RestLifeTimer += TotalTimeForRestLife;
  }
}

bool LIFESAddCounter::CheckPassedTime() {
  LogDebug("DateOfExit " + InitScript::DateOfExit);
  const double now = WallNow();
  if (UnknownExitTime(InitScript::DateOfExit)) InitScript::DateOfExit = FormatLocalDateTime(now);
  std::optional<int64_t> exit = ParseLocalDateTime(InitScript::DateOfExit);
  if (!exit) {
    LogWarning("lives: the exit time \"" + InitScript::DateOfExit +
               "\" cannot be read; it counts as now and no time is credited");
    InitScript::DateOfExit = FormatLocalDateTime(now);
    exit = ParseLocalDateTime(InitScript::DateOfExit);
  }
  double elapsed = exit ? now - static_cast<double>(*exit) : 0;
  // An exit time in the future means the clock was set back: nothing passed that could be credited.
  if (elapsed < 0) elapsed = 0;
  const double allMissing =
      static_cast<double>(TotalTimeForRestLife) * (InitScript::CapOfLife - InitScript::Lifes);
  if (elapsed <= allMissing) {
    TimeCount(static_cast<float>(elapsed));
    return true;
  }
  if (InitScript* profile = InitScript::Instance.get())
    profile->RestoreLifes();
  else
    InitScript::Lifes = InitScript::CapOfLife;
  InitScript::RestLifeTimer = 0;
  return false;
}

double LIFESAddCounter::WallNow() const {
  const WallClock* clock = scene().Service<WallClock>();
  return clock ? clock->Now() : SystemClock().Now();
}

void LIFESAddCounter::CountWallTime(double now) {
  // A clock set back gives no time; the count goes on from the new now.
  const double since = InitScript::livesCountedTo;
  if (since >= 0 && now > since) TimeCount(static_cast<float>(now - since));
  InitScript::livesCountedTo = now;
}

void LIFESAddCounter::HoldWhenFull() {
  if (InitScript::Lifes < InitScript::CapOfLife) return;
  startTimer = false;
  InitScript::RestLifeTimer = 0;
  InitScript::livesCountedTo = -1;
}

void LIFESAddCounter::Start() {
  if (!text) text = gameObject().GetComponent<Text>();
}

void LIFESAddCounter::Update() {
  const double now = WallNow();
  if (!startTimer && InitScript::Lifes < InitScript::CapOfLife) {
    // The credit counts the wall time up to now; the frames after it count from here.
    startTimer = CheckPassedTime();
    InitScript::livesCountedTo = startTimer ? now : -1;
  } else if (startTimer) {
    CountWallTime(now);
  }
  HoldWhenFull();
  if (Text* label = text.get()) {
    label->SetEnabled(true);
    label->text = Label();
  }
}

void LIFESAddCounter::OnEnable() {
  startTimer = false;
}

void LIFESAddCounter::OnDisable() {
  InitScript::DateOfExit = FormatLocalDateTime(InitScript::ExitMoment(WallNow()));
}

void LIFESAddCounter::OnApplicationPause(bool paused) {
  if (paused) InitScript::DateOfExit = FormatLocalDateTime(InitScript::ExitMoment(WallNow()));
}

}  // namespace qv
