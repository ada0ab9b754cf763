// The menus of a level and around it, walked by their buttons and the back key through the real game scene
// and the map and title stand-ins: what each screen shows, what it spends and grants, where it leads.
#include <gtest/gtest.h>

#include "flow/level_results.h"
#include "menu_harness.h"
#include "platform/ui/image.h"
#include "profile/InitScript.h"
#include "scenes/map_scene.h"
#include "scenes/menu_scene.h"
#include "ui/LevelCounter.h"
#include "ui/menu_navigation.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::GoTo;
using testing::Interstitials;
using testing::LevelText;
using testing::MenuOptions;
using testing::Open;
using testing::Press;
using testing::PressEscape;
using testing::Stored;
using testing::TextAt;

// One full row of eleven cells in mode 0. The tests below need a level that loads, not one that is
// played out: they end it by setting the limit or the state by hand.
const std::string kLevel = LevelText(0, {"1 1 1 1 1 1 1 1 1 1 1"});

// Takes a fresh level through its goal panel to Playing. A failed ASSERT returns from this helper
// alone, not from the calling test, so the caller runs on and reports its own failures after the
// first one.
void ToPlay(GameHarness& game) {
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 3));
  ASSERT_TRUE(Press(game, "Canvas/PreTutorial/Close"));
  // Checked with no frame in between: the press itself has to change the state, not a later
  // update.
  ASSERT_EQ(game.state(), GameState::Playing);
}

// Wins the level with the given score and stars, up to the result screen's show animation's end.
void WinWith(GameHarness& game, int32_t score, int32_t stars) {
  // The win is forced from Playing, so the goal panel has to be closed first.
  ToPlay(game);
  game.Object("-Meshes/-Ball").SetActive(false);  // nothing falls into the pots to change the score
  LevelData::SetLimitAmount(0);
  // The state is set directly, without popping a bubble; the game's own flow from Win to the
  // result menu still runs and is what the next line waits for.
  GamePlay::Instance->SetGameStatus(GameState::Win);
  ASSERT_TRUE(game.RunUntil([&] { return Open(game, "MenuComplete"); }, 8));
  // Written after the menu has opened but before its show animation ends. Earlier, the win flow
  // could still change the values; later, the count-up would already have started from the old
  // ones.
  mainscript::Score = score;
  game.controller().stars = stars;
  // The count-up and the stars begin when the show animation ends.
  const auto* animator = game.Object("Canvas/MenuComplete").GetComponent<MenuAnimator>();
  ASSERT_TRUE(game.RunUntil([&] { return !animator->animating(); }, 1));
}

// Runs out of moves up to the continue offer.
void LoseToTheOffer(GameHarness& game) {
  // The limit has to run out during play, so the level is brought to Playing first and the empty
  // limit is then left for the game to notice by itself.
  ToPlay(game);
  LevelData::SetLimitAmount(0);
  ASSERT_TRUE(game.RunUntil([&] { return Open(game, "MenuPreGameOver"); }, 4));
  game.Frames(1);  // its labels have shown the values once
}

TEST(GoalPanel, ClosingItStartsPlayWithTheClosingSound) {
  GameHarness game(kLevel, MenuOptions());
  ToPlay(game);
  EXPECT_FALSE(Open(game, "PreTutorial"));
  // Compares the last recorded clip only, so a sound played after the closing one would fail this.
  EXPECT_TRUE(testing::PlayedLast(game, "swish2"));
}

