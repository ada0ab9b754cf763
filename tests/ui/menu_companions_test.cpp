// The menus' small companions in a running level: the self-hiding notice, the spinning decoration, the one
// persistent holder, the alternative sound toggle and the slide-out of the title.
#include <gtest/gtest.h>

#include "menu_harness.h"
#include "platform/audio_source.h"
#include "ui/AutoDestroy.h"
#include "ui/DDOL.h"
#include "ui/ObjectRotation.h"
#include "ui/Setting_ani.h"
#include "ui/SounDMusic.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::MenuOptions;
using testing::Stored;

const std::string kLevel = testing::LevelText(0, {"1 1 1 1 1 1 1 1 1 1 1"});

TEST(MenuCompanions, ANoticeHidesItselfAndADecorationSpins) {
  GameHarness game(kLevel, MenuOptions());
  GameObject& notice = game.scene().CreateObject("Notice");
  // The notice is switched off before it gets its component, so its time on screen counts from the
  // activation below and not from its creation.
  notice.SetActive(false);
  notice.AddComponent<AutoDestroy>();
  GameObject& wheel = game.scene().CreateObject("Wheel");
  wheel.AddComponent<ObjectRotation>();
  notice.SetActive(true);
  game.Seconds(2.9);
  EXPECT_TRUE(notice.activeSelf());
  // The wheel turns 15 degrees a second in the negative direction, -43.5 after 2.9 seconds; the
  // tolerance of 0.5 is a thirtieth of a second of turning.
  EXPECT_NEAR(wheel.localRotation(), -15 * 2.9, 0.5);
  // This brings the time to 3.1 seconds: the notice was still up at 2.9, so it goes in between.
  game.Seconds(0.2);
  EXPECT_FALSE(notice.activeSelf());
}

TEST(MenuCompanions, OneHolderSurvivesTheLoadsAndASecondCopyGoes) {
  GameHarness game(kLevel, MenuOptions());
  game.scene().CreateObject("Holder").AddComponent<DDOL>();
  // The first holder gets a frame to start before the load that it has to survive.
  game.Frames(1);
  testing::GoTo(game, "map");
  game.scene().CreateObject("Holder").AddComponent<DDOL>();
  game.Frames(2);
  size_t holders = 0;
  // Only root objects are counted, and each match adds one. The first holder came through the
  // load, so a total of one means the copy made afterwards is gone.
  for (GameObject* root : game.scene().RootObjects()) holders += root->name == "Holder";
  EXPECT_EQ(holders, 1u);
}

TEST(MenuCompanions, TheAlternativeToggleFlipsMutedAndTheRightSource) {
  GameHarness game(kLevel, MenuOptions());
  game.Frames(1);
  GameObject& holder = game.scene().CreateObject("Toggle");
  auto& toggle = holder.AddComponent<SounDMusic>();
  GameObject& on = game.scene().CreateObject("On");
  GameObject& off = game.scene().CreateObject("Off");
  // The toggle is built by hand, so its icons must be wired up before the first press.
  toggle.audioOnIcon = &on;
  toggle.audioOffIcon = &off;
  // Both toggles flip the same stored "Muted" key but act on different sources, so the presses
  // below depend on their order: the key goes 0, 1, 0, 1, 0.
  AudioSource* effects = SoundBase::Instance->source();
  AudioSource* music = game.Object("Music").GetComponent<AudioSource>();
  toggle.ToggleSound();  // "Muted" reads 0: silent, marked
  EXPECT_FLOAT_EQ(effects->volume, 0);
  EXPECT_EQ(Stored(game, "Muted"), 1);
  EXPECT_TRUE(on.activeSelf());
  EXPECT_FALSE(off.activeSelf());
  toggle.ToggleSound();
  EXPECT_FLOAT_EQ(effects->volume, 1);
  EXPECT_EQ(Stored(game, "Muted"), 0);
  toggle.ToggleMusic();  // flips "Muted" to 1 first, then plays by it
  EXPECT_EQ(Stored(game, "Muted"), 1);
  EXPECT_FLOAT_EQ(music->volume, 1);
  toggle.ToggleMusic();
  EXPECT_FLOAT_EQ(music->volume, 0);
  EXPECT_FLOAT_EQ(effects->volume, 1) << "the music toggle leaves the effects alone";
}

TEST(MenuCompanions, TheTitlesSlideOutOpensAndClosesItsToggles) {
  GameHarness game(kLevel, MenuOptions());
  testing::GoTo(game, "map");
  GameObject& slot = scenes::UiElement(game.scene(), game.Object("Canvas"), "Slot", {160, 160}, {0, 0});
  GameObject& gear = scenes::BuildSettingsSlideOut(game.scene(), slot);
  game.Frames(1);
  // Requests made earlier are subtracted, so only those caused by the presses here count.
  const int32_t adsBefore = testing::Interstitials();
  ASSERT_TRUE(testing::Press(game, "Canvas/Slot/Settings"));
  EXPECT_EQ(testing::Interstitials() - adsBefore, 1) << "the first press asks for an interstitial";
  // A quarter of a second is enough for the slide to end, so both toggles should rest at their
  // open positions.
  game.Seconds(0.25);
  EXPECT_NEAR(game.Object("Canvas/Slot/music").localPosition().x, Setting_ani::kMusicOpenX, 0.01);
  EXPECT_NEAR(game.Object("Canvas/Slot/Sound").localPosition().x, Setting_ani::kSoundOpenX, 0.01);
  ASSERT_TRUE(testing::Press(game, "Canvas/Slot/Sound"));
  // The default of 1 matters: a key that was never written would read 1, so only a stored 0
  // passes.
  EXPECT_EQ(Stored(game, "Sound", 1), 0);
  EXPECT_TRUE(game.Object("Canvas/Slot/Sound/SoundOff/Mark").activeSelf());
  // The second press calls the handler directly. It closes the slide-out, and both toggles are
  // switched off by the time the slide back has ended.
  gear.GetComponent<Setting_ani>()->OnSetrting();
  EXPECT_EQ(testing::Interstitials() - adsBefore, 1) << "only the first";
  game.Seconds(0.25);
  EXPECT_FALSE(game.Object("Canvas/Slot/music").activeSelf());
  EXPECT_FALSE(game.Object("Canvas/Slot/Sound").activeSelf());
}

}  // namespace
}  // namespace qv
