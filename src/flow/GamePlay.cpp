/*
 * Routes state changes through SetGameStatus, which reacts to a change first and stores it last.
 * Other code reaches the holder through Instance, which Start sets and OnDestroy clears, by way of
 * the two free functions. The wait after a menu closes ends by calling the same setter again with
 * Playing.
 */
#include "flow/GamePlay.h"

#include "engagement/AdController.h"
#include "engagement/AdsEvents.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/scene.h"

namespace qv {

Ref<GamePlay> GamePlay::Instance;

GameState CurrentGameState() {
  const GamePlay* holder = GamePlay::Instance.get();
  return holder ? holder->GameStatus() : GameState::BlockedGame;
}

void SetCurrentGameState(GameState state) {
  if (GamePlay* holder = GamePlay::Instance.get()) holder->SetGameStatus(state);
}

void GamePlay::SetGameStatus(GameState value) {
  const GameState old = gameStatus;
  if (value == old) {
    // Every write of WaitAfterClose restarts its wait, even when that state is already current.
    if (value == GameState::WaitAfterClose) StartRoutine(WaitAfterClose());
    return;
  }
  // The store comes at the very end, so whatever runs inside this call or the switch still reads
  // the old state through GameStatus.
  if (AdsEvents* placement = AdsEvents::THIS.get()) placement->CheckAdsEvents(value);
  switch (value) {
    case GameState::GameOver:
      StartRoutine(LoseAction());
      break;
    case GameState::Win:
      // Once winStarted is set, leaving Win and entering it again does not start a second win
      // sequence.
      if (!winStarted) StartRoutine(WinAction());
      break;
    case GameState::WaitAfterClose:
      StartRoutine(WaitAfterClose());
      break;
    case GameState::PreTutorial:
      // Coming from Playing, the state still becomes PreTutorial but the panel is not opened.
      if (old != GameState::Playing) ShowPreTutorial();
      break;
    default:
      break;
  }
  gameStatus = value;
}

void GamePlay::Start() {
  Instance = this;
  if (const Application* app = scene().Service<Application>()) developmentKeys = app->isDevelopment();
  if (AdController* ads = AdController::instance.get()) ads->HideBanner();
}

void GamePlay::Update() {
  if (!developmentKeys) return;
  const Input* input = scene().Service<Input>();
  if (!input) return;
  // Tested in this order every frame they are held.
  if (input->KeyHeld(Key::W)) SetGameStatus(GameState::Win);
  // While L stays down, the setter returns early once the state is GameOver, so the lose sequence
  // is not started on each frame.
  if (input->KeyHeld(Key::L)) {
    LevelData::SetLimitAmount(0);
    SetGameStatus(GameState::GameOver);
  }
  if (input->KeyHeld(Key::D))
    if (mainscript* controller = mainscript::Instance.get()) controller->destroyAllballs();
  if (input->KeyHeld(Key::M)) LevelData::SetLimitAmount(1);
}

void GamePlay::OnDestroy() {
  // A newer holder may already have put itself into Instance; clearing it regardless would cut
  // that one off.
  if (Instance.get() == this) Instance.Reset();
}

Routine GamePlay::WaitAfterClose() {
  co_await Seconds(1);
  SetGameStatus(GameState::Playing);
}

void GamePlay::ShowPreTutorial() {
  // The panel is hidden until now, and lookups by path see only active objects: go through its canvas.
  if (GameObject* canvas = scene().Find("Canvas"))
    if (GameObject* panel = canvas->FindChild("PreTutorial")) panel->SetActive(true);
}

}  // namespace qv
