/*
 * Checks how the profile controller keeps lives, gems, boosts and the chosen level, both in its
 * static fields and in the preference store behind them. Most tests start a host on a memory
 * store, load a small map scene, run one frame, act on the controller and then compare its fields
 * with what reached the backing. The store is seeded before the scene loads, because the
 * controller reads it on waking. Static fields belong to no single run, so tests that assign them
 * do so after the scene has started. The last two tests use a full game scene and a store that
 * refuses every save.
 */
#include <gtest/gtest.h>

#include "field/Grid.h"
#include "game_harness.h"
#include "levels/level_data.h"
#include "platform/datetime.h"
#include "platform/ui.h"
#include "profile/InitScript.h"
#include "runtime/host.h"
#include "ui/CanvasMenus.h"
#include "ui/SoundBase.h"

namespace qv::testing {
namespace {

// A small map-like scene: the UI root with the level-start menu and the exit panel, the music, the sound
// bank and the profile controller.
void BuildProfileScene(Scene& scene) {
  GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  for (const char* name : {"MenuPlay", "ExitGame"}) {
    GameObject& menu = scene.CreateObject(name, &canvas);
    // Both menus start hidden, so a test that finds one shown knows the controller opened it.
    RectTransform::Of(menu).Stretch();
    menu.SetActive(false);
  }
  scene.CreateObject("Music").AddComponent<AudioSource>().music = true;
  GameObject& bank = scene.CreateObject("SoundBase");
  bank.AddComponent<AudioSource>();
  bank.AddComponent<SoundBase>();
  scene.CreateObject("Profile").AddComponent<InitScript>();
}

// A run of the game on a memory store that outlives it, as a device's store outlives the game.
class ProfileRun {
 public:
  explicit ProfileRun(std::shared_ptr<MemoryPrefsBacking> backing, std::map<std::string, int32_t> stored = {})
      : backing_(std::move(backing)) {
    runtime::HostOptions options;
    options.prefsBacking = backing_;
    options.fakeClockStart = 1767225600;
    options.drawEveryFrame = false;
    host_ = std::make_unique<runtime::Host>(options);
    // Seeding has to come before LoadScene: values set later would miss the wake, where first-run
    // stock and the boost grant are decided.
    for (const auto& [key, value] : stored) host_->prefs().SetInt(key, value);
    host_->scene().RegisterScene("map", BuildProfileScene);
    host_->LoadScene("map");
    host_->RunFrame(1.f / 60);  // the start steps
  }
  Prefs& prefs() { return host_->prefs(); }
  InitScript& profile() { return *InitScript::Instance.get(); }
  runtime::Host& host() { return *host_; }
  // What the store file would hold now.
  int32_t Saved(const std::string& key) const {
    // Looks in the backing, not in the live preferences, so a value that was set but not yet saved
    // doesn't count. A missing key gives -1, and a key holding a float or string makes std::get
    // throw.
    auto it = backing_->saved().find(key);
    return it == backing_->saved().end() ? -1 : std::get<int32_t>(it->second);
  }

