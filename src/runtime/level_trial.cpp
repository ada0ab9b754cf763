/*
 * Runs a trial by swapping the scene's Prefs service. Try only stores the request and asks for the
 * game scene; the host's hook before a scene build then calls StartIfDue, which installs the
 * copied store and the level text, and EndIfLeft, which puts the player's store back. AfterFrame
 * makes the trip back.
 */
#include "runtime/level_trial.h"

#include "levels/level_text.h"
#include "platform/i18n.h"
#include "profile/ProfileKeys.h"
#include "ui/Toast.h"

namespace qv::runtime {
namespace {

constexpr const char* kGameScene = "game";
constexpr float kToastSeconds = 5;

}  // namespace

void LevelTrial::Try(std::string levelText, std::string backTo, std::string title) {
  pendingText_ = std::move(levelText);
  backTo_ = std::move(backTo);
  pendingTitle_ = std::move(title);
  scene_.LoadScene(kGameScene);
}

std::optional<std::string> LevelTrial::TrialTitle() const {
  if (!active()) return std::nullopt;
  return title_;
}

void LevelTrial::StartIfDue(const std::string& name) {
  if (name == kGameScene && pendingText_) Begin();
}

void LevelTrial::EndIfLeft(const std::string& name) {
  if (active() && name != kGameScene) End();
}

void LevelTrial::Begin() {
  auto copy = std::make_shared<MemoryPrefsBacking>();
  copy->Save(prefs_.values());
  store_ = std::make_unique<Prefs>(copy);
  WriteInt(*store_, keys::OpenLevel, kTrialLevel);
  WriteInt(*store_, keys::AdsOff, 1);  // no interstitial over the try of one's own level
  resources_.SetText(LevelPath(kTrialLevel), std::move(pendingText_));
  // A moved-from optional still holds a value, so without this reset the next build of the game
  // scene would begin another trial.
  pendingText_.reset();
  title_ = std::move(pendingTitle_);
  scene_.SetService<Prefs>(store_.get());
}

void LevelTrial::End() {
  // How the try went, from the trial's own store: a won level has its stars and score there.
  const int32_t stars = ReadInt(*store_, keys::StarsCount, StarsCountKey(kTrialLevel));
  const int32_t score = ReadInt(*store_, keys::LevelScore, ScoreKey(kTrialLevel));
  const std::string told = score > 0 ? TrFormat("{0} won: {1} points, {2} of 3 stars.",
                                                {title_, FormatNumber(score), std::to_string(stars)})
                                     : TrFormat("{0} over: the level was not won.", {title_});
  // The scene must let go of the trial's store before the next line frees it.
  scene_.SetService<Prefs>(&prefs_);
  store_.reset();
  resources_.SetText(LevelPath(kTrialLevel), std::nullopt);
  // End runs while another scene is about to be built, so the return is only noted here and loaded
  // after the frame.
  returnPending_ = !backTo_.empty();
  Toast::ShowMessage(told, kToastSeconds);
}

void LevelTrial::AfterFrame() {
  if (!returnPending_) return;
  returnPending_ = false;
  if (scene_.activeSceneName() != backTo_) scene_.LoadSceneNow(backTo_);
}

}  // namespace qv::runtime
