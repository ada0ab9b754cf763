/*
 * Drives the menu screens: a handler checks the name of the object it sits on or the active scene,
 * changes lives, gems, moves or game state, then hides a menu, opens another or loads a scene.
 * Awake reads the bonus guards from the profile before Start uses them. On the result screen
 * OnEnable blanks the stars and score, and OnFinished starts two routines that fill them in side
 * by side. Next leaves word for a later Start through the static isTap, which outlives the scene,
 * and the stored Value_For_One.
 */
#include "ui/AnimationManager.h"

#include <string>

#include "engagement/AdController.h"
#include "engagement/Rating.h"
#include "engagement/ShareScreenshot.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "platform/application.h"
#include "platform/i18n.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "profile/InitScript.h"
#include "ui/CanvasMenus.h"
#include "ui/MenuAnimator.h"
#include "ui/SoundBase.h"
#include "ui/Toast.h"
#include "ui/level_title.h"
#include "ui/menu_navigation.h"
#include "ui/menu_profile.h"

namespace qv {

namespace mp = menu_profile;

Ref<AnimationManager> AnimationManager::instance;
bool AnimationManager::isTap = false;

namespace {

constexpr int kStarCount = 3;
constexpr double kFirstStarWait = 3;
constexpr double kStarInterval = 0.5;
constexpr int32_t kScoreStep = 500;
constexpr double kRatingWait = 2;

// Numbers count from 1, so 1 looks up "Star1". A missing holder or star is passed over.
void ShowStar(GameObject* holder, int number, bool shown) {
  if (!holder) return;
  if (GameObject* star = holder->FindChild("Star" + std::to_string(number))) star->SetActive(shown);
}

}  // namespace

// ---- lifecycle ----

void AnimationManager::Awake() {
  instance = this;
  // The bonus guards come from the store: a fresh controller never lowers them, so each bonus level pays
  // once per install.
  counterOne = mp::ReadInt(scene(), keys::OnLevel_177);
  counterTwo = mp::ReadInt(scene(), keys::OnLevel_349);
}

void AnimationManager::OnEnable() {
  if (PlayOnEnable)
    if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(ClipAt(bank->swish, 0));
  Scene& s = scene();
  if (Named("MenuPlay")) {
    GameObject* image = gameObject().FindChild("Image");
    const int32_t best = mp::BestStars(s, mp::OpenLevel(s));
    for (int i = 1; i <= kStarCount; ++i) ShowStar(image, i, i <= best);
  } else if (Named("MenuComplete")) {
    // The same object can be shown again, so the flag, stars and score of the last result are
    // cleared before MenuComplete and MenuCompleteScoring run.
    resultStarsShown = false;
    GameObject* holder = gameObject().FindChild("MenuComplete");
    for (int i = 1; i <= kStarCount; ++i) ShowStar(holder, i, false);
    SetDescendantText(gameObject(), "ScoresMenuComplete", "0");
    const mainscript* controller = mainscript::Instance.get();
    SetDescendantText(gameObject(), "Title",
                      LevelTitle(s, controller ? controller->currentLevel : mp::OpenLevel(s)));
    ShowStarHint(controller ? controller->stars : 0);
  } else if (Named("MenuGameOver")) {
    // A level of the player's own plays on a copy of the profile: trying it again costs nothing.
    const mainscript* controller = mainscript::Instance.get();
    if (controller && IsOwnLevel(controller->currentLevel))
      SetDescendantText(gameObject(), "RetryCost", Tr("Your own level: trying again costs no life."));
  }
}

// A win under the first star's score (possible on a hand-made or edited level) opens nothing on the map: the
// screen says what a star needs instead of leaving the player to wonder why the next level stays locked.
void AnimationManager::ShowStarHint(int32_t stars) {
  GameObject* hint = gameObject().FindChild("StarHint");
  // Hint and Leaderboard are switched as a pair, so a screen without a hint keeps its Leaderboard
  // as it was.
  if (!hint) return;
  hint->SetActive(stars < 1);
  if (GameObject* best = gameObject().FindChild("Leaderboard")) best->SetActive(stars >= 1);
  if (stars < 1)
    SetDescendantText(gameObject(), "StarHint",
                      TrFormat("No star yet: a star needs {0} points. Play again to open the next level.",
                               {FormatNumber(LevelData::star1)}));
}

void AnimationManager::Start() {
  Scene& s = scene();
  const int32_t openLevel = mp::OpenLevel(s);
  totallevel = mp::ReadInt(s, keys::TotalLevel);
  // TotalLevel is raised here and never lowered: stored 11 with level 12 open becomes 12, while
  // stored 12 with level 5 open stays 12.
  if (openLevel >= totallevel) {
    totallevel = openLevel;
    mp::WriteInt(s, keys::TotalLevel, totallevel);
  }
  if (s.activeSceneName() == "map") {
    GrantBonusOnce(177, keys::OnLevel_177, counterOne);
    GrantBonusOnce(349, keys::OnLevel_349, counterTwo);
  }
  // After the raise above, openLevel is at most totallevel, so passing the first test means the
  // player is on the furthest level, not replaying an earlier one.
  if (openLevel < totallevel || !isTap || mp::ReadInt(s, keys::Value_For_One) != 1) return;
  // The rating and custom-ad placements: marked in the log, nothing is shown.
  if (openLevel == 1 || openLevel % 7 == 0) {
    LogDebug(openLevel == 1 ? "Level 1 rate us active" : "Level  7  rate us active");
    // The lambda must stay free of captures: its closure is gone when this statement ends, while
    // the routine is still waiting.
    StartRoutine([]() -> Routine { co_await Seconds(kRatingWait); }());
  } else if (openLevel % 5 == 0) {
    LogDebug("Every 5 Level Custom ads active");
  }
}

void AnimationManager::GrantBonusOnce(int32_t level, const ProfileKey& key, int32_t& counter) {
  Scene& s = scene();
  if (mp::OpenLevel(s) != level) return;
  // The store decides the payment, not the counter, because several controllers may have woken
  // while the key was 0. The first finds 0, adds 100 gems and writes 1; the next finds 1, pays
  // nothing and writes its own 0 + 1, which still blocks a further payment.
  if (mp::ReadInt(s, key) == 0) mp::AddGems(s, kBonusGems);
  counter += 1;
  mp::WriteInt(s, key, counter);
}

void AnimationManager::OnDestroy() {
  // A controller that woke later may hold the slot by now, and clearing it without this test would
  // drop that one.
  if (instance.get() == this) instance.Reset();
}

void AnimationManager::OnFinished() {
  if (Named("MenuComplete")) {
    StartRoutine(MenuComplete());
    StartRoutine(MenuCompleteScoring());
  } else if (Named("MenuPlay")) {
    // The profile's target list, when the scene filled it, names the chosen level's target (the level click
    // has already read it from the level text otherwise).
    InitScript* profile = InitScript::Instance.get();
    // A negative level turns into a huge unsigned number, so the single bounds test below rejects
    // it as well.
    const auto level = static_cast<size_t>(mp::OpenLevel(scene()));
    if (profile && level < profile->targets.size()) profile->currentTarget = profile->targets[level];
  }
}

// ---- the level's start and end ----

void AnimationManager::Play() {
  PlaySoundButton();
  Scene& s = scene();
  if (Named("MenuPreGameOver")) {
    // Exactly 12 gems are enough. When short, the early return spends nothing, adds no moves and
    // skips the HideMenu below.
    if (mp::Gems(s) < kContinuePrice) {
      OpenGemShopForShortage(s);
      return;
    }
    mp::SpendGems(s, kContinuePrice);
    LevelData::SetLimitAmount(LevelData::LimitAmount() + kContinueMoves);
    SetCurrentGameState(GameState::WaitAfterClose);
    HideMenu(gameObject());
    RequestInterstitial(s);
  } else if (Named("MenuGameOver")) {
    LeaveTo(s, "map");
  } else if (Named("MenuPlay")) {
    StartChosenLevel(true);
  } else if (Named("PlayMain")) {
    LogDebug("======== play pressed");
    LeaveTo(s, "map");
  }
}

void AnimationManager::StartChosenLevel(bool clickAgain) {
  Scene& s = scene();
  const int32_t lifes = mp::GetLife(s);
  // Play passes true and gets a second click sound here; RetryLevel passes false. The life shop
  // opens just when there is room below the cap.
  if (lifes <= 0) {
    if (clickAgain) PlaySoundButton();
    if (lifes < mp::CapOfLife()) ShowCanvasMenu(s, "LiveShop");
    return;
  }
  // The life is paid on entry, not on losing; Quit gives it back when the level is left that way.
  mp::SpendLife(s, 1);
  HoldAdsUntilFirstShot(s);  // so the request below, and any until the first shot, shows no card
  RequestInterstitial(s);
  s.LoadScene("game");
}

void AnimationManager::RetryLevel() {
  PlaySoundButton();
  StartChosenLevel(false);
}

void AnimationManager::Next() {
  isTap = true;
  PlaySoundButton();
  CloseMenu();
  Scene& s = scene();
  const mainscript* controller = mainscript::Instance.get();
  const int32_t level = controller ? controller->currentLevel : mp::OpenLevel(s);
  // After a level of the player's own the pack is not at its end: the try's own banner tells how it went.
  if (!IsOwnLevel(level) && !LevelExists(s, level + 1))
    Toast::ShowMessage(Tr("You have played every level! New levels are on their way."),
                       kLastLevelToastSeconds);
  LeaveTo(s, "map");
  Value_For_One += 1;
  Value_For_Two += 1;
  mp::WriteInt(s, keys::Value_For_One, Value_For_One);
  const int32_t openLevel = mp::OpenLevel(s);
  // Start accepts only a stored 1, but the count grows with each press on this controller. On
  // level 10 a third press first writes 3, then this line puts back 1.
  if (openLevel == 1 || openLevel % 5 == 0 || openLevel % 7 == 0) mp::WriteInt(s, keys::Value_For_One, 1);
}

void AnimationManager::CloseMenu() {
  PlaySoundButton();
  Scene& s = scene();
  // ShowGameOver hides this menu itself, so HideMenu is called on it again at the end of this
  // method.
  if (Named("MenuPreGameOver")) ShowGameOver();
  if (Named("MenuGameOver")) LeaveTo(s, "map");
  // Only a paused level is resumed; closing a menu in another state must not set play going.
  if (s.activeSceneName() == "game" && CurrentGameState() == GameState::Pause)
    SetCurrentGameState(GameState::WaitAfterClose);
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(ClipAt(bank->swish, 1));
  HideMenu(gameObject());
}

void AnimationManager::ShowGameOver() {
  Scene& s = scene();
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->gameOver);
  ShowCanvasMenu(s, "MenuGameOver");
  HideMenu(gameObject());
  RequestInterstitial(s);
}

