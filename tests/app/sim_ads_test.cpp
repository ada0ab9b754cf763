// Ads as a player meets them, scripted through `quorvex sim` on a fresh profile: the frequency cap in front
// of every interstitial, the free-gems video that pays the request that asked for it, ads off, and the boost
// presses and the quick release after a fire ball that the same play-through showed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim_protocol.h"
#include "game_harness.h"
#include "support/temp_dir.h"
#include "ui/Toast.h"

namespace qv::app {
namespace {

using Json = nlohmann::json;

constexpr int kLevels = 12;

class SimAds : public ::testing::Test {
 protected:
  SimAds() {
    // Three moves and low thresholds: a shot and the development key win a level with its stars at once.
    std::string text = testing::LevelText(0, {"1 1 2 2 3 3 1 1 2 2 3", "2 2 3 3 1 1 2 2 3 3 1"}, 3, 3);
    text.replace(text.find("STARS 1000/2000/3000"), 20, "STARS 1/2/3");
    for (int n = 1; n <= kLevels; ++n) testing::WriteFile(levels_ / (std::to_string(n) + ".txt"), text);
    options_.levelsDir = levels_.path().string();
    options_.prefs = (store_ / "prefs.txt").string();
  }

  Json Run(const std::string& line) {
    std::optional<std::string> answer = sim_->Execute(line);
    EXPECT_TRUE(answer.has_value()) << line;
    Json json = answer ? Json::parse(*answer) : Json();
    EXPECT_FALSE(json.contains("error")) << line << ": " << json.dump();
    return json;
  }
  void RunAll(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) Run(line);
  }
  Json Ads() { return Run("state")["ads"]; }
  int Shown() { return Ads()["shown"].get<int>(); }
  int Gems() { return Run("state")["profile"]["gems"].get<int>(); }

  // A player who has won the first ten levels, on the map.
  void PastTheFirstTenLevels() {
    for (int n = 1; n <= 10; ++n) Run("pref set " + StarsKey(n) + " int 3");
    Run("pref set Lauched int 1");  // played before: the profile keeps what is stored
    Run("pref set Gems int 100");
    Run("pref set Lifes int 2");  // room for a refill
    Run("scene map");
    Run("frames 2");
  }
  static std::string StarsKey(int level) {
    std::string number = std::to_string(level);
    return "Level." + std::string(3 - number.size(), '0') + number + ".StarsCount";
  }
  // From the map: the level's node, its Play, the goal panel closed, a bubble ready in the launcher.
  void StartLevel(int level) {
    Run("click Level" + std::to_string(level));
    Run("click Canvas/MenuPlay/Play");
    Run("until PreTutorial 10");
    Run("click Canvas/PreTutorial/Close");
    Run("until Playing 5");
    Run("frames 60");
  }
  // A shot, the development key's win, the result screen's stars, then Next to the map.
  void WinAndGoOn() {
    Run("shoot 0 3");
    Run("key W down");
    Run("key W up");
    for (int i = 0; i < 60 && Run("state")["menus"] != Json::array({"MenuComplete"}); ++i) Run("seconds 1");
    Run("seconds 6");  // the stars come out, then the result screen asks for its interstitial
    Run("click Canvas/MenuComplete/Next");
    Run("frames 2");
  }