// The result screen: nothing for 3 s, then a star every 0.5 s; the score counts up by 500 a frame.
TEST(ResultScreen, RevealsTheStarsOneByOneAndCountsTheScoreUp) {
  // A score and stars to win with, and the texts the score label should pass through. 1234 goes 0,
  // 500, 1000 and then 1234, because the last step stops at the score instead of reaching 1500.
  // The repeated last entry of 0 and 3000 asks that the label stays on the final value for one
  // more frame.
  struct Case {
    int32_t score, stars;
    std::vector<std::string> counted;
  };
  for (const Case& c : {Case{1234, 2, {"0", "500", "1000", "1234"}}, Case{0, 0, {"0", "0"}},
                        Case{3000, 3, {"0", "500", "1000", "1500", "2000", "2500", "3000", "3000"}}}) {
    SCOPED_TRACE(c.score);
    GameHarness game(kLevel, MenuOptions());
    WinWith(game, c.score, c.stars);
    const std::string holder = "Canvas/MenuComplete/MenuComplete/Star";
    std::vector<std::string> counted;
    // Taken once the result screen is up, so that requests made on the way there are not counted.
    const int32_t adsBefore = Interstitials();
    for (int frame = 0; frame < 60; ++frame) {
      const std::string shown = TextAt(game, "Canvas/MenuComplete/ScoresMenuComplete");
      // An intermediate value is noted once, however many frames it stays, but the final score is
      // noted on every frame that shows it. That is how a score of 0 yields two entries: the first
      // from the empty list, the second from the match with the score.
      if (counted.empty() || counted.back() != shown || shown == std::to_string(c.score))
        counted.push_back(shown);
      game.Frames(1);
      // The text was read before the frame advanced, so the loop leaves one frame after the last
      // reading. The 60-frame bound ends it if the score never arrives.
      if (shown == std::to_string(c.score) && counted.size() >= c.counted.size()) break;
    }
    // The min only trims extra readings. Resizing straight to the expected length would pad a
    // short list with empty strings and blur the failure message.
    counted.resize(std::min(counted.size(), c.counted.size()));
    EXPECT_EQ(counted, c.counted);
    // The frames of the loop above already count towards the 3 s, at least eight of them for 3000,
    // so 2.8 s more stops just short of the first star and the 0.3 s below crosses the mark.
    game.Seconds(2.8);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(game.Object(holder + std::to_string(i)).activeSelf()) << i;
    game.Seconds(0.3);  // 3 s have passed: the first star, or the interstitial when none was earned
    EXPECT_EQ(game.Object(holder + "1").activeSelf(), c.stars >= 1);
    EXPECT_EQ(Interstitials() - adsBefore, c.stars == 0 ? 1 : 0);
    // Enough for the remaining stars and the request after them. With 2 stars this is 1.1 s: the
    // second star is due 0.5 s after the first and the interstitial 0.5 s after that. With none it
    // is 0.1 s.
    game.Seconds(0.5 * c.stars + 0.1);
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(game.Object(holder + std::to_string(i)).activeSelf(), i <= c.stars);
    // With no stars the request was already seen above, so here the check is that it was not made
    // a second time.
    EXPECT_EQ(Interstitials() - adsBefore, 1) << "once every star is out";
  }
}

// Runs one win and one press of Next per case, then looks at the tap flag, the stored
// Value_For_One and the scene. Level 6 starts from a stored 7 and still ends at 1, so the new
// value is not the stored one plus one.
TEST(ResultScreen, NextGoesToTheMapAndKeepsTheRatingCadence) {
  struct Case {
    int level;
    int32_t storedBefore, storedAfter;
  };
  // Level 1 and every multiple of 5 or 7 mark the cadence with 1; other levels store the count of presses.
  for (const Case& c : {Case{1, 0, 1}, Case{3, 0, 1}, Case{10, 4, 1}, Case{14, 0, 1}, Case{6, 7, 1}}) {
    SCOPED_TRACE(c.level);
    GameHarness game(kLevel, MenuOptions({{"Value_For_One", c.storedBefore}}, c.level));
    // The flag is static and keeps the true of the case before; without this reset the check after
    // the press would pass by itself from the second case on.
    AnimationManager::isTap = false;
    WinWith(game, 100, 1);
    ASSERT_TRUE(Press(game, "Canvas/MenuComplete/Next"));
    EXPECT_TRUE(AnimationManager::isTap);
    EXPECT_EQ(Stored(game, "Value_For_One"), c.storedAfter);
    // The flag and the stored value are checked right after the press, while the scene change gets
    // a frame to take effect.
    game.Frames(1);
    EXPECT_EQ(game.scene().activeSceneName(), "map");
  }
}

TEST(ResultScreen, NextAfterTheLastLevelSaysSoOnTheMap) {
  // The message queue is static and outlives a harness. It is emptied here so that an older
  // message cannot come first, and at the end so that this one does not show up in a later test.
  Toast::ClearQueue();
  GameHarness game(kLevel, MenuOptions());  // the harness's folder holds level 1 only
  WinWith(game, 100, 1);
  ASSERT_TRUE(Press(game, "Canvas/MenuComplete/Next"));
  game.Frames(3);
  ASSERT_EQ(game.scene().activeSceneName(), "map");
  EXPECT_NE(TextAt(game, "CanvasToast/Toast/Message").find("every level"), std::string::npos);
  Toast::ClearQueue();
}