void AnimationManager::GoOnFailed() {
  // The same moves and state change as the paid continue in Play, without the gems; a change to
  // one usually belongs in the other.
  LevelData::SetLimitAmount(LevelData::LimitAmount() + kContinueMoves);
  SetCurrentGameState(GameState::WaitAfterClose);
  HideMenu(gameObject());
}

Routine AnimationManager::MenuComplete() {
  co_await Seconds(kFirstStarWait);
  GameObject* holder = gameObject().FindChild("MenuComplete");
  for (int i = 1;; ++i) {
    // Controller and stars are read anew after each wait, since either may change meanwhile. Two
    // stars appear at 3 and 3.5 s, and the flag and the ad request follow at 4 s; with none, both
    // come at 3 s.
    const mainscript* controller = mainscript::Instance.get();
    if (i > (controller ? controller->stars : 0)) {
      resultStarsShown = true;
      RequestInterstitial(scene());
      co_return;
    }
    ShowStar(holder, i, true);
    co_await Seconds(kStarInterval);
  }
}

Routine AnimationManager::MenuCompleteScoring() {
  const int32_t score = mainscript::Score;
  for (int32_t counter = 0;; counter += kScoreStep) {
    // The last step writes the exact score: 1200 runs through 0, 500 and 1000, then 1500 is past
    // it and 1200 is shown.
    if (counter > score) {
      SetDescendantText(gameObject(), "ScoresMenuComplete", FormatNumber(score));
      co_return;
    }
    SetDescendantText(gameObject(), "ScoresMenuComplete", FormatNumber(counter));
    // The wait hands control back between steps; without it the loop would finish in one go and
    // the counting would not be seen.
    co_await Seconds(0.00001);
  }
}

