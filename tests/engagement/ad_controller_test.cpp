/*
 * Plays ad flows through a running game and checks what the player is left with: the gem count,
 * the shop open or closed, the card on screen. Most tests build an AdsGame, press a button or ask
 * the controller for an ad, run frames or move the clock, then read showing(), the gems and the
 * log. The press in the gem shop and the payout of a video are separate events, and several tests
 * take them apart. The last two need no game and check how settings text is parsed.
 */
#include <gtest/gtest.h>

#include "engagement/AdController.h"
#include "engagement/engagement_settings.h"
#include "game_harness.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "profile/InitScript.h"
#include "ui/AnimationManager.h"
#include "ui/CanvasMenus.h"
#include "ui/MenuAnimator.h"

namespace qv::testing {
namespace {

// A level with the ad controller up and both ads loaded, played by someone past the first ten levels whose
// first shot has left, so the cap lets an interstitial through.
class AdsGame {
 public:
  // `stored` is in the prefs before the game starts. The null check on the controller is an EXPECT
  // because gtest's ASSERT macros return from the function, which a constructor does not allow; a
  // failure here is recorded and the code runs on.
  explicit AdsGame(std::map<std::string, int32_t> stored = {}) : game_(Level(), Options(stored)) {
    game_.Frames(3);  // the controller starts, the ads load
    EXPECT_NE(ads(), nullptr);
    GameObject& shot = game_.scene().CreateObject("ball");
    // A non-null newBall2 is a shot in flight. It is held for one frame so the game sees the shot,
    // then cleared before the object is destroyed, so the controller is never left pointing at a
    // dead ball.
    game_.controller().newBall2 = &shot;
    game_.Frames(1);
    game_.controller().newBall2 = nullptr;
    game_.scene().Destroy(shot);
    game_.Frames(1);
  }
  static std::string Level() { return LevelText(0, {"1 2 3 1 2 3 1 2 3 1 2"}, 20); }
  static GameHarnessOptions Options(std::map<std::string, int32_t> stored) {
    GameHarnessOptions options;
    options.prefs = {{"Lauched", 1}, {"OnTimeSetPower", 1}, {"Gems", 20}, {"Level.010.StarsCount", 1}};
    // Stored values come last and replace a default with the same key. Without them the player
    // starts with 20 gems, the number the tests measure payouts against.
    for (const auto& [key, value] : stored) options.prefs[key] = value;
    return options;
  }
  AdController* ads() { return AdController::instance.get(); }
  GameHarness& game() { return game_; }
  HouseAds& service() { return game_.host().ads(); }
  void OpenGemShop() {
    ShowMenu(*CanvasMenu(game_.scene(), "GemsShop"));
    game_.Frames(20);
  }
  // False when nothing is at the path, when the object has no Button, or when the button refuses
  // the press. A frame runs in each of these cases too, so a refused click still moves the game
  // on.
  bool Click(const std::string& path) {
    GameObject* o = game_.FindAny(path);
    Button* button = o ? o->GetComponent<Button>() : nullptr;
    const bool clicked = button && button->Click();
    game_.Frames(1);
    return clicked;
  }
  // Runs the game for about that many seconds of frames (the wall clock moves with them).
  void Wait(double seconds) { game_.Seconds(seconds); }
  // Moves the wall clock on without running frames.
  void Later(double seconds) { game_.host().fakeClock()->Advance(seconds); }

