// What a new player meets in the first minutes, driven through `quorvex sim` on a store file: the title
// follows the stored sound settings, the life shop sells no refill at full lives, and the level list follows
// the map's locks and cannot be opened under another menu.
#include <gtest/gtest.h>

#include <string>

#include "platform/datetime.h"
#include "profile/sim_on_file.h"

namespace qv::testing {
namespace {

using Json = nlohmann::json;

void PlayedProfile(SimOnFile& sim, int lives, int gems) {
  sim.Run("pref set Lauched int 1");
  sim.Run("pref set OnTimeSetPower int 1");
  sim.Run("pref set Lifes int " + std::to_string(lives));
  sim.Run("pref set Gems int " + std::to_string(gems));
}

// Opens level 1 and wins it with the development key W (its 20 moves left make the bonus), with the fast
// forward help as given; returns in the first frame of the win.
void WinTheLevel(SimOnFile& sim, int fastForward) {
  PlayedProfile(sim, 5, 100);
  sim.Run("pref set FastForward int " + std::to_string(fastForward));
  sim.Run("pref set OpenLevel int 1");
  sim.Run("scene game");
  sim.Run("until PreTutorial");
  EXPECT_TRUE(sim.Answer("text SkipHint").contains("error")) << "nothing to skip before the win";
  sim.Run("click Close");
  sim.Run("key W down");
  sim.Run("key W up");
  sim.Run("until Win");
}

// Runs at most 30 s of frames until the result screen is among the menus.
bool RunUntilTheResultShows(SimOnFile& sim) {
  for (int i = 0; i < 300; ++i) {
    if (sim.Run("state")["menus"].dump().find("MenuComplete") != std::string::npos) return true;
    sim.Run("seconds 0.1");
  }
  return false;
}

// The volume the last clip of that name was recorded at.
double VolumeOf(const Json& sounds, const std::string& clip) {
  double volume = -1;
  for (const Json& s : sounds)
    if (s["clip"] == clip) volume = s["volume"].get<double>();
  return volume;
}

TEST(FirstHour, TheTitleFollowsTheStoredSoundSettings) {
  for (int music : {0, 1})
    for (int sound : {0, 1}) {
      SCOPED_TRACE("Music " + std::to_string(music) + ", Sound " + std::to_string(sound));
      SimOnFile sim;
      PlayedProfile(sim, 5, 100);
      sim.Run("pref set Music int " + std::to_string(music));
      sim.Run("pref set Sound int " + std::to_string(sound));
      sim.Run("restart");
      sim.Run("scene menu");
      sim.Run("click PlayMain/SettingsSlot/Settings");
      EXPECT_EQ(VolumeOf(sim.Run("sounds")["sounds"], "music_menu"), music);
      EXPECT_EQ(VolumeOf(sim.Run("sounds")["sounds"], "click"), -1) << "each clip is listed once";
      sim.Run("click PlayMain/SettingsSlot/Settings");
      EXPECT_EQ(VolumeOf(sim.Run("sounds")["sounds"], "click"), sound);
    }
}

TEST(FirstHour, TheLifeShopSellsNoRefillAtFullLives) {
  struct Case {
    const char* what;
    int lives;
    bool lifeComesBack;  // the last missing life comes back while the shop is open
    bool shopOpens;
    bool pressable;
    int gemsAfter;
    int livesAfter;
  };
  const Case cases[] = {
      {"a life missing: the refill is sold", 4, false, true, true, 58, 5},
      {"full while the shop is open: greyed and free of charge", 4, true, true, false, 88, 5},
      {"full: the shop stays shut and the player is told why", 5, false, false, false, 88, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimOnFile sim;
    PlayedProfile(sim, c.lives, 88);
    sim.Run("pref set DateOfExit string " + Quoted(FormatLocalDateTime(1767225600)));
    sim.Run("restart");
    sim.Run("clock set 1767225600");
    sim.Run("scene map");
    sim.Run("click HUD/TopBar/BuyLives");
    sim.Run("seconds 0.5");
    if (c.lifeComesBack) {
      sim.Run("clock advance 900");
      sim.Run("frames 1");
    }
    EXPECT_EQ(sim.Run("state")["menus"].dump().find("LiveShop") != std::string::npos, c.shopOpens);
    EXPECT_EQ(sim.HasButton("Canvas/LiveShop/BuyLife"), c.pressable);
    if (c.shopOpens) {
      EXPECT_EQ(sim.Text("LiveShop/Offer"),
                c.pressable ? "Out of lives?\nFill them all up now." : "Your lives are full.");
    } else {
      EXPECT_EQ(sim.Text("Toast/Message"), "Your lives are full.");
    }
    const Json requests = sim.Run("state")["ads"]["interstitialRequests"];
    const Json press = sim.Answer("click BuyLife");
    EXPECT_EQ(press.contains("error"), !c.pressable);
    const Json state = sim.Run("state");
    EXPECT_EQ(state["profile"]["gems"], c.gemsAfter);
    EXPECT_EQ(state["profile"]["lives"], c.livesAfter);
    if (!c.pressable) {
      EXPECT_EQ(state["ads"]["interstitialRequests"], requests) << "no ad for a refused press";
    }
    sim.Run("restart");
    EXPECT_EQ(sim.Pref("Gems"), c.gemsAfter);
  }
}

TEST(FirstHour, TheLevelListFollowsTheMapsLocks) {
  struct Case {
    const char* what;
    int stars1, score1;  // stored for level 1
    bool level2Open;
  };
  const Case cases[] = {
      {"a win without a star leaves level 2 locked", 0, 500, false},
      {"a star without a stored score opens level 2", 1, 0, true},
      {"a star and a score open it", 2, 900, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimOnFile sim(std::nullopt, 3);
    PlayedProfile(sim, 5, 100);
    sim.Run("pref set Level.001.StarsCount int " + std::to_string(c.stars1));
    sim.Run("pref set Score1 int " + std::to_string(c.score1));
    sim.Run("restart");
    sim.Run("scene map");
    EXPECT_EQ(sim.Run("state")["map"]["nodes"][1]["locked"], !c.level2Open);
    sim.Run("click HUD/TopBar/Levels");
    sim.Run("seconds 0.5");
    EXPECT_EQ(sim.Text("LevelList/Grid/Level2/Label"), c.level2Open ? "2" : "");
    sim.Run("click LevelList/Grid/Level2");
    sim.Run("seconds 0.5");
    const Json menus = sim.Run("state")["menus"];
    EXPECT_EQ(menus.dump().find("MenuPlay") != std::string::npos, c.level2Open) << menus.dump();
  }
}

TEST(FirstHour, TheMapsHudTakesNoPressUnderAnOpenMenu) {
  SimOnFile sim(std::nullopt, 2);
  PlayedProfile(sim, 5, 100);
  sim.Run("restart");
  sim.Run("scene map");
  EXPECT_TRUE(sim.HasButton("HUD/TopBar/Levels"));
  sim.Run("click Level1");
  sim.Run("seconds 0.5");
  for (const char* hud : {"HUD/TopBar/Levels", "HUD/TopBar/Home", "HUD/TopBar/BuyGems"}) {
    EXPECT_FALSE(sim.HasButton(hud)) << hud;
    EXPECT_TRUE(sim.Answer(std::string("click ") + hud).contains("error")) << hud;
  }
  sim.Run("click MenuPlay/Close");
  sim.Run("seconds 0.5");
  EXPECT_TRUE(sim.HasButton("HUD/TopBar/Levels")) << "the HUD takes presses again";
}


// The sim's points are screen-fixed on the map too: a finger held after a 2-unit drag has moved the map by
// exactly those 2 units, however many frames it is held.
TEST(FirstHour, AScriptedDragMovesTheMapByTheFingersWay) {
  SimOnFile sim(std::nullopt, 40);
  sim.Run("scene map");
  const double before = sim.Run("state")["map"]["camera"]["y"].get<double>();
  sim.Run("pointer down 0 0");
  sim.Run("pointer move 0 -2");
  for (int held : {1, 10, 30}) {
    SCOPED_TRACE(held);
    sim.Run("frames " + std::to_string(held));
    EXPECT_NEAR(sim.Run("state")["map"]["camera"]["y"].get<double>() - before, 2, 1e-3);
  }
}

// A tap on the character selects the level it stands on (with stars on levels 1 and 2 it stands on 3).
TEST(FirstHour, ATapOnTheCharacterSelectsTheLevelItStandsOn) {
  SimOnFile sim(std::nullopt, 5);
  PlayedProfile(sim, 5, 100);
  sim.Run("pref set Level.001.StarsCount int 1");
  sim.Run("pref set Level.002.StarsCount int 2");
  sim.Run("restart");
  sim.Run("scene map");
  sim.Run("seconds 5");  // the chick walks on to the level just opened
  const Json map = sim.Run("state")["map"];
  ASSERT_EQ(map["character"], 3);
  const double x = map["characterAt"]["x"].get<double>() - map["camera"]["x"].get<double>();
  const double y = map["characterAt"]["y"].get<double>() - map["camera"]["y"].get<double>() + 0.2;
  sim.Run("tap " + std::to_string(x) + " " + std::to_string(y));
  sim.Run("seconds 0.5");
  EXPECT_NE(sim.Run("state")["menus"].dump().find("MenuPlay"), std::string::npos);
  EXPECT_EQ(sim.Pref("OpenLevel"), 3);
}


// The end of a won level says it can be hurried, and only while a tap would hurry it: during the bonus of the
// moves left and on the result screen until its stars are shown.
TEST(FirstHour, TheWinSaysTapToSkipWhileATapWouldHurryIt) {
  for (int help : {1, 0}) {
    SCOPED_TRACE("FastForward " + std::to_string(help));
    SimOnFile sim;
    WinTheLevel(sim, help);
    sim.Run("frames 2");
    EXPECT_EQ(sim.Answer("text SkipHint").value("text", ""), help ? "Tap to skip" : "");
    ASSERT_TRUE(RunUntilTheResultShows(sim));
    sim.Run("seconds 0.5");  // three stars to come, the first after 3 s
    EXPECT_EQ(sim.Answer("text SkipHint").value("text", ""), help ? "Tap to skip" : "");
    sim.Run("tap 1.5 -6.2");
    EXPECT_TRUE(sim.Answer("text SkipHint").contains("error")) << "the tap has hurried it";
    sim.Run("seconds 5");  // every star shown: nothing is left to skip
    EXPECT_TRUE(sim.Answer("text SkipHint").contains("error"));
  }
}

// One tap as soon as the level is won runs the rest of its end fast: the result and all its stars are on the
// screen in about 3 s of the player's time instead of the 10 s and more the sequence takes at its own pace.
TEST(FirstHour, OneTapBringsTheWinsStarsInAboutThreeSeconds) {
  for (bool tap : {false, true}) {
    SCOPED_TRACE(tap ? "tapped" : "left alone");
    SimOnFile sim;
    WinTheLevel(sim, 1);
    if (tap) sim.Run("tap 1.5 -6.2");
    int shown = tap ? 2 : 0;
    int lastFrame = sim.Run("state")["frame"].get<int>();
    // Until the result is up and the game runs at its own speed again: every star is shown.
    for (; shown < 60 * 30; ++shown) {
      const Json state = sim.Run("frames 1"), now = sim.Run("state");
      const int frame = now["frame"].get<int>();
      const bool resultUp = now["menus"].dump().find("MenuComplete") != std::string::npos;
      if (resultUp && frame - lastFrame == 1 && sim.Answer("text SkipHint").contains("error")) break;
      lastFrame = frame;
    }
    const double seconds = shown / 60.0;
    ASSERT_EQ(sim.Run("state")["stars"], 1) << "one star: the result waits 3 s, then shows it";
    // The level's 20 moves left make a longer bonus than most wins have.
    if (tap) {
      EXPECT_LE(seconds, 4.0);
    } else {
      EXPECT_GE(seconds, 12.0);
    }
  }
}

}  // namespace
}  // namespace qv::testing