// Tries the price from both sides. With 12 gems the payment leaves 0 and the limit goes from 0 to
// 12; with 11 nothing is spent, the limit stays 0 and the gem shop opens over the offer.
TEST(ContinueOffer, TwelveGemsBuyTwelveMovesElevenOpenTheGemShop) {
  struct Case {
    int32_t gems;
    bool bought;
  };
  for (const Case& c : {Case{12, true}, Case{11, false}}) {
    SCOPED_TRACE(c.gems);
    GameHarness game(kLevel, MenuOptions({{"Gems", c.gems}}));
    LoseToTheOffer(game);
    EXPECT_EQ(TextAt(game, "Canvas/MenuPreGameOver/Gems"), std::to_string(c.gems));
    ASSERT_TRUE(Press(game, "Canvas/MenuPreGameOver/Continue"));
    if (c.bought) {
      // The offer may still be on the screen while it closes, so the button has to refuse the
      // second click by itself.
      EXPECT_FALSE(Press(game, "Canvas/MenuPreGameOver/Continue")) << "one press, one payment";
    }
    EXPECT_EQ(Stored(game, "Gems"), c.bought ? 0 : c.gems);
    if (c.bought) {
      // Stored reads the current preferences; this reads what has been written to the backing
      // behind them. The cast relies on the harness using a MemoryPrefsBacking, and at() throws if
      // the key was never saved.
      const PrefMap& saved = static_cast<MemoryPrefsBacking&>(game.host().prefs().backing()).saved();
      EXPECT_EQ(std::get<int32_t>(saved.at("Gems")), 0) << "saved at once: a restart keeps the payment";
    }
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), c.bought ? 12 : 0);
    EXPECT_EQ(Open(game, "GemsShop"), !c.bought);
    if (!c.bought) {
      EXPECT_TRUE(game.Object("Canvas/GemsShop/Image/ErrorShow").activeSelf()) << "says why it opened";
      // Nothing was bought, so the level stays ended and the offer stays open behind the shop,
      // ready for another try.
      EXPECT_EQ(game.state(), GameState::GameOver);
      EXPECT_TRUE(Open(game, "MenuPreGameOver"));
      continue;
    }
    EXPECT_EQ(game.state(), GameState::WaitAfterClose);
    // Play resumes only after a pause of about a second in WaitAfterClose; 1.1 s goes just beyond
    // it, and by then the close animation is over too.
    game.Seconds(1.1);
    EXPECT_EQ(game.state(), GameState::Playing);
    EXPECT_FALSE(Open(game, "MenuPreGameOver"));
    EXPECT_FALSE(game.Object("Canvas/MenuPreGameOver").activeSelf()) << "gone after its close animation";
  }
}

// Follows the losing path from the offer to the game-over menu and on to a retry. The starting 3
// lives must still be 3 on the game-over menu and drop to 2 only when Retry is pressed.
TEST(ContinueOffer, ClosingItLeadsToGameOverNeverStraightToTheMap) {
  GameHarness game(kLevel, MenuOptions({{"Gems", 0}, {"Lifes", 3}}));
  LoseToTheOffer(game);
  // The HUD button does accept the click, so the refusal has to come from what the click calls;
  // the check that matters is the closed settings menu on the next line.
  EXPECT_TRUE(Press(game, "HUD/Pause"));
  EXPECT_FALSE(Open(game, "MenuSettings")) << "a level that has ended does not pause";
  ASSERT_TRUE(Press(game, "Canvas/MenuPreGameOver/Close"));
  game.Frames(2);
  EXPECT_EQ(game.scene().activeSceneName(), "game");
  EXPECT_TRUE(Open(game, "MenuGameOver"));
  EXPECT_FALSE(Open(game, "MenuPreGameOver"));
  EXPECT_TRUE(testing::Played(game, "gameOver"));
  EXPECT_EQ(TextAt(game, "Canvas/MenuGameOver/Lifes"), "3");
  // Retry: the same level again for a life.
  const int32_t started = LevelCounter::levelsCounted;
  ASSERT_TRUE(Press(game, "Canvas/MenuGameOver/Retry"));
  game.Frames(2);
  EXPECT_EQ(Stored(game, "Lifes"), 2);
  // The scene is called "game" before and after a retry, so its name cannot prove a restart. The
  // counter is static and may have grown in other tests, hence the comparison with the value taken
  // before the press.
  EXPECT_EQ(LevelCounter::levelsCounted, started + 1);
  EXPECT_EQ(game.scene().activeSceneName(), "game");
}

