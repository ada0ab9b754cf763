// The level outcome: the star step of the turn controller, and the win and lose sequences of the game-state
// holder.
#include <string>
#include <vector>

#include "field/Grid.h"
#include "flow/FreedAnimal.h"
#include "flow/GamePlay.h"
#include "flow/ProgressBarScript.h"
#include "flow/level_results.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shooter/ball.h"
#include "shooter/ball_records.h"
#include "ui/CanvasMenus.h"
#include "ui/SoundBase.h"

namespace qv {
namespace {

constexpr double kCelebrationWait = 1;    // after the banner and the win sound
constexpr double kPotsCanvasWait = 1;     // Vertical levels: before the pot canvas's dark band goes
constexpr double kAfterPotsCanvas = 0.5;  // and after it
constexpr double kSettleWait = 2;         // after the last move was pushed out
constexpr double kFallenPoll = 0.1;       // how often the sequence looks for bubbles still falling
// The remaining moves are pushed out as the launcher refills. A launcher that stays empty this long (the
// queue has nothing left to give) ends the pushing, so the result screen still opens.
constexpr double kEmptyLauncherGiveUp = 3;
// Every pushed or dropped bubble leaves the screen within a few seconds (pots, or the lost-bubble rule); one
// that has not after this long is not waited for any more.
constexpr double kFallenGiveUp = 12;
constexpr double kOutOfMovesNotice = 1.5;
constexpr double kAfterContinueOffer = 0.1;

const SoundBase* Bank() {
  return SoundBase::Instance.get();
}

void PlayBankClip(std::string SoundBase::*clip) {
  if (const SoundBase* bank = Bank()) bank->PlayOneShot(bank->*clip);
}

// Every bubble record under the field root "-Ball" is made to fall; the bubbles are remembered.
std::vector<Ref<GameObject>> DropTheField(Scene& scene) {
  std::vector<Ref<GameObject>> dropped;
  GameObject* field = scene.Find("-Ball");
  if (!field) return dropped;
  std::vector<ball*> records;
  field->GetComponentsInChildren(records);
  for (ball* record : records) dropped.emplace_back(&record->gameObject());
  for (ball* record : records) record->StartFall();
  return dropped;
}

// The field is still when nothing can pay any more: no pushed-out bubble is left, no bubble falls towards the
// pots or bursts, and no floating check is under way. Only then is the score the level's final one.
bool FieldIsStill(Scene& scene) {
  if (scene.FindWithTag("Ball")) return false;
  if (const mainscript* controller = mainscript::Instance.get();
      controller && controller->floatingChecksRunning > 0)
    return false;
  bool still = true;
  ForEachBallRecord(scene, [&](const ball& record) {
    if (record.gameObject().pendingRemoval()) return;
    // A caught animal has been counted; it only plays its hop before it goes.
    if (record.gameObject().GetComponent<FreedAnimal>()) return;
    if (record.falling || record.Destroyed()) still = false;
  });
  return still;
}

// Writes the level's stars and score where they beat the stored best. A win is stored the moment it is won
// and again whenever the celebration added to it, so a window closed during "Level cleared!" keeps it.
void StoreTheWin(Scene& scene) {
  const mainscript* controller = mainscript::Instance.get();
  Prefs* prefs = scene.Service<Prefs>();
  if (!controller || !prefs) return;
  const StoredResult stored =
      StoreBestResult(*prefs, controller->currentLevel, controller->stars, mainscript::Score);
  if (stored.score) LogDebug(" Current lvl :: " + std::to_string(controller->currentLevel));
}

// The bubble waiting in the launcher cell, if any.
GameObject* LauncherBubble(Grid*& cell) {
  cell = nullptr;
  const mainscript* controller = mainscript::Instance.get();
  GameObject* launcher = controller ? controller->boxCatapult.get() : nullptr;
  cell = launcher ? launcher->GetComponent<Grid>() : nullptr;
  return cell ? cell->Busy() : nullptr;
}

// One remaining move leaves the launcher: the cell is emptied, the bubble joins "-Ball", is tagged "Ball" and
// pushed upward (it falls into the pots soon after).
void PushOutOfLauncher(Grid& cell, GameObject& bubble) {
  LevelData::SetLimitAmount(LevelData::LimitAmount() - 1);
  cell.SetBusyDirect(nullptr);
  if (const mainscript* controller = mainscript::Instance.get())
    bubble.SetParent(controller->Balls.get(), true);
  bubble.tag = "Ball";
  if (auto* record = bubble.GetComponent<ball>()) record->PushBallAFterWin();
}

}  // namespace

void mainscript::StarStep() {
  const int32_t score = Score;
  // The bar's fraction is the score over the three-star threshold.
  const float fraction =
      LevelData::star3 > 0 ? static_cast<float>(score) / static_cast<float>(LevelData::star3) : 0.f;
  if (ProgressBarScript* bar = ProgressBarScript::Instance.get()) bar->UpdateDisplay(fraction);
  const int32_t thresholds[] = {LevelData::star1, LevelData::star2, LevelData::star3};
  for (int32_t k = 0; k < 3; ++k)
    if (score >= thresholds[k] && stars < k + 1) stars = k + 1;
  for (size_t k = 0; k < 3 && k < starsObject.size(); ++k)
    if (score >= thresholds[k])
      if (GameObject* picture = starsObject[k].get()) picture->SetActive(true);
}

void mainscript::RememberBestBeforeWin() {
  const Prefs* prefs = scene().Service<Prefs>();
  bestScoreBeforeWin = prefs ? ReadInt(*prefs, keys::LevelScore, ScoreKey(currentLevel)) : 0;
}

Routine GamePlay::WinAction() {
  winStarted = true;
  Scene& s = scene();
  if (mainscript* controller = mainscript::Instance.get()) controller->RememberBestBeforeWin();
  StoreTheWin(s);
  GiveLifeBack(s);
  SetMenuActive(s, "LevelCleared", true);
  if (GameObject* music = s.Find("Music")) music->SetActive(false);
  PlayBankClip(&SoundBase::winSound);
  co_await Seconds(kCelebrationWait);

  if (LevelData::mode == ModeGame::Vertical) {
    co_await Seconds(kPotsCanvasWait);
    if (GameObject* pots = s.Find("CanvasPots"))
      if (GameObject* black = pots->FindChild("Black")) black->SetActive(false);
    co_await Seconds(kAfterPotsCanvas);
  }

  for (GameObject* pushed : s.FindGameObjectsWithTag("Ball"))
    if (auto* record = pushed->GetComponent<ball>()) record->StartFall();
  const std::vector<Ref<GameObject>> field = DropTheField(s);

  // The remaining moves, one per frame as the launcher refills.
  double emptySince = s.time().time;
  while (LevelData::LimitAmount() > 0) {
    Grid* cell = nullptr;
    if (GameObject* bubble = LauncherBubble(cell)) {
      PushOutOfLauncher(*cell, *bubble);
      emptySince = s.time().time;
    } else if (s.time().time - emptySince >= kEmptyLauncherGiveUp) {
      LogWarning("win: the launcher stayed empty with " + std::to_string(LevelData::LimitAmount()) +
                 " moves left; they are not pushed out");
      break;
    }
    co_await EndOfFrame();
  }

  for (const Ref<GameObject>& bubble : field)
    if (GameObject* b = bubble.get())
      if (auto* record = b->GetComponent<ball>()) record->StartFall();
  StoreTheWin(s);
  co_await Seconds(kSettleWait);

  // The result screen counts up to the final score: it opens once every bubble has landed and every pot paid.
  const double waitStart = s.time().time;
  while (!FieldIsStill(s)) {
    if (s.time().time - waitStart >= kFallenGiveUp) {
      LogWarning("win: bubbles still in play after " + std::to_string(kFallenGiveUp) +
                 " s; the result screen opens anyway");
      break;
    }
    co_await Seconds(kFallenPoll);
  }
  // The star step runs before this sequence in a frame, but the last pot may have paid after it.
  if (mainscript* controller = mainscript::Instance.get()) controller->StarStep();

  PlayBankClip(&SoundBase::aplauds);
  StoreTheWin(s);
  SetMenuActive(s, "LevelCleared", false);
  SetMenuActive(s, "MenuComplete", true);
}

Routine GamePlay::LoseAction() {
  Scene& s = scene();
  PlayBankClip(&SoundBase::OutOfMoves);
  SetMenuActive(s, "OutOfMoves", true);
  co_await Seconds(kOutOfMovesNotice);
  SetMenuActive(s, "OutOfMoves", false);
  if (LevelData::LimitAmount() <= 0) SetMenuActive(s, "MenuPreGameOver", true);
  co_await Seconds(kAfterContinueOffer);
}

}  // namespace qv