  testing::TempDir levels_, store_;
  SimOptions options_;
  std::unique_ptr<SimSession> sim_ = nullptr;
  void Start() {
    Toast::ClearQueue();  // the banner's queue belongs to the process: no message of an earlier test
    sim_ = std::make_unique<SimSession>(options_);
  }
};

TEST_F(SimAds, ANewPlayersFirstTenLevelsShowNoCardAndTheEleventhMayShowOne) {
  Start();
  Run("scene menu");
  Run("click Play");  // the title's Play
  Run("frames 2");
  for (int level = 1; level <= 10; ++level) {
    StartLevel(level);
    WinAndGoOn();
    Run("clock advance 400");  // no five-minute gap holds a card back
    if (level == 5) {
      Run("click BuyGems");  // the gem shop asks too
      Run("frames 30");
      Run("click Canvas/GemsShop/Close");
      Run("frames 30");
    }
  }
  const Json ads = Ads();
  EXPECT_EQ(ads["shown"], 0);
  EXPECT_GE(ads["interstitialRequests"].get<int>(), 20) << "every placement still asked: " << ads.dump();
  EXPECT_EQ(Run("pref get Level.010.StarsCount")["value"], 3);

  Run("click Level11");  // levels 1, 6, 11, ... ask when selected
  EXPECT_EQ(Shown(), 1) << "level 10 is completed: the cap lets a card through";
  EXPECT_EQ(Ads()["showing"], "interstitial");
}

// The cap's cases, each from the map of a player past the first ten levels.
struct CapCase {
  const char* name;
  std::vector<std::string> commands;
  int cards;  // cards the commands show
};

class SimAdsCap : public SimAds, public ::testing::WithParamInterface<CapCase> {};

TEST_P(SimAdsCap, ShowsOnlyTheCardsTheCapLetsThrough) {
  Start();
  PastTheFirstTenLevels();
  const int before = Shown();
  RunAll(GetParam().commands);
  EXPECT_EQ(Shown() - before, GetParam().cards) << Ads().dump();
}

// The gem shop opened and closed again (its opening asks for an interstitial), with the card that shows
// closed by `ad finish`, or with no card.
const std::vector<std::string> kGemShopCard = {"click BuyGems", "ad finish", "frames 30",
                                               "click Canvas/GemsShop/Close", "frames 30"};
const std::vector<std::string> kGemShop = {"click BuyGems", "frames 30", "click Canvas/GemsShop/Close",
                                           "frames 30"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

INSTANTIATE_TEST_SUITE_P(
    Ads, SimAdsCap,
    ::testing::Values(
        CapCase{"OneRequest", kGemShopCard, 1},
        CapCase{"TwoRequestsWithinFiveMinutes", Join({kGemShopCard, {"clock advance 240"}, kGemShop}), 1},
        CapCase{"TwoRequestsFiveMinutesApart", Join({kGemShopCard, {"clock advance 300"}, kGemShopCard}), 2},
        // A clock set back an hour: the five minutes count from the new time, not from an hour ahead.
        CapCase{"AClockSetBack",
                Join({kGemShopCard, {"clock advance -3600", "frames 1", "clock advance 300"}, kGemShopCard}),
                2},
        CapCase{"ARequestRightAfterARefill",
                {"click BuyLives", "frames 30", "click Canvas/LiveShop/BuyLife", "frames 30", "click BuyGems",
                 "frames 2"},
                0},  // the refill's own request and the gem shop's
        CapCase{"ARequestAMinuteAfterARefill",
                {"click BuyLives", "frames 30", "click Canvas/LiveShop/BuyLife", "frames 30",
                 "clock advance 60", "click BuyGems", "frames 2"},
                1},
        CapCase{"ARequestRightAfterAFinishedRewardedCard",
                {"click BuyGems", "ad finish", "frames 30", "clock advance 300",
                 "click Canvas/GemsShop/FreeGems", "ad finish", "frames 2", "click BuyGems", "frames 2"},
                2},  // the gem shop's card and the video; the next request falls in the quiet minute
        CapCase{"TheMapsHomeButton", {"click Home", "frames 2"}, 1},
        CapCase{"PlayAndTheLevelBeforeItsFirstShot",
                {"click Level11", "ad finish", "clock advance 300", "click Canvas/MenuPlay/Play",
                 "until PreTutorial 10", "click Canvas/PreTutorial/Close", "until Playing 5",
                 "click HUD/Pause", "frames 30", "click Canvas/MenuSettings/Resume", "frames 90"},
                1}),  // the level selection's card only
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimAds, TheContinueForGemsShowsNoCardAndTheBoostsCannotBePressedDuringTheOffer) {
  Start();
  PastTheFirstTenLevels();
  StartLevel(2);  // a level whose selection asks for no card
  Run("clock advance 300");
  for (int shot = 0; shot < 3; ++shot) Run("shoot 0 3");
  ASSERT_EQ(Run("until GameOver 10")["state"], "GameOver");
  for (int i = 0; i < 10 && Run("state")["menus"] != Json::array({"MenuPreGameOver"}); ++i) Run("seconds 1");
  const Json offer = Run("state");
  for (const Json& button : offer["buttons"])
    EXPECT_EQ(button.get<std::string>().find("HUD/Boosts/"), std::string::npos)
        << button << " is pressable during the out-of-moves offer";
  const int before = Shown();
  Run("click Continue");
  Run("frames 2");
  EXPECT_EQ(Shown(), before) << "no card right after paying 12 gems";
  EXPECT_EQ(Ads()["showing"], "");
}

TEST_F(SimAds, FreeGemsPayTheirRequestWhicheverMenuWokeSince) {
  Start();
  Run("pref set Lauched int 1");
  Run("pref set Gems int 100");
  Run("pref set Lifes int 3");
  Run("scene map");
  RunAll({"click BuyGems", "frames 30", "click Canvas/GemsShop/FreeGems", "frames 2",
          "click HouseAd/Card/Close", "frames 2", "click Canvas/GemsShop/Close", "frames 30",
          "click BuyLives", "frames 30", "click Canvas/LiveShop/Close", "frames 30", "click BuyGems",
          "frames 30"});
  EXPECT_EQ(Gems(), 100) << "the video closed early paid nothing";
  Run("click Canvas/GemsShop/FreeGems");
  Run("ad finish");
  EXPECT_EQ(Gems(), 110);
  Run("frames 2");
  EXPECT_EQ(Run("text Toast/Message")["text"], "+10");
  EXPECT_EQ(Run("state")["menus"], Json::array()) << "the payout closes the gem shop";
}

TEST_F(SimAds, AnAbandonedRequestPaysNothingLater) {
  Start();
  Run("scene map");
  // Closed early, then a request while no video is ready: neither pays, then or with the next video.
  RunAll({"click BuyGems", "frames 30", "click Canvas/GemsShop/FreeGems", "frames 2",
          "click HouseAd/Card/Close", "frames 2", "ad fail", "click Canvas/GemsShop/FreeGems", "frames 2"});
  EXPECT_EQ(Ads()["showing"], "");
  EXPECT_EQ(Run("text Toast/Message")["text"], "The video is not ready yet. Try again in a moment.");
  Run("click Canvas/GemsShop/FreeGems");
  ASSERT_EQ(Ads()["showing"], "rewarded");
  Run("ad finish");
  EXPECT_EQ(Gems(), 110) << "one video watched, ten gems";
}

TEST_F(SimAds, WithAdsOffTheFreeGemsVideoStillRunsItsCountdown) {
  Start();
  Run("scene map");
  Run("pref set AdsOff int 1");
  Run("click BuyGems");
  Run("frames 30");
  EXPECT_EQ(Ads()["showing"], "") << "no interstitial with ads off";
  Run("click Canvas/GemsShop/FreeGems");
  EXPECT_EQ(Ads()["showing"], "rewarded");
  Run("seconds 4");
  EXPECT_EQ(Gems(), 100) << "nothing before the countdown ends";
  Run("seconds 1.5");
  EXPECT_EQ(Ads()["showing"], "");
  EXPECT_EQ(Gems(), 110);
}

TEST_F(SimAds, FiveMoreMovesTwiceBeforeTheNextShotAddTen) {
  Start();
  Run("scene map");
  StartLevel(1);
  const Json before = Run("state");
  Run("click HUD/Boosts/FiveBalls");
  Run("click HUD/Boosts/FiveBalls");
  const Json after = Run("state");
  EXPECT_EQ(after["moves"].get<double>(), before["moves"].get<double>() + 10);
  EXPECT_EQ(after["profile"]["FiveBallsBoost"].get<int>(),
            before["profile"]["FiveBallsBoost"].get<int>() - 2);
}

TEST_F(SimAds, TheReleaseRightAfterAFireBallLeftThroughTheTopShoots) {
  Start();
  Run("scene map");
  StartLevel(1);
  Run("click HUD/Boosts/FireBall");
  Run("pointer down 0 3");
  Run("pointer up 0 3");
  Run("frames 40");
  const Json burst = Run("state");
  ASSERT_FALSE(burst["launcher"]["catapult"].is_null()) << "the next bubble is ready";
  ASSERT_LT(burst["field"].size(), 22u) << "the fire ball burned its way to the top";
  const double moves = burst["moves"].get<double>();
  Run("frames 5");  // well within the second the burst fire ball takes to go
  Run("pointer down 0.5 3");
  Run("pointer up 0.5 3");
  Run("frames 60");
  EXPECT_EQ(Run("state")["moves"].get<double>(), moves - 1) << "the first release shot";
}

}  // namespace
}  // namespace qv::app