TEST(GameOver, WithoutLivesRetryOpensTheLifeShopAndMapLeaves) {
  // 40 gems would also pay for the continue offer, but that is closed unused, so all of them are
  // left for the refill: 40 - 30 = 10.
  GameHarness game(kLevel, MenuOptions({{"Gems", 40}, {"Lifes", 0}}));
  LoseToTheOffer(game);
  ASSERT_TRUE(Press(game, "Canvas/MenuPreGameOver/Close"));
  game.Frames(1);
  ASSERT_TRUE(Press(game, "Canvas/MenuGameOver/Retry"));
  game.Frames(1);
  EXPECT_TRUE(Open(game, "LiveShop"));
  EXPECT_EQ(game.scene().activeSceneName(), "game");
  // The refill costs the gems of the button's price text and fills every life.
  ASSERT_EQ(TextAt(game, "Canvas/LiveShop/BuyLife/Price"), "30");
  ASSERT_TRUE(Press(game, "Canvas/LiveShop/BuyLife"));
  EXPECT_EQ(Stored(game, "Gems"), 10);
  EXPECT_EQ(Stored(game, "Lifes"), kCapOfLife);
  EXPECT_TRUE(testing::Played(game, "coins"));
  game.Frames(10);
  EXPECT_FALSE(Open(game, "LiveShop"));
  // Closing the shop leaves the game-over menu usable beneath it; the refill does not start the
  // level by itself.
  ASSERT_TRUE(Press(game, "Canvas/MenuGameOver/Map"));
  game.Frames(1);
  EXPECT_EQ(game.scene().activeSceneName(), "map");
}

// 29 gems are one short of the refill's price of 30. The shop is opened on the map here, so this
// also covers it outside a level.
TEST(LiveShop, TooFewGemsOpenTheGemShopAndSpendNothing) {
  GameHarness game(kLevel, MenuOptions({{"Gems", 29}, {"Lifes", 1}}));
  GoTo(game, "map");
  GameObject* shop = CanvasMenu(game.scene(), "LiveShop");
  ASSERT_NE(shop, nullptr);
  shop->GetComponent<AnimationManager>()->BuyLifeShop();
  EXPECT_TRUE(Open(game, "LiveShop"));
  ASSERT_TRUE(Press(game, "Canvas/LiveShop/BuyLife"));
  EXPECT_TRUE(Open(game, "GemsShop"));
  EXPECT_EQ(Stored(game, "Gems"), 29);
  EXPECT_EQ(Stored(game, "Lifes"), 1);
}

// Both cases end with 0 lives, one because the life was spent and one because there was none. The
// scene, the count of started levels and the life shop are what tell them apart.
TEST(LevelStart, PlaySpendsALifeAndWithNoneOpensTheLifeShop) {
  struct Case {
    int32_t lifes;
    bool starts;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.lifes);
    GameHarness game(kLevel, MenuOptions({{"Lifes", c.lifes}, {"Gems", 5}}));
    GoTo(game, "map");
    // Press finds nothing to click on a hidden menu, so the level-start menu is shown first and
    // given a frame.
    CanvasMenu(game.scene(), "MenuPlay")->SetActive(true);
    game.Frames(1);
    const int32_t started = LevelCounter::levelsCounted;
    ASSERT_TRUE(Press(game, "Canvas/MenuPlay/Play"));
    game.Frames(2);
    EXPECT_EQ(game.scene().activeSceneName(), c.starts ? "game" : "map");
    EXPECT_EQ(LevelCounter::levelsCounted, started + (c.starts ? 1 : 0));
    EXPECT_EQ(Stored(game, "Lifes"), 0);
    EXPECT_EQ(Open(game, "LiveShop"), !c.starts);
  }
}

// OpenLevel picks the level whose stars are read, and the key holds its number padded to three
// digits: 7 becomes 007.
TEST(LevelStartMenu, ShowsTheBestStarsOfTheChosenLevel) {
  GameHarness game(kLevel, MenuOptions({{"OpenLevel", 7}, {"Level.007.StarsCount", 2}}));
  GoTo(game, "map");
  // No frame passes before the stars are checked, so they have to be set as the menu is activated.
  CanvasMenu(game.scene(), "MenuPlay")->SetActive(true);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(game.Object("Canvas/MenuPlay/Image/Star" + std::to_string(i)).activeSelf(), i <= 2) << i;
}