 private:
  // Declared before host_ and so destroyed after it, which keeps the store alive for the writes
  // made while the host shuts down.
  std::shared_ptr<MemoryPrefsBacking> backing_;
  std::unique_ptr<runtime::Host> host_;
};

TEST(InitScript, AFreshInstallGetsItsStockAndTheBoostGrantRunsOnce) {
  auto store = std::make_shared<MemoryPrefsBacking>();
  {
    // The inner scope ends the first run completely, so the second one can only know what reached
    // the backing.
    ProfileRun run(store);
    for (const char* key : {"Lifes", "Gems", "Music", "Sound", "Lauched"})
      EXPECT_NE(run.Saved(key), -1) << key << " is saved at the first wake";
    EXPECT_EQ(run.Saved("Lifes"), 5);
    EXPECT_EQ(run.Saved("Gems"), 100);
    EXPECT_EQ(run.Saved("Music"), 1);
    EXPECT_EQ(run.Saved("Sound"), 1);
    EXPECT_EQ(run.Saved("Lauched"), 1);
    for (const char* key : {"FiveBallsBoost", "ColorBallBoost", "FireBallBoost"})
      EXPECT_EQ(run.Saved(key), 3);
    EXPECT_EQ(run.Saved("OnTimeSetPower"), 1);
    EXPECT_EQ(run.profile().ColorBallBoost, 3) << "the first level shows the granted boosts";
    // Zero is the telling value: a second grant would raise it to 3 again, while a count above
    // zero would be left alone anyway.
    run.prefs().SetInt("ColorBallBoost", 0);  // spent them all
    run.prefs().Save();
  }
  ProfileRun again(store);
  EXPECT_EQ(again.profile().ColorBallBoost, 0) << "the grant never runs twice";
  EXPECT_EQ(again.profile().FireBallBoost, 3);
  EXPECT_EQ(InitScript::Gems, 100);
}

TEST(InitScript, TheGrantKeepsACountAboveZero) {
  // OnTimeSetPower is absent, so the grant runs here: the 7 stays and the two missing counts
  // become 3.
  ProfileRun run(std::make_shared<MemoryPrefsBacking>(), {{"Lauched", 1}, {"ColorBallBoost", 7}});
  EXPECT_EQ(run.prefs().GetInt("ColorBallBoost"), 7);
  EXPECT_EQ(run.prefs().GetInt("FireBallBoost"), 3);
  EXPECT_EQ(run.prefs().GetInt("FiveBallsBoost"), 3);
}

TEST(InitScript, LivesStayBetweenNoneAndTheCap) {
  struct Case {
    const char* what;
    int32_t stored;
    std::function<void(InitScript&)> act;
    int32_t lives;
    int32_t saved;  // -1: nothing was written
  };
  const Case cases[] = {
      {"spending with none left does nothing", 0, [](InitScript& p) { p.SpendLife(1); }, 0, -1},
      {"spending one", 3, [](InitScript& p) { p.SpendLife(1); }, 2, 2},
      {"adding stops at the cap", 4, [](InitScript& p) { p.AddLife(3); }, 5, 5},
      {"a stored value above the cap is clamped when read", 9, [](InitScript& p) { p.GetLife(); }, 5, 5},
      {"restoring fills up", 1, [](InitScript& p) { p.RestoreLifes(); }, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto store = std::make_shared<MemoryPrefsBacking>();
    ProfileRun run(store, {{"Lauched", 1}, {"OnTimeSetPower", 1}});
    // Removes the lives from the backing, so that -1 afterwards proves the action wrote nothing.
    // The Save is needed because the deletion alone only changes the live preferences.
    run.prefs().DeleteKey("Lifes");
    run.prefs().Save();
    // The starting count goes straight into the static field, past any clamping done at load. That
    // is how 9 can reach GetLife and come back as 5, and 4 plus 3 ends at 5 rather than 7.
    InitScript::Lifes = c.stored;
    c.act(run.profile());
    EXPECT_EQ(InitScript::Lifes, c.lives);
    EXPECT_EQ(run.Saved("Lifes"), c.saved);
  }
}

TEST(InitScript, GemsAndBoostPurchasesAreSavedAtOnce) {
  auto store = std::make_shared<MemoryPrefsBacking>();
  ProfileRun run(store, {{"Lauched", 1}, {"OnTimeSetPower", 1}, {"Gems", 50}});
  // Drops the sounds recorded during start-up, so the next Take holds only what SpendGems played.
  run.host().recording()->Take();
  run.profile().SpendGems(20);
  EXPECT_EQ(run.Saved("Gems"), 30);
  const auto played = run.host().recording()->Take();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "coins");
  run.profile().AddGems(5);
  EXPECT_EQ(run.Saved("Gems"), 35);
  // Buys one boost for 30 gems: 50 - 20 + 5 leaves 35, and the purchase leaves 5. The grant is
  // switched off by its flag, so the boost count goes from nothing to exactly 1.
  run.profile().BuyBoost(BoostType::FireBallBoost, 1, 30);
  EXPECT_EQ(run.Saved("Gems"), 5);
  EXPECT_EQ(run.Saved("FireBallBoost"), 1);
  EXPECT_EQ(run.profile().FireBallBoost, 1) << "the counts are reloaded";
}

TEST(InitScript, ALevelClickOpensTheLevelStartMenuUnlessItIsOpen) {
  auto store = std::make_shared<MemoryPrefsBacking>();
  ProfileRun run(store, {{"Lauched", 1}});
  LevelSelectedEvent::Raise(nullptr, {12});
  EXPECT_EQ(run.Saved("OpenLevel"), 12);
  EXPECT_EQ(InitScript::openLevel, 12);
  EXPECT_TRUE(MenuShown(run.host().scene(), "MenuPlay"));
  // With the menu already open, the click still updates ol but doesn't touch the saved level.
  LevelSelectedEvent::Raise(nullptr, {13});
  EXPECT_EQ(run.profile().ol, 13);
  EXPECT_EQ(run.Saved("OpenLevel"), 12) << "the open menu keeps the level it shows";
}

TEST(InitScript, TheBackKeyShowsTheExitPanel) {
  ProfileRun run(std::make_shared<MemoryPrefsBacking>());
  // The key is only queued here; the controller reacts to it in the frame that follows.
  run.host().input().FeedKey(Key::Escape, true);
  run.host().RunFrame(1.f / 60);
  EXPECT_TRUE(MenuShown(run.host().scene(), "ExitGame"));
}

TEST(InitScript, PauseAndDisableWriteTheVolatileValues) {
  auto store = std::make_shared<MemoryPrefsBacking>();
  {
    ProfileRun run(store, {{"Lauched", 1}});
    // The store gets 321 while the field is set to 0, so a pause that wrote the zero timer would
    // show up as a changed value.
    run.prefs().SetFloat("RestLifeTimer", 321);
    run.prefs().Save();
    InitScript::RestLifeTimer = 0;
    InitScript::Lifes = 2;
    InitScript::Gems = 77;
    run.host().NotifyPause(true);
    EXPECT_FLOAT_EQ(std::get<float>(store->saved().at("RestLifeTimer")), 321)
        << "a timer of 0 is not written";
    EXPECT_EQ(run.Saved("Lifes"), 2);
    EXPECT_EQ(run.Saved("Gems"), 77);
    // The clock has moved by the single frame run in the constructor, hence the extra 1/60 s.
    EXPECT_EQ(std::get<std::string>(store->saved().at("DateOfExit")),
              FormatLocalDateTime(1767225600 + 1. / 60));
    run.host().NotifyPause(false);
    InitScript::Lifes = 5;  // a resume writes nothing
    EXPECT_EQ(run.Saved("Lifes"), 2);
  }  // the run ends: the disable step writes the timer whatever its value
  // Unlike the pause, the shutdown replaces 321 with 0, and it also saves the 5 lives set after
  // the resume.
  EXPECT_FLOAT_EQ(std::get<float>(store->saved().at("RestLifeTimer")), 0);
  EXPECT_EQ(std::get<int32_t>(store->saved().at("Lifes")), 5);
}

TEST(InitScript, TheGameSceneAddsAProfileAndSpendsBoostsThroughIt) {
  GameHarnessOptions options;
  options.prefs = {{"Lauched", 1}, {"OnTimeSetPower", 1}, {"FiveBallsBoost", 2}, {"ColorBallBoost", 1}};
  GameHarness game(LevelText(0, {"1 2 3 1 2 3 1 2 3 1 2"}, 20), options);
  ASSERT_TRUE(InitScript::Instance) << "the turn controller adds one when there is none";
  EXPECT_EQ(&InitScript::Instance->gameObject(), &game.Object("Main Camera"));
  InitScript& profile = *InitScript::Instance.get();
  profile.SpendBoost(BoostType::FiveBallsBoost);
  // The level starts with a limit of 20 and the boost adds 5.
  EXPECT_FLOAT_EQ(LevelData::LimitAmount(), 25);
  EXPECT_TRUE(profile.BoostActivated);
  EXPECT_EQ(profile.FiveBallsBoost, 1);
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 5));
  ASSERT_TRUE(game.Object("Canvas/PreTutorial/Close").GetComponent<Button>()->Click());
  GameObject* slot = game.scene().Find("boxCatapult");
  ASSERT_NE(slot, nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return slot->GetComponent<Grid>()->Busy() != nullptr; }));
  // The pointer is taken before the boost is spent, so the tag check shows that this same bubble
  // was changed in place, not swapped for another object.
  GameObject* waiting = slot->GetComponent<Grid>()->Busy();
  profile.SpendBoost(BoostType::ColorBallBoost);
  EXPECT_EQ(waiting->tag, "Ball") << "the launcher bubble became the colour ball";
  EXPECT_EQ(game.host().prefs().GetInt("ColorBallBoost"), 0);
}

