// The sound bank: every clip it names is a file of data/sounds/, and the two stored settings set the volumes
// of the effects and of the music.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_harness.h"
#include "ui/SoundBase.h"
#include "ui/SoundParticle.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::GameHarnessOptions;
using testing::LevelText;

TEST(SoundBase, EveryClipOfTheBankIsAFileOfTheGame) {
  const SoundBase bank;
  const std::vector<std::string> clips = bank.AllClips();
  // The loop below cannot notice a clip that AllClips leaves out, so the count is pinned too;
  // adding a clip to the bank means raising it.
  EXPECT_EQ(clips.size(), 29u) << "click, six combo steps, two swishes and twenty single clips";
  for (const std::string& clip : clips)
    EXPECT_TRUE(std::filesystem::exists(std::string(QV_SOURCE_DIR) + "/data/sounds/" + clip + ".wav"))
        << clip;
  EXPECT_TRUE(std::filesystem::exists(std::string(QV_SOURCE_DIR) + "/data/sounds/music_game.wav"));
}

// With nothing stored both volumes are 1. The other two cases mute one side each, which shows that
// the settings do not affect each other.
TEST(SoundBase, StoredSettingsSetTheVolumes) {
  struct Case {
    std::map<std::string, int32_t> stored;
    float music, effects;
  };
  for (const Case& c : {Case{{}, 1, 1}, Case{{{"Lauched", 1}, {"Music", 0}, {"Sound", 1}}, 0, 1},
                        Case{{{"Lauched", 1}, {"Music", 1}, {"Sound", 0}}, 1, 0}}) {
    SCOPED_TRACE(c.stored.empty() ? "fresh install" : "stored settings");
    GameHarnessOptions options;
    options.prefs = c.stored;
    GameHarness game(LevelText(0, {"1 1 1 0 0 0 0 0 0 0 0"}), options);
    EXPECT_FLOAT_EQ(game.Object("Music").GetComponent<AudioSource>()->volume, c.music);
    ASSERT_NE(SoundBase::Instance.get(), nullptr);
    EXPECT_FLOAT_EQ(SoundBase::Instance->source()->volume, c.effects);
    // A reference to the recorder's own list, so the clip played by Hit further down shows up in
    // it.
    const auto& played = game.host().recording()->played();
    ASSERT_FALSE(played.empty());
    // Muted music is still started, just at volume 0, so it is the first clip in each of the
    // cases.
    EXPECT_EQ(played[0], (PlayedClip{"music_game", c.music, true, true})) << "the level's music loops";
    game.Object("SoundBase").AddComponent<SoundParticle>().Hit();
    EXPECT_EQ(played.back(), (PlayedClip{"hit", c.effects, false, false})) << "effects follow the setting";
  }
}

// The combo list has six entries, so index 5 is the last one; 6 and -1 must give an empty name
// instead of reading outside the list.
TEST(SoundBase, ClipListsOutsideTheirRangePlayNothing) {
  const SoundBase bank;
  EXPECT_EQ(ClipAt(bank.combo, 5), "combo6");
  EXPECT_EQ(ClipAt(bank.combo, 6), "");
  EXPECT_EQ(ClipAt(bank.swish, -1), "");
}

}  // namespace
}  // namespace qv