TEST(GemsShop, TheFreeGemsButtonAsksForARewardedVideo) {
  GameHarness game(kLevel, MenuOptions());
  GoTo(game, "map");
  GameObject* shop = CanvasMenu(game.scene(), "GemsShop");
  shop->SetActive(true);
  game.Frames(1);
  ASSERT_TRUE(Press(game, "Canvas/GemsShop/FreeGems"));
  // The flag is read from the AnimationManager of the shop itself, the one whose button was
  // pressed. The test covers the request only, not the gems a watched video would bring.
  EXPECT_TRUE(shop->GetComponent<AnimationManager>()->watchadsbool);
  EXPECT_EQ(AdController::instance->rewardedRequests, 1);
}

// The level-177 and level-349 bonuses pay once per install, however often the map and its menus wake.
TEST(BonusLevels, PayTheirGemsOncePerInstall) {
  for (int level : {177, 349}) {
    SCOPED_TRACE(level);
    GameHarness game(kLevel, MenuOptions({{"OpenLevel", level}, {"Gems", 10}}));
    // Each visit loads the map again and shows the start menu, giving the bonus three chances to
    // be paid. The balance must still be 10 plus one bonus, not 10 plus three.
    for (int visit = 0; visit < 3; ++visit) {
      GoTo(game, "map");
      CanvasMenu(game.scene(), "MenuPlay")->SetActive(true);
      game.Frames(2);
    }
    EXPECT_EQ(Stored(game, "Gems"), 10 + AnimationManager::kBonusGems);
    const PrefMap& saved = static_cast<MemoryPrefsBacking&>(game.host().prefs().backing()).saved();
    EXPECT_EQ(std::get<int32_t>(saved.at("Gems")), 10 + AnimationManager::kBonusGems);
    // The mark has to be set, but its exact value is left open, since it may grow with further
    // visits.
    EXPECT_GE(Stored(game, level == 177 ? "OnLevel_177" : "OnLevel_349"), 1);
  }
}

TEST(BackKey, InALevelPausesAndASecondPressResumes) {
  GameHarness game(kLevel, MenuOptions({{"OpenLevel", 1}}));
  ToPlay(game);
  // Set before the pause, because the panel is expected to show the score as it stands when it
  // opens.
  mainscript::Score = 420;
  PressEscape(game);
  EXPECT_TRUE(Open(game, "MenuSettings"));
  EXPECT_EQ(game.state(), GameState::Pause);
  EXPECT_EQ(TextAt(game, "Canvas/MenuSettings/LevelTextPause"), "Level: 1");
  EXPECT_EQ(TextAt(game, "Canvas/MenuSettings/Scor"), "420");
  PressEscape(game);
  EXPECT_FALSE(Open(game, "MenuSettings"));
  EXPECT_EQ(game.state(), GameState::WaitAfterClose);
  game.Seconds(1.1);
  EXPECT_EQ(game.state(), GameState::Playing);
  // The HUD's pause button and the panel's Resume do the same.
  ASSERT_TRUE(Press(game, "HUD/Pause"));
  EXPECT_EQ(game.state(), GameState::Pause);
  game.Frames(20);
  ASSERT_TRUE(Press(game, "Canvas/MenuSettings/Resume"));
  EXPECT_EQ(game.state(), GameState::WaitAfterClose);
  // How to play, from the pause panel: the goal panel takes its place and its Play resumes.
  game.Seconds(1.1);
  ASSERT_TRUE(Press(game, "HUD/Pause"));
  game.Frames(20);
  ASSERT_TRUE(Press(game, "Canvas/MenuSettings/Info"));
  game.Frames(20);
  EXPECT_FALSE(Open(game, "MenuSettings"));
  EXPECT_TRUE(Open(game, "PreTutorial"));
  EXPECT_EQ(game.state(), GameState::Pause);
  ASSERT_TRUE(Press(game, "Canvas/PreTutorial/Close"));
  // Closing the goal panel goes straight to Playing, unlike Resume and the back key, which pass
  // through WaitAfterClose first.
  EXPECT_EQ(game.state(), GameState::Playing);
}

// The back key walks the whole losing path: it closes the goal panel into play, turns the offer
// into the game-over menu, and leaves that for the map.
TEST(BackKey, OnTheGoalPanelStartsPlayAndOnTheOfferEndsInGameOver) {
  GameHarness game(kLevel, MenuOptions());
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 3));
  PressEscape(game);
  EXPECT_EQ(game.state(), GameState::Playing);
  LevelData::SetLimitAmount(0);
  ASSERT_TRUE(game.RunUntil([&] { return Open(game, "MenuPreGameOver"); }, 4));
  PressEscape(game);
  EXPECT_TRUE(Open(game, "MenuGameOver"));
  PressEscape(game);
  game.Frames(1);
  EXPECT_EQ(game.scene().activeSceneName(), "map");
}

