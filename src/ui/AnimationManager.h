#pragma once
// `AnimationManager`: the one menu controller. Every menu screen under "Canvas" carries one; its handlers are
// bound to the screen's buttons and several branch on the name of the menu object they sit on ("MenuPlay",
// "MenuPreGameOver", "MenuGameOver", "MenuComplete", "PlayMain", the shops, the settings panel). It spends
// and grants lives and gems through the profile, moves the level's game state (Pause, WaitAfterClose,
// Playing), loads scenes and asks the ad controller for interstitials and rewarded videos.
//
// The boost handlers (FiveBallsBoost, ColorBallBoost, FireBallBoost, OpenBoostShop, BuyBoost) are defined
// with the boosts, in AnimationManager_boosts.cpp.
#include <cstdint>
#include <string>

#include "boosts/BoostType.h"
#include "platform/scene.h"
#include "profile/ProfileKeys.h"

namespace qv {

class AnimationManager : public Component {
 public:
  static Ref<AnimationManager> instance;  // the menu controller that woke last
  // Set by Next on the result screen, cleared by a tap on a map node: gates the cadence check at menu start.
  static bool isTap;

  bool PlayOnEnable = true;  // swish[0] plays when the menu is shown
  std::string ShareMessage = "I like this game, Please download this at .... \n";  // sent with a screenshot
  std::string subject = "Hi...";
  std::string ScreenshotName = "screenshot.png";
  bool isProcessing = false;  // a share is running
  int32_t counterOne = 0;     // guard of the level-177 gem bonus, kept in "OnLevel_177"
  int32_t counterTwo = 0;     // guard of the level-349 gem bonus, kept in "OnLevel_349"
  int32_t Value_For_One = 0;  // Next presses on this controller; "Value_For_One" keeps the rating cadence
  int32_t Value_For_Two = 0;
  int32_t totallevel = 0;     // copy of "TotalLevel"
  bool watchadsbool = false;  // the gem shop asked for a free-gems video; its payout grants the gems
  // The result screen: every earned star is on it (the star sequence has ended). Until then a tap may
  // still hurry the end of the level.
  bool resultStarsShown = false;

  // The gems of the continue offer and the moves it buys.
  static constexpr int32_t kContinuePrice = 12;
  static constexpr float kContinueMoves = 12;
  // The gems of the two bonus levels.
  static constexpr int32_t kBonusGems = 100;

  // ---- button handlers ----
  // By the menu's name: continue for gems, leave a lost level, start the chosen level, leave the title.
  void Play();
  // The result screen's Next: to the map, counting the rating cadence.
  void Next();
  // Closes this menu; the continue offer leads to game over, game over to the map, a paused level resumes.
  void CloseMenu();
  // 12 more moves without paying (the rewarded continue): play resumes a second later.
  void GoOnFailed();
  // Game over's Retry: the same level again for one life (the life shop when there is none).
  void RetryLevel();
  void BuyGems();
  void BuyGemsAddFree10Coin();
  void BuyLifeShop();
  // A full set of lives for the gems in the text of the button's child "Price".
  void BuyLife(GameObject& button);
  // With the boosts: use a boost in play, or open its shop when none is owned.
  void FiveBallsBoost();
  void ColorBallBoost();
  void FireBallBoost();
  void OpenBoostShop(BoostType boostType);
  void BuyBoost(BoostType boostType, int32_t price);
  // Toggles the settings panel and fills its "LevelTextPause" and "Scor"; in a level it pauses play.
  void ShowSettings(GameObject& menuSettings);
  void HideSetting(GameObject& menuSettings);
  // The effects and music toggles; `Off` is the settings screen's mark that the sound (music) is off.
  void SoundOff(GameObject& Off);
  void MusicOff(GameObject& Off);
  // "Tutorial" on the map and the title, the goal panel "PreTutorial" in a level.
  void Info();
  void PlayTutorial();
  // In a level: the life back and to the map. Elsewhere: the game ends.
  void Quit();
  void GoHome();
  void ExitClose(GameObject& go);
  void PlaySoundButton();
  void RateClick();
  void ShareClick();
  // The end of the menu's show animation.
  void OnFinished();

  // ---- sequences ----
  Routine MenuComplete();         // the result screen's stars, one every 0.5 s after 3 s
  Routine MenuCompleteScoring();  // the result screen's score counted up by 500 a frame
  Routine hideTextCoin();         // "Image/ErrorShow" for 5 s
  Routine Close();                // a 0.5 s wait

  // When the menu is first shown (menu wake): becomes `instance`.
  void Awake() override;
  // Each time the menu is shown: swish[0]; the level-start menu shows the level's best stars.
  void OnEnable() override;
  // Once, after the first show (menu start): "TotalLevel", the bonus levels, the rating cadence.
  void Start() override;
  // When the object goes: `instance` is cleared if it names this controller.
  void OnDestroy() override;

 private:
  Scene& SceneRef() const { return scene(); }
  bool Named(std::string_view name) const { return gameObject().name == name; }
  void ShowGameOver();
  void ShowStarHint(int32_t stars);  // the result screen's word on what a star needs, after a 0-star win
  void StartChosenLevel(bool clickAgain);
  void GrantBonusOnce(int32_t level, const ProfileKey& key, int32_t& counter);
};

}  // namespace qv
