/*
 * Turns an object's name into label text, once a frame. Update calls Value, which picks the source
 * by that name: the level's statics, the turn controller or the stored profile. Nothing is written
 * until Start has found a label. For the moves label, Update then runs the low-moves check, which
 * shares pulse_ with the Pulse routine so that a new pulse starts only after the last has ended.
 */
#include "ui/Counter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "levels/level_playable.h"
#include "platform/i18n.h"
#include "ui/SoundBase.h"
#include "ui/level_goal.h"
#include "ui/profile_values.h"

namespace qv {
namespace {

constexpr int32_t kRoundedGoal = 1;

// Vertical and Rounded clamp the counter to the goal, so a Rounded count of 2 still reads "1/1";
// Animals shows its count unclamped.
std::string TargetProgress() {
  const mainscript* controller = mainscript::Instance.get();
  if (!controller) return {};
  const int32_t counter = controller->TargetCounter1();
  switch (LevelData::mode) {
    case ModeGame::Vertical:
      return std::to_string(std::clamp(counter, 0, kVerticalGoal)) + "/" + std::to_string(kVerticalGoal);
    case ModeGame::Animals:
      return std::to_string(counter) + "/" + std::to_string(controller->TotalTargets);
    case ModeGame::Rounded:
      return std::to_string(std::clamp(counter, 0, kRoundedGoal)) + "/" + std::to_string(kRoundedGoal);
  }
  return {};
}

}  // namespace

std::string Counter::GetPlus(int32_t boostCount) {
  return boostCount > 0 ? std::to_string(boostCount) : "+";
}

std::string Counter::FormatNumber(float value) {
  char text[32];
  // Keeps seven significant digits, drops trailing zeros and switches to an exponent from 10000000
  // up, all well within 32 characters.
  std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
  return text;
}

std::string Counter::GetTarget() const {
  if (scene().activeSceneName() == "map") return mapTarget_;
  const ModeGame mode = LevelData::mode;
  return mode == ModeGame::Vertical || mode == ModeGame::Animals ? Tr("Collect") : "";
}

std::string Counter::Value() const {
  const std::string& name = gameObject().name;
  const Scene& s = scene();
  if (name == "Moves") return FormatNumber(LevelData::LimitAmount());
  // The qualifier is needed: inside the class the plain name finds the static member, which takes
  // a float and would round long scores to seven digits.
  if (name == "Scores" || name == "Score") return qv::FormatNumber(mainscript::Score);
  if (name == "Level") return std::to_string(LevelToPlay(s));
  if (name == "Target") return TargetProgress();
  if (name == "Lifes") return std::to_string(StoredLifes(s));
  if (name == "Gems") return qv::FormatNumber(StoredGems(s));
  if (name == "5BallsBoost") return GetPlus(StoredBoostCount(s, BoostType::FiveBallsBoost));
  if (name == "ColorBallBoost") return GetPlus(StoredBoostCount(s, BoostType::ColorBallBoost));
  if (name == "FireBallBoost") return GetPlus(StoredBoostCount(s, BoostType::FireBallBoost));
  if (name == "TargetDescription") return GetTarget();
  // An unknown name gives back the label's own text, so Update leaves it unchanged.
  return label ? label->text : std::string();
}

void Counter::Start() {
  if (!label) label = gameObject().GetComponent<Text>();
}

void Counter::RefreshMapGoal() {
  // The chosen level's goal comes from its level text, read again only when another level is chosen.
  const int32_t level = StoredOpenLevel(scene());
  if (level == mapTargetLevel_) return;
  // Recorded before the goal is read, so a level without a goal caches an empty text and is not
  // read again every frame.
  mapTargetLevel_ = level;
  mapTarget_ = ChosenLevelGoal(scene()).value_or(std::string());
}

void Counter::Update() {
  Text* text = label.get();
  if (!text) return;
  const std::string& name = gameObject().name;
  // Must run before Value, because GetTarget is const and on the map only returns the cached text.
  if (name == "TargetDescription" && scene().activeSceneName() == "map") RefreshMapGoal();
  // The target progress needs a turn controller; without one the label keeps what it shows.
  if (name == "Target" && !mainscript::Instance) return;
  text->text = Value();
  if (name == "Moves") LowMovesWarning();
}

void Counter::LowMovesWarning() {
  if (LevelData::LimitAmount() > kLowMoves || CurrentGameState() != GameState::Playing) return;
  label->outline = kWarningOutline;
  if (pulse_) return;  // the pulse still plays; the warning repeats when it has ended
  pulse_ = StartRoutine(Pulse());
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->alert);
}

Routine Counter::Pulse() {
  const double start = scene().time().time;
  for (;;) {
    const float t = static_cast<float>(scene().time().time - start) / kPulseTime;
    if (t >= 1) break;
    // Half a sine wave: 1 at the start, 1.3 at 0.4 s, and back towards 1 at 0.8 s.
    const float swell = 1 + (kPulseScale - 1) * std::sin(t * 3.14159265f);
    gameObject().SetLocalScale({swell, swell});
    co_await NextFrame();
  }
  // The loop ends without posing the last step, so the exact size is set here; clearing pulse_
  // then lets the warning start again.
  gameObject().SetLocalScale({1, 1});
  pulse_ = 0;
}

}  // namespace qv