// Opens the question three times and closes it by the back key, by No and by Yes. Only Yes may ask
// the application to quit.
TEST(BackKey, OnTheTitleAsksToLeaveAndYesEndsTheGame) {
  GameHarness game(kLevel, MenuOptions());
  GoTo(game, "menu");
  PressEscape(game);
  EXPECT_TRUE(Open(game, "ExitGame"));
  PressEscape(game);
  EXPECT_FALSE(Open(game, "ExitGame")) << "a second press closes it";
  game.Frames(10);
  PressEscape(game);
  ASSERT_TRUE(Open(game, "ExitGame"));
  game.Frames(20);
  ASSERT_TRUE(Press(game, "Canvas/ExitGame/No"));
  game.Frames(20);
  // Looks at the object's own active flag and not at Open, so the panel must be gone after its
  // close animation and not merely closing.
  EXPECT_FALSE(game.Object("Canvas/ExitGame").activeSelf());
  EXPECT_FALSE(game.host().application().quitRequested());
  PressEscape(game);
  ASSERT_TRUE(Press(game, "Canvas/ExitGame/Yes"));
  EXPECT_TRUE(game.host().application().quitRequested());
}

// The real title and map: back on the map goes to the title (a panel open on the map closes first), and
// back on the title asks to leave the game.
TEST(BackKey, OnTheMapGoesToTheTitleWhichAsksToLeave) {
  testing::GameHarnessOptions options;
  options.prefs = {{"Lauched", 1}};
  options.registerScenes = [](Scene& scene) {
    scenes::RegisterMenuScene(scene);
    scenes::RegisterMapScene(scene);
  };
  GameHarness game(kLevel, options);
  GoTo(game, "map");
  ASSERT_TRUE(ShowCanvasMenu(game.scene(), "GemsShop"));
  game.Frames(20);
  PressEscape(game);
  game.Frames(20);
  EXPECT_FALSE(Open(game, "GemsShop"));
  EXPECT_EQ(game.scene().activeSceneName(), "map") << "the first press closes the shop";
  PressEscape(game);
  game.Frames(2);
  ASSERT_EQ(game.scene().activeSceneName(), "menu");
  // The press that left the map must not also be taken by the title it led to; the question needs
  // a press of its own.
  EXPECT_FALSE(Open(game, "ExitGame"));
  PressEscape(game);
  EXPECT_TRUE(Open(game, "ExitGame"));
  game.Frames(20);
  ASSERT_TRUE(Press(game, "Canvas/ExitGame/Yes"));
  EXPECT_TRUE(game.host().application().quitRequested());
}

// The pause panel's Map asks "Leave this level?": No (or back) leaves the level paused under the panel, Yes
// gives the life back and goes to the map.
TEST(PausePanel, LeavingTheLevelIsAskedFirst) {
  // "No" and "Yes" double as the names of the buttons in the path pressed below, while "back"
  // stands for the Escape key.
  for (const char* answer : {"No", "back", "Yes"}) {
    SCOPED_TRACE(answer);
    GameHarness game(kLevel, MenuOptions());
    ToPlay(game);
    PressEscape(game);
    ASSERT_TRUE(Open(game, "MenuSettings"));
    game.Frames(20);
    // Read while the level is running, so the expected change is measured from there: plus one for
    // Yes, none for the other two answers.
    const int32_t lives = InitScript::Lifes;
    ASSERT_TRUE(Press(game, "Canvas/MenuSettings/Home"));
    game.Frames(20);
    ASSERT_TRUE(Open(game, "LeaveLevel"));
    EXPECT_EQ(TextAt(game, "Canvas/LeaveLevel/Title"), "Leave this level?");
    EXPECT_EQ(game.scene().activeSceneName(), "game") << "nothing left yet";
    if (std::string(answer) == "back")
      PressEscape(game);
    else
      ASSERT_TRUE(Press(game, std::string("Canvas/LeaveLevel/") + answer));
    game.Frames(20);
    if (std::string(answer) == "Yes") {
      EXPECT_EQ(game.scene().activeSceneName(), "map");
      EXPECT_EQ(InitScript::Lifes, lives + 1) << "the level's life comes back";
    } else {
      EXPECT_FALSE(Open(game, "LeaveLevel"));
      EXPECT_TRUE(Open(game, "MenuSettings"));
      EXPECT_EQ(game.state(), GameState::Pause);
      EXPECT_EQ(InitScript::Lifes, lives);
    }
  }
}