 private:
  GameHarness game_;
};

TEST(AdController, TheFreeGemsButtonPaysTenGemsOnceWhenTheVideoRunsToItsEnd) {
  AdsGame run;
  run.OpenGemShop();
  ASSERT_TRUE(run.Click("Canvas/GemsShop/FreeGems"));
  EXPECT_EQ(run.ads()->rewardedRequests, 1);
  EXPECT_EQ(run.ads()->showing(), "rewarded");
  // The extra 0.2 s carries the game past the end of the countdown. The payout then makes 20 + 10
  // = 30 gems.
  run.Wait(HouseAds::kRewardedLength + 0.2);
  EXPECT_EQ(run.ads()->showing(), "") << "the card closes itself when the countdown ends";
  EXPECT_EQ(InitScript::Gems, 30);
  EXPECT_FALSE(MenuShown(run.game().scene(), "GemsShop")) << "the payout closes the gem shop";

  // Sent straight to the handler, with no video showing. The first payout has used up the request,
  // so the count stays at 30.
  run.ads()->OnRewardedEvent(
      {AdEventKind::Rewarded, {}, 1, "reward"});  // a second payout from the same press
  run.game().Frames(1);
  EXPECT_EQ(InitScript::Gems, 30) << "the request paid once";
}

TEST(AdController, APayoutWithoutTheFreeGemsPressAddsNothingButClosesTheGemShop) {
  AdsGame run;
  run.OpenGemShop();
  run.ads()->ShowRewardBasedVideo();  // the boost shop's video, say
  run.game().Frames(1);
  // Ends the video at once instead of waiting out kRewardedLength. The payout arrives with no
  // request pending: the gems stay at 20, yet the shop still closes.
  ASSERT_TRUE(run.service().FinishShowing());
  run.game().Frames(1);
  EXPECT_EQ(InitScript::Gems, 20);
  EXPECT_FALSE(MenuShown(run.game().scene(), "GemsShop"));
}

TEST(AdController, ClosingTheRewardedCardEarlyPaysNothing) {
  AdsGame run;
  run.OpenGemShop();
  ASSERT_TRUE(run.Click("Canvas/GemsShop/FreeGems"));
  run.Wait(HouseAds::kRewardedLength - 1);
  ASSERT_TRUE(run.Click("HouseAd/Card/Close"));
  run.game().Frames(2);
  EXPECT_EQ(run.ads()->showing(), "");
  EXPECT_EQ(InitScript::Gems, 20);
  EXPECT_TRUE(MenuShown(run.game().scene(), "GemsShop")) << "nothing was paid, the shop stays";
  // This flag on the shop's AnimationManager marks a pending request for gems. If closing the card
  // early left it set, the next video from any placement would pay for it.
  EXPECT_FALSE(CanvasMenu(run.game().scene(), "GemsShop")->GetComponent<AnimationManager>()->watchadsbool)
      << "the request is over";

  run.ads()->ShowRewardBasedVideo();  // a later video nobody asked gems for
  run.game().Frames(1);
  ASSERT_TRUE(run.service().FinishShowing());
  run.game().Frames(1);
  EXPECT_EQ(InitScript::Gems, 20) << "the abandoned request pays nothing later";
}

TEST(AdController, PressingFreeGemsWhileNoVideoIsReadyPaysNothingThenOrLater) {
  AdsGame run;
  run.OpenGemShop();
  // Drops the loaded video, so the press below finds nothing to show and the player gets a message
  // instead.
  run.service().Fail("no house ad");  // the video is not loaded now
  run.game().Frames(1);
  ASSERT_TRUE(run.Click("Canvas/GemsShop/FreeGems"));
  EXPECT_EQ(run.ads()->showing(), "");
  run.game().Frames(3);
  EXPECT_EQ(run.game().FindAny("CanvasToast/Toast/Message")->GetComponent<Text>()->text,
            "The video is not ready yet. Try again in a moment.");
  run.ads()->ShowRewardBasedVideo();  // loaded again by now: another placement's video
  run.game().Frames(1);
  ASSERT_EQ(run.ads()->showing(), "rewarded");
  run.Wait(HouseAds::kRewardedLength + 0.2);
  EXPECT_EQ(InitScript::Gems, 20);
}

TEST(AdController, AnInterstitialClosesAfterTwoSecondsAndAFreshOneLoads) {
  AdsGame run;
  // Starts after the game has loaded its first ads, so those loads are not among the captured
  // lines.
  LogCapture log;
  run.ads()->ShowInterstitial();
  run.game().Frames(1);
  EXPECT_EQ(run.ads()->showing(), "interstitial");
  EXPECT_FALSE(run.Click("HouseAd/Card/Close")) << "not before 2 s";
  run.Wait(HouseAds::kInterstitialCloseAfter + 0.1);
  ASSERT_TRUE(run.Click("HouseAd/Card/Close"));
  run.game().Frames(2);
  EXPECT_EQ(run.ads()->shown, 1);
  EXPECT_TRUE(log.Contains("HandleInterstitialOpened event received"));
  EXPECT_TRUE(log.Contains("HandleInterstitialClosed event received"));
  // The search for the load starts at the close line, as only a load after it counts. With no
  // close line both searches end at lines.end() and the check fails.
  const auto& lines = log.lines();
  const auto closed = std::find(lines.begin(), lines.end(), "HandleInterstitialClosed event received");
  EXPECT_NE(std::find(closed, lines.end(), "HandleInterstitialLoaded event received."), lines.end())
      << "a fresh interstitial has loaded after the close";
  // Equals the default gapSeconds of 300; the second interstitial is due only once that gap has
  // passed.
  run.Later(300);  // the cap's five minutes
  run.ads()->ShowInterstitial();
  run.game().Frames(1);
  EXPECT_EQ(run.ads()->showing(), "interstitial");
}

TEST(AdController, WithAdsOffInterstitialsAreSkippedButARewardedVideoRunsItsCountdownToPay) {
  AdsGame run({{"AdsOff", 1}});
  run.ads()->ShowInterstitial();
  run.game().Frames(1);
  EXPECT_EQ(run.ads()->showing(), "");
  // The request is counted even though the ad is skipped.
  EXPECT_EQ(run.ads()->interstitialRequests, 1);
  run.OpenGemShop();
  ASSERT_TRUE(run.Click("Canvas/GemsShop/FreeGems"));
  EXPECT_EQ(run.ads()->showing(), "rewarded");
  EXPECT_EQ(InitScript::Gems, 20) << "nothing is paid before the countdown ends";
  run.Wait(HouseAds::kRewardedLength + 0.2);
  EXPECT_EQ(InitScript::Gems, 30);
}

TEST(AdController, AnAdWaitsForTheShotInFlight) {
  AdsGame run;
  GameObject& shot = run.game().scene().CreateObject("ball");
  run.game().controller().newBall2 = &shot;
  run.ads()->ShowInterstitial();
  run.game().Frames(2);
  EXPECT_EQ(run.ads()->showing(), "") << "not over a flying shot";
  // Clearing the pointer is enough to end the flight; the ball object itself stays in the scene.
  run.game().controller().newBall2 = nullptr;
  run.game().Frames(2);
  EXPECT_EQ(run.ads()->showing(), "interstitial");
  // Still one: the waiting request was shown, with no second one made.
  EXPECT_EQ(run.ads()->interstitialRequests, 1);
}

TEST(AdController, AFailingServiceClosesTheCardWithoutPayAndTheNextShowLoadsAgain) {
  AdsGame run;
  LogCapture log;
  run.OpenGemShop();
  ASSERT_TRUE(run.Click("Canvas/GemsShop/FreeGems"));
  // Fails while the rewarded card is up. The same failure also reaches the interstitial's handler,
  // whose log line is checked below.
  run.service().Fail("no house ad");
  run.game().Frames(1);
  EXPECT_EQ(run.ads()->showing(), "");
  EXPECT_EQ(InitScript::Gems, 20);
  EXPECT_TRUE(log.Contains("HandleInterstitialFailedToLoad event received with message: no house ad"));
  // Finds no video and logs that at once, before a frame runs, but starts a new load. The second
  // call, a frame later, can show it.
  run.ads()->ShowRewardBasedVideo();
  EXPECT_TRUE(log.Contains("Reward based video ad is not ready yet"));
  run.game().Frames(1);
  run.ads()->ShowRewardBasedVideo();
  run.game().Frames(1);
  EXPECT_EQ(run.ads()->showing(), "rewarded") << "the reload made it ready";
}

TEST(AdController, IdentifiersAreTrimmedAndAWrongTypeKeepsTheDefault) {
  EXPECT_EQ(TrimmedIdentifier("  ca-app-pub-1/2 \t\n"), "ca-app-pub-1/2");
  EXPECT_EQ(TrimmedIdentifier(" \t "), "");
  LogCapture log;
  // One key for each case: text with blanks around it is trimmed, a number where text belongs is
  // logged and leaves the default, and text of blanks alone becomes empty.
  const EngagementSettings settings = ParseEngagementSettings(
      R"({"engagement": {"appId": "  house-app \n", "pingTarget": 8080, "storePage": " "}})",
      "settings.json");
  EXPECT_EQ(settings.appId, "house-app");
  EXPECT_EQ(settings.pingTarget, "") << "a number is no target: nothing is pinged";
  EXPECT_EQ(settings.storePage, "");
  EXPECT_TRUE(log.Contains("settings.json: engagement.pingTarget is not a text"));
  EXPECT_EQ(EngagementSettings{}.pingTarget, "") << "by default nothing is pinged";
}

TEST(AdController, TheCapsNumbersAreSettingsAndAnImpossibleOneKeepsItsDefault) {
  LogCapture log;
  // Each key is judged on its own: 20 is taken, -5 lies below the range and falls back to 300, and
  // "soon" is not a number and falls back to 60. A bad value does not spoil the good one beside
  // it.
  const InterstitialCap cap =
      ParseEngagementSettings(R"({"engagement": {"interstitialsAfterLevel": 20, "interstitialGapSeconds": -5,
                                                  "interstitialQuietSeconds": "soon"}})",
                              "settings.json")
          .interstitialCap;
  EXPECT_EQ(cap.afterLevel, 20);
  EXPECT_EQ(cap.gapSeconds, 300);
  EXPECT_EQ(cap.quietSeconds, 60);
  EXPECT_TRUE(
      log.Contains("settings.json: engagement.interstitialGapSeconds is no number from 0 to 86400; 300 "
                   "is used"));
  EXPECT_TRUE(
      log.Contains("settings.json: engagement.interstitialQuietSeconds is no number from 0 to 86400; 60 "
                   "is used"));
}

}  // namespace
}  // namespace qv::testing