Routine AnimationManager::Close() {
  co_await Seconds(0.5);
}

// ---- small handlers ----

void AnimationManager::Info() {
  const std::string& name = scene().activeSceneName();
  const bool aroundLevels = name == "map" || name == "menu";
  // In a level the goal panel takes the pause panel's place; its Play resumes the level.
  if (!aroundLevels && Named("MenuSettings")) HideMenu(gameObject());
  ShowCanvasMenu(scene(), aroundLevels ? "Tutorial" : "PreTutorial");
}

void AnimationManager::PlayTutorial() {
  // Goes straight to Playing, without the WaitAfterClose step that CloseMenu uses.
  SetCurrentGameState(GameState::Playing);
  if (Named("Tutorial")) HideMenu(gameObject());
}

void AnimationManager::Quit() {
  Scene& s = scene();
  if (s.activeSceneName() == "game") {
    mp::AddLife(s, 1);
    LeaveTo(s, "map");
    return;
  }
  if (Application* app = s.Service<Application>()) app->Quit();
}

void AnimationManager::GoHome() {
  RequestInterstitial(scene());
  LeaveTo(scene(), "map");
}

void AnimationManager::ExitClose(GameObject& go) {
  // Leaves the game state alone, so a question closed over a paused level does not resume it.
  HideMenu(go);
}

void AnimationManager::PlaySoundButton() {
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->click);
}

void AnimationManager::RateClick() {
  PlaySoundButton();
  // Records the press itself, before the store page is asked for, so it does not prove that a
  // rating was given.
  mp::WriteInt(scene(), keys::Rated, 1);
  LogDebug("rate pressed");
  OpenStorePageOrThank(scene());
}

void AnimationManager::ShareClick() {
  PlaySoundButton();
  StartShare(*this, ShareRequest{ScreenshotName, ShareMessage});
}

}  // namespace qv