// The toggles flip the volume, show the mark, and store the setting that the next run starts with.
TEST(SoundSettings, TogglesSurviveARestart) {
  auto backing = std::make_shared<MemoryPrefsBacking>();
  {
    // The inner block destroys this harness before the second one is built; both use the static
    // SoundBase::Instance.
    GameHarness game(kLevel, MenuOptions());
    ToPlay(game);
    PressEscape(game);
    ASSERT_TRUE(Press(game, "Canvas/MenuSettings/Sound"));
    ASSERT_TRUE(Press(game, "Canvas/MenuSettings/Music"));
    EXPECT_TRUE(game.Object("Canvas/MenuSettings/Sound/SoundOff/Mark").activeSelf());
    EXPECT_FLOAT_EQ(SoundBase::Instance->source()->volume, 0);
    EXPECT_FLOAT_EQ(game.Object("Music").GetComponent<AudioSource>()->volume, 0);
    // Passes when the key is missing as well as when it holds 0; it fails only if a nonzero value
    // is stored.
    EXPECT_FALSE(game.host().prefs().HasKey("Sound") && Stored(game, "Sound") != 0);
    ASSERT_TRUE(Press(game, "Canvas/MenuSettings/Sound"));
    EXPECT_FLOAT_EQ(SoundBase::Instance->source()->volume, 1) << "twice is back where it was";
    // The third press. Sound goes off, on and off again, so that it ends off like Music, which was
    // pressed once.
    ASSERT_TRUE(Press(game, "Canvas/MenuSettings/Sound"));
    // What was saved is what a restart reads.
    const PrefMap& saved = static_cast<MemoryPrefsBacking&>(game.host().prefs().backing()).saved();
    EXPECT_EQ(std::get<int32_t>(saved.at("Sound")), 0);
    EXPECT_EQ(std::get<int32_t>(saved.at("Music")), 0);
  }
  // The second run is handed the two zeros that the first was just shown to have saved.
  GameHarness again(kLevel, MenuOptions({{"Sound", 0}, {"Music", 0}}));
  ToPlay(again);
  // Checked before a menu is opened: the stored setting has to apply when the level starts, not
  // when the panel is shown.
  EXPECT_FLOAT_EQ(SoundBase::Instance->source()->volume, 0);
  PressEscape(again);
  EXPECT_TRUE(again.Object("Canvas/MenuSettings/Sound/SoundOff/Mark").activeSelf());
  EXPECT_TRUE(again.Object("Canvas/MenuSettings/Music/MusicOff/Mark").activeSelf());
}

TEST(SettingsPanel, TheGameSwitchesStartOnAndFlip) {
  GameHarness game(kLevel, MenuOptions());
  GoTo(game, "map");
  GameObject* panel = CanvasMenu(game.scene(), "MenuSettings");
  panel->GetComponent<AnimationManager>()->ShowSettings(*panel);
  game.Frames(1);
  for (const char* key : {"GhostBubble", "SwapByClick", "FastForward"}) {
    SCOPED_TRACE(key);
    const std::string state = std::string("Canvas/MenuSettings/") + key + "/State";
    // No value was given for these keys, so this is the state of a new install.
    EXPECT_EQ(TextAt(game, state), "On");
    ASSERT_TRUE(Press(game, std::string("Canvas/MenuSettings/") + key));
    EXPECT_EQ(TextAt(game, state), "Off");
    // The default of 1 matters: a key that was never written would read as 1 and fail, so a 0
    // proves that the press stored it.
    EXPECT_EQ(Stored(game, key, 1), 0);
  }
}

TEST(LevelError, ShowsItsReasonAndLeadsBackToTheMapWithTheLifeBack) {
  testing::GameHarnessOptions options = MenuOptions({{"Lifes", 4}});
  // No level file is written, which is what makes the load fail and brings up the error panel.
  options.writeLevel = false;
  GameHarness game("", options);
  game.Seconds(0.5);
  ASSERT_TRUE(Open(game, "LevelError"));
  EXPECT_NE(TextAt(game, "Canvas/LevelError/Message").find("cannot be played"), std::string::npos);
  // A long wait with no input, to show that the panel does not leave for the map by itself.
  game.Seconds(4);
  EXPECT_EQ(game.scene().activeSceneName(), "game") << "the player reads it and leaves with the button";
  ASSERT_TRUE(Press(game, "Canvas/LevelError/Back"));
  game.Frames(1);
  EXPECT_EQ(game.scene().activeSceneName(), "map");
  EXPECT_EQ(Stored(game, "Lifes"), 5);
}

