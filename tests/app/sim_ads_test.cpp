// Ads as a player meets them, scripted through `quorvex sim`: one table of play-throughs, each on a fresh
// profile, over the frequency cap in front of every interstitial, the free-gems video that pays the request
// that asked for it, ads off, and the boost presses and the quick release after a fire ball that the same
// play-through showed.
//
// A row is a sim script. Besides the sim's own commands it may hold these checks of the state it reached:
//   expect POINTER OP VALUE   the state's field at the JSON pointer compared with VALUE (JSON); OP is one of
//                             == != >= <=, and an array compares by its length
//   expect-text NAME TEXT     the shown label NAME reads TEXT (the rest of the line)
//   expect-no-button PREFIX   no pressable button's path starts with PREFIX
//   wait-menu NAME MAX_S      game seconds run until the menus on show are exactly NAME
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim_protocol.h"
#include "game_harness.h"
#include "support/sim_line.h"
#include "support/temp_dir.h"
#include "ui/Toast.h"

namespace qv::app {
namespace {

using Json = nlohmann::json;
using Script = std::vector<std::string>;

constexpr int kLevels = 12;

Script Join(std::initializer_list<Script> parts) {
  Script all;
  for (const Script& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::string StarsKey(int level) {
  std::string number = std::to_string(level);
  return "Level." + std::string(3 - number.size(), '0') + number + ".StarsCount";
}

// A player who has won the first ten levels and has room for a refill, on the map.
Script PastTheFirstTenLevels() {
  Script lines;
  for (int n = 1; n <= 10; ++n) lines.push_back("pref set " + StarsKey(n) + " int 3");
  return Join({lines,
               {"pref set Lauched int 1",  // played before: the profile keeps what is stored
                "pref set Gems int 100", "pref set Lifes int 2", "scene map", "frames 2"}});
}

// A new player's first start, on the map: 100 gems, full lives, three of each boost.
const Script kNewPlayer = {"scene map", "frames 2"};

// From the map: the level's node, its Play, the goal panel closed, a bubble ready in the launcher.
Script StartLevel(int level) {
  return {"click Level" + std::to_string(level), "click Canvas/MenuPlay/Play", "until PreTutorial 10",
          "click Canvas/PreTutorial/Close", "until Playing 5", "frames 60"};
}

// A shot, the development key's win, the result screen's stars (then it asks for its interstitial), and
// Next to the map.
const Script kWinAndGoOn = {"shoot 0 3",   "key W down", "key W up", "wait-menu MenuComplete 60",
                            "seconds 6",   "click Canvas/MenuComplete/Next", "frames 2"};

// The first ten levels won one after the other from the title, five minutes apart (so no gap holds a card
// back), with the gem shop opened and closed after the fifth (its opening asks too).
Script TheFirstTenLevels() {
  Script lines = {"scene menu", "click Play", "frames 2"};  // the title's Play
  for (int level = 1; level <= 10; ++level) {
    lines = Join({lines, StartLevel(level), kWinAndGoOn, {"clock advance 400"}});
    if (level == 5)
      lines = Join({lines, {"click BuyGems", "frames 30", "click Canvas/GemsShop/Close", "frames 30"}});
  }
  return lines;
}

// The gem shop opened and closed again (its opening asks for an interstitial), with the card that shows
// closed by `ad finish`, or with no card.
const Script kGemShopCard = {"click BuyGems", "ad finish", "frames 30", "click Canvas/GemsShop/Close",
                             "frames 30"};
const Script kGemShop = {"click BuyGems", "frames 30", "click Canvas/GemsShop/Close", "frames 30"};
// The life shop's Refill (30 gems).
const Script kRefill = {"click BuyLives", "frames 30", "click Canvas/LiveShop/BuyLife", "frames 30"};

struct AdsCase {
  const char* name;
  Script script;
};

class SimAds : public ::testing::TestWithParam<AdsCase> {
 protected:
  SimAds() {
    // Three moves and low thresholds: a shot and the development key win a level with its stars at once.
    std::string text = testing::LevelText(0, {"1 1 2 2 3 3 1 1 2 2 3", "2 2 3 3 1 1 2 2 3 3 1"}, 3, 3);
    text.replace(text.find("STARS 1000/2000/3000"), 20, "STARS 1/2/3");
    for (int n = 1; n <= kLevels; ++n) testing::WriteFile(levels_ / (std::to_string(n) + ".txt"), text);
    SimOptions options;
    options.levelsDir = levels_.path().string();
    options.prefs = (store_ / "prefs.txt").string();
    Toast::ClearQueue();  // the banner's queue belongs to the process: no message of an earlier test
    sim_ = std::make_unique<SimSession>(options);
  }

  Json Run(const std::string& line) { return testing::RunSimLine(*sim_, line); }

  void Step(const std::string& line) {
    const auto space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    if (word == "expect")
      Expect(rest);
    else if (word == "expect-text")
      ExpectText(rest);
    else if (word == "expect-no-button")
      ExpectNoButton(rest);
    else if (word == "wait-menu")
      WaitMenu(rest);
    else
      Run(line);
  }

  void Expect(const std::string& check) {
    const auto first = check.find(' '), second = check.find(' ', first + 1);
    ASSERT_NE(second, std::string::npos) << "a check is POINTER OP VALUE: " << check;
    const Json::json_pointer pointer(check.substr(0, first));
    const std::string op = check.substr(first + 1, second - first - 1);
    const Json want = Json::parse(check.substr(second + 1));
    const Json state = Run("state");
    ASSERT_TRUE(state.contains(pointer)) << "the state has no " << pointer << ": " << state.dump();
    const Json& have = state[pointer];
    const Json seen = have.is_array() && want.is_number() ? Json(have.size()) : have;
    const std::string shown = "the state's " + pointer.to_string() + " is " + have.dump();
    if (op == "==")
      EXPECT_EQ(seen, want) << shown;
    else if (op == "!=")
      EXPECT_NE(seen, want) << shown;
    else if (op == ">=")
      EXPECT_GE(seen, want) << shown;
    else if (op == "<=")
      EXPECT_LE(seen, want) << shown;
    else
      FAIL() << "no such comparison: " << op;
  }

  void ExpectText(const std::string& check) {
    const auto space = check.find(' ');
    EXPECT_EQ(Run("text " + check.substr(0, space))["text"], check.substr(space + 1));
  }

  void ExpectNoButton(const std::string& prefix) {
    const Json state = Run("state");  // kept: the loop must not run over a part of a temporary
    for (const Json& button : state["buttons"])
      EXPECT_NE(button.get<std::string>().rfind(prefix, 0), 0u) << button << " is pressable";
  }

  void WaitMenu(const std::string& wait) {
    const auto space = wait.find(' ');
    const Json want = Json::array({wait.substr(0, space)});
    const int most = std::stoi(wait.substr(space + 1));
    for (int i = 0; i < most && Run("state")["menus"] != want; ++i) Run("seconds 1");
    ASSERT_EQ(Run("state")["menus"], want);
  }

  testing::TempDir levels_, store_;
  std::unique_ptr<SimSession> sim_;
};

TEST_P(SimAds, PlaysThroughAsThePlayerExpects) {
  const Script& script = GetParam().script;
  for (size_t i = 0; i < script.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + script[i]);
    Step(script[i]);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ads, SimAds,
    ::testing::Values(
        // A new player sees no card in the first ten levels, though every placement still asks; level 11,
        // which asks when selected, may show one.
        AdsCase{"ANewPlayersFirstTenLevelsShowNoCard",
                Join({TheFirstTenLevels(),
                      {"expect /ads/shown == 0", "expect /ads/interstitialRequests >= 20",
                       "click Level11", "expect /ads/shown == 1",
                       "expect /ads/showing == \"interstitial\""}})},

        // The cap, from the map of a player past the first ten levels.
        AdsCase{"OneRequest", Join({PastTheFirstTenLevels(), kGemShopCard, {"expect /ads/shown == 1"}})},
        AdsCase{"TwoRequestsWithinFiveMinutesShowOneCard",
                Join({PastTheFirstTenLevels(), kGemShopCard, {"clock advance 240"}, kGemShop,
                      {"expect /ads/interstitialRequests == 2", "expect /ads/shown == 1"}})},
        AdsCase{"TwoRequestsFiveMinutesApartShowTwo",
                Join({PastTheFirstTenLevels(), kGemShopCard, {"clock advance 300"}, kGemShopCard,
                      {"expect /ads/shown == 2"}})},
        // A clock set back an hour: the five minutes count from the new time, not from an hour ahead.
        AdsCase{"AClockSetBack",
                Join({PastTheFirstTenLevels(), kGemShopCard,
                      {"clock advance -3600", "frames 1", "clock advance 300"}, kGemShopCard,
                      {"expect /ads/shown == 2"}})},
        // The five minutes and the quiet minute hold across a restart of the game (the new run counts its
        // own requests and cards).
        AdsCase{"ACardBeforeARestartHoldsTheNextBackForFiveMinutes",
                Join({PastTheFirstTenLevels(), kGemShopCard,
                      {"restart", "scene map", "frames 2", "clock advance 120"}, kGemShop,
                      {"expect /ads/interstitialRequests == 1", "expect /ads/shown == 0", "clock advance 180"},
                      kGemShopCard, {"expect /ads/shown == 1"}})},
        AdsCase{"ARefillBeforeARestartHoldsTheNextBackForAMinute",
                Join({PastTheFirstTenLevels(), kRefill, {"restart", "scene map", "frames 2"}, kGemShop,
                      {"expect /ads/shown == 0", "clock advance 60"}, kGemShopCard,
                      {"expect /ads/shown == 1"}})},
        // A stored time that is no number holds nothing back.
        AdsCase{"AStoredTimeThatIsNoNumber",
                Join({{"pref set AdsLastCardAt string soon", "pref set AdsQuietFrom string 1e999"},
                      PastTheFirstTenLevels(), kGemShopCard, {"expect /ads/shown == 1"}})},
        // The refill's own request and the gem shop's right after it: none shows.
        AdsCase{"ARequestRightAfterARefillShowsNone",
                Join({PastTheFirstTenLevels(), kRefill,
                      {"expect /profile/gems == 70", "click BuyGems", "frames 2",
                       "expect /ads/interstitialRequests == 2", "expect /ads/shown == 0"}})},
        AdsCase{"ARequestAMinuteAfterARefill",
                Join({PastTheFirstTenLevels(), kRefill,
                      {"clock advance 60", "click BuyGems", "frames 2", "expect /ads/shown == 1"}})},
        // The gem shop's card and the video; the next request falls in the quiet minute after the video.
        AdsCase{"ARequestRightAfterAFinishedRewardedCard",
                Join({PastTheFirstTenLevels(),
                      {"click BuyGems", "ad finish", "frames 30", "clock advance 300",
                       "click Canvas/GemsShop/FreeGems", "ad finish", "frames 2", "click BuyGems", "frames 2",
                       "expect /ads/shown == 2"}})},
        AdsCase{"TheMapsHomeButtonAsksThroughTheCap",
                Join({PastTheFirstTenLevels(),
                      {"click Home", "frames 2", "expect /ads/interstitialRequests == 1",
                       "expect /ads/shown == 1"}})},
        // The level selection's card only: nothing from Play to the first shot, a pause in between included.
        AdsCase{"PlayAndTheLevelBeforeItsFirstShot",
                Join({PastTheFirstTenLevels(),
                      {"click Level11", "ad finish", "clock advance 300", "click Canvas/MenuPlay/Play",
                       "until PreTutorial 10", "click Canvas/PreTutorial/Close", "until Playing 5",
                       "click HUD/Pause", "frames 30", "click Canvas/MenuSettings/Resume", "frames 90",
                       "expect /ads/shown == 1"}})},
        // Out of moves: the boosts cannot be pressed during the offer, and paying 12 gems to go on shows
        // no card.
        AdsCase{"TheContinueForGemsShowsNoCardAndNoBoostDuringTheOffer",
                Join({PastTheFirstTenLevels(), StartLevel(2),  // a level whose selection asks for no card
                      {"clock advance 300", "shoot 0 3", "shoot 0 3", "shoot 0 3", "until GameOver 10",
                       "wait-menu MenuPreGameOver 10", "expect-no-button HUD/Boosts/", "click Continue",
                       "frames 2", "expect /profile/gems == 88", "expect /ads/shown == 0",
                       "expect /ads/showing == \"\""}})},

        // Free gems: the video closed early pays nothing; after the life shop's controller woke, the next
        // video run to its end pays its request, once, says so and closes the gem shop.
        AdsCase{"FreeGemsPayTheirRequestWhicheverMenuWokeSince",
                {"pref set Lauched int 1", "pref set Gems int 100", "pref set Lifes int 3", "scene map",
                 "click BuyGems", "frames 30", "click Canvas/GemsShop/FreeGems", "frames 2",
                 "click HouseAd/Card/Close", "frames 2", "click Canvas/GemsShop/Close", "frames 30",
                 "click BuyLives", "frames 30", "click Canvas/LiveShop/Close", "frames 30", "click BuyGems",
                 "frames 30", "expect /profile/gems == 100", "click Canvas/GemsShop/FreeGems", "ad finish",
                 "expect /profile/gems == 110", "frames 2", "expect-text Toast/Message +10",
                 "expect /menus == []", "frames 600", "expect /profile/gems == 110"}},
        // Closed early, then a request while no video is ready: neither pays, then or with the next video.
        AdsCase{"AnAbandonedRequestPaysNothingLater",
                Join({kNewPlayer,
                      {"click BuyGems", "frames 30", "click Canvas/GemsShop/FreeGems", "frames 2",
                       "click HouseAd/Card/Close", "frames 2", "ad fail", "click Canvas/GemsShop/FreeGems",
                       "frames 2", "expect /ads/showing == \"\"",
                       "expect-text Toast/Message The video is not ready yet. Try again in a moment.",
                       "expect /profile/gems == 100", "click Canvas/GemsShop/FreeGems",
                       "expect /ads/showing == \"rewarded\"", "ad finish",
                       "expect /profile/gems == 110"}})},  // one video watched, ten gems
        AdsCase{"WithAdsOffTheFreeGemsVideoStillRunsItsCountdown",
                Join({kNewPlayer,
                      {"pref set AdsOff int 1", "click BuyGems", "frames 30", "expect /ads/showing == \"\"",
                       "click Canvas/GemsShop/FreeGems", "expect /ads/showing == \"rewarded\"", "seconds 4",
                       "expect /profile/gems == 100", "seconds 1.5", "expect /ads/showing == \"\"",
                       "expect /profile/gems == 110"}})},

        // Boosts: five more moves twice before the next shot add ten and spend two.
        AdsCase{"FiveMoreMovesTwiceBeforeTheNextShotAddTen",
                Join({kNewPlayer, StartLevel(1),
                      {"expect /moves == 3", "click HUD/Boosts/FiveBalls", "click HUD/Boosts/FiveBalls",
                       "expect /moves == 13", "expect /profile/FiveBallsBoost == 1"}})},
        // A fire ball burns its way to the top; the release well within the second the burst fire ball takes
        // to go shoots the next bubble.
        AdsCase{"TheReleaseRightAfterAFireBallLeftThroughTheTopShoots",
                Join({kNewPlayer, StartLevel(1),
                      {"click HUD/Boosts/FireBall", "pointer down 0 3", "pointer up 0 3", "frames 40",
                       "expect /launcher/catapult != null", "expect /field <= 21", "expect /moves == 2",
                       "frames 5", "pointer down 0.5 3", "pointer up 0.5 3", "frames 60",
                       "expect /moves == 1"}})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::app