// A store whose saves all fail, as on a read-only disk.
class ReadOnlyBacking : public PrefsBacking {
 public:
  // Both flags are set, so neither the first-run stock nor the grant alters the 3 lives and 40
  // gems.
  PrefMap Load() override { return {{"Lauched", 1}, {"OnTimeSetPower", 1}, {"Lifes", 3}, {"Gems", 40}}; }
  bool Save(const PrefMap&) override {
    ++attempts;
    return false;
  }
  int attempts = 0;
};

TEST(InitScript, AStoreThatCannotBeSavedLeavesTheGameRunningOnWhatItHolds) {
  auto backing = std::make_shared<ReadOnlyBacking>();
  runtime::HostOptions options;
  options.prefsBacking = backing;
  options.drawEveryFrame = false;
  {
    runtime::Host host(options);
    host.scene().RegisterScene("map", BuildProfileScene);
    host.LoadScene("map");
    host.RunFrame(1.f / 60);
    InitScript& profile = *InitScript::Instance.get();
    profile.SpendGems(15);
    profile.SpendLife(1);
    // Extra frames give a failed save the chance to disturb the game; the values must still be 40
    // - 15 = 25 gems and 3 - 1 = 2 lives.
    for (int i = 0; i < 10; ++i) host.RunFrame(1.f / 60);
    EXPECT_EQ(InitScript::Gems, 25);
    EXPECT_EQ(InitScript::Lifes, 2);
    EXPECT_EQ(host.prefs().GetInt("Gems"), 25) << "the values stay in the store for this run";
  }
  // Read after the host is gone, so attempts made during shutdown count too; the bound is
  // therefore a minimum, not an exact number.
  EXPECT_GT(backing->attempts, 2) << "each change tried to save";
}

}  // namespace
}  // namespace qv::testing