// Each message lasts 1 s and a second without one follows. The check at about 1.5 s falls into the
// gap, and the one at about 2.1 s finds the second message.
TEST(Toast, ShowsQueuedMessagesOneAtATime) {
  Toast::ClearQueue();
  GameHarness game(kLevel, MenuOptions());
  GoTo(game, "map");
  Toast::ShowMessage("first", 1);
  Toast::ShowMessage("second", 1);
  game.Frames(1);
  EXPECT_EQ(TextAt(game, "CanvasToast/Toast/Message"), "first");
  EXPECT_TRUE(game.Object("CanvasToast/Toast/Message").activeSelf());
  game.Seconds(1.5);
  EXPECT_FALSE(game.Object("CanvasToast/Toast/Message").activeSelf()) << "a second of nothing between";
  game.Seconds(0.6);
  EXPECT_EQ(TextAt(game, "CanvasToast/Toast/Message"), "second");
  EXPECT_TRUE(game.Object("CanvasToast/Toast/Message").activeSelf());
  Toast::ClearQueue();
}

// A long message (a reminder's two texts at their 200-byte cap) wraps in the banner's box, and the band
// grows to hold its lines; a short one keeps the band's height and is as wide as its text.
TEST(Toast, TheBandGrowsToHoldALongMessage) {
  Toast::ClearQueue();
  GameHarness game(kLevel, MenuOptions());
  GoTo(game, "map");
  // Read before a message is shown, because the label's height changes with the text, as the check
  // near the end confirms.
  const Vec2 box = RectTransform::Of(game.Object("CanvasToast/Toast/Message")).sizeDelta;
  Toast::ShowMessage("short", 1);
  Toast::ShowMessage(std::string(200, 'a') + ": " + std::string(200, 'b'), 1);
  game.Frames(1);
  const Vec2 shortBand = RectTransform::Of(game.Object("CanvasToast/Toast/Background")).sizeDelta;
  EXPECT_EQ(shortBand.y, box.y);
  EXPECT_LT(shortBand.x, box.x / 2);
  // Passes the short message's second and the empty second after it, so the long one is on the
  // screen.
  game.Seconds(2.1);
  // 200 + 2 + 200 characters: the whole text has to reach the label, with nothing cut off.
  ASSERT_EQ(TextAt(game, "CanvasToast/Toast/Message").size(), 402u);
  const Vec2 longBand = RectTransform::Of(game.Object("CanvasToast/Toast/Background")).sizeDelta;
  const float fontSize = game.Object("CanvasToast/Toast/Message").GetComponent<Text>()->fontSize;
  EXPECT_LE(longBand.x, box.x + 30) << "no wider than the box the text wraps in";
  EXPECT_GE(longBand.y, 6 * fontSize) << "402 glyphs of 0.6 of the size in a 1000-wide box take 6 lines or more";
  EXPECT_EQ(RectTransform::Of(game.Object("CanvasToast/Toast/Message")).sizeDelta.y, longBand.y);
  const Rect band = RectTransform::Of(game.Object("CanvasToast/Toast/Background")).ScreenRect();
  EXPECT_GT(band.y, 0) << "the band grew past the bottom of the screen";
  Toast::ClearQueue();
}

// Builds a level in each of the three modes and reads the HUD icon straight away, with no frame
// run by the test and no menu touched.
TEST(TargetIcon, ShowsTheTargetOfTheLevelsMode) {
  struct Case {
    int mode;
    std::vector<std::string> rows;
    const char* sprite;
  };
  for (const Case& c :
       {Case{0, {"1 1 1 0 0 0 0 0 0 0 0"}, "target_star"}, Case{1, {"1 7 1 0 0 0 0 0 0 0 0"}, "animal_chick"},
        Case{2, {"0 0 0 0 1 7 1 0 0 0 0"}, "ball_centerball"}}) {
    SCOPED_TRACE(c.sprite);
    GameHarness game(LevelText(c.mode, c.rows));
    EXPECT_EQ(game.Object("HUD/TopBar/TargetWell/TargetIcon").GetComponent<Image>()->sprite, c.sprite);
  }
}

}  // namespace
}  // namespace qv
