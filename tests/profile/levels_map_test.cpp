// The level map's progress rules, its selection and completion, and the star pictures of a node, on the real
// map scene.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engagement/AdController.h"
#include "platform/log.h"
#include "profile/map_harness.h"

namespace qv {
namespace {

using testing::MapHarness;

// The rule behind the table: level 1 is always open, any other level is open when the one before
// it has at least one star, and the character stands on the highest open level.
struct ProgressCase {
  const char* what;
  std::map<int, int> stars;
  std::vector<int> open;  // every other level of the 8 is locked
  int character;
};

class MapProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(MapProgress, LocksStarsAndCharacterFollowTheStore) {
  const ProgressCase& c = GetParam();
  MapHarness h(8, c.stars);
  for (int level = 1; level <= 8; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const bool open = std::find(c.open.begin(), c.open.end(), level) != c.open.end();
    EXPECT_EQ(h.node(level).IsLocked, !open);
    // The node's flag, the static query and the lock object must agree; a node that was not
    // updated would differ from the query.
    EXPECT_EQ(LevelsMap::IsLevelLocked(level), !open);
    EXPECT_EQ(h.node(level).Lock->activeSelf(), !open);
    EXPECT_EQ(h.node(level).StarsCount, c.stars.count(level) ? c.stars.at(level) : 0);
  }
  ASSERT_TRUE(h.map().CharacterLevel);
  EXPECT_EQ(h.map().CharacterLevel->Number, c.character);
  // The positions can be compared exactly because MapHarness forgets the last character level
  // before loading, so the character is placed on its node instead of walking there.
  EXPECT_EQ(h.character().position(), h.node(c.character).PathPivot->position());
}

// In the third case level 4 has no entry and counts as 0 stars, so 5 is locked despite its own 3.
// Those 3 stars still open 6, which is then the highest open level and takes the character.
INSTANTIATE_TEST_SUITE_P(
    Table, MapProgress,
    ::testing::Values(
        ProgressCase{"no stars anywhere: level 1 is still open", {}, {1}, 1},
        ProgressCase{"stars on 1 to 3: the character stands on 4", {{1, 2}, {2, 1}, {3, 3}}, {1, 2, 3, 4}, 4},
        ProgressCase{"0 stars on 4 lock 5 whatever 5 holds; 6 follows 5's stars",
                     {{1, 1}, {2, 1}, {3, 1}, {5, 3}},
                     {1, 2, 3, 4, 6},
                     6}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LevelsMap, SelectingRaisesTheEventOnlyForOpenLevelsAndAsksForAnAdOnOneSixEleven) {
  MapHarness h(12, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}});
  std::vector<int> selected;
  const auto token =
      LevelsMap::LevelSelected.Subscribe([&](LevelsMap* sender, const LevelReachedEventArgs& args) {
        EXPECT_EQ(sender, &h.map());
        selected.push_back(args.Number);
      });
  // Without an AdController the count is 0, so the check works whether or not one has been created
  // yet.
  auto ads = [&] { return AdController::instance ? AdController::instance->interstitialRequests : 0; };
  LogCapture log;
  LevelsMap::OnLevelSelected(9);  // locked: nothing
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(ads(), 0);
  // Stars on 1 to 6 open the levels up to 7. An ad is asked for when the number leaves 1 on
  // division by 5: 6 does, 7 leaves 2.
  LevelsMap::OnLevelSelected(6);
  EXPECT_EQ(ads(), 1);
  LevelsMap::OnLevelSelected(7);
  EXPECT_EQ(ads(), 1) << "7 is not one of 1, 6, 11, ...";
  EXPECT_EQ(selected, (std::vector<int>{6, 7}));
  EXPECT_EQ(h.map().CharacterLevel->Number, 7)
      << "with confirmation on a selection does not move the character";

  // With confirmation off a selection moves the character straight away, so a locked level is
  // refused by the move itself. The message tells which kind of move it was: "go" for a walk,
  // "jump" for a teleport.
  h.map().IsConfirmationEnabled = false;
  LevelsMap::OnLevelSelected(9);
  EXPECT_TRUE(log.Contains("Can't go to locked level number 9."));
  h.map().TranslationType = TranslationType::Teleportation;
  LevelsMap::OnLevelSelected(10);
  EXPECT_TRUE(log.Contains("Can't jump to locked level number 10."));
  EXPECT_EQ(selected, (std::vector<int>{6, 7}));
  // The event is static and the handler holds references to locals, so it must be removed before
  // the test returns.
  LevelsMap::LevelSelected.Unsubscribe(token);
}

TEST(LevelsMap, CompletingKeepsTheBestStarsAndRefusesLockedLevelsAndBadCounts) {
  MapHarness h(6, {{1, 3}, {2, 3}, {3, 3}});
  LogCapture log;
  LevelsMap::CompleteLevel(3, 2);
  EXPECT_EQ(LevelsMap::ProgressManager()->LoadLevelStarsCount(3), 3);
  // Level 4 is open, since 3 has stars, so only the count of 0 can be the reason for the refusal.
  // Level 6 below has a valid count and is refused for its lock.
  LevelsMap::CompleteLevel(4, 0);
  EXPECT_TRUE(log.Contains("Can't complete level 4. Invalid stars count 0."));
  LevelsMap::CompleteLevel(6, 2);
  EXPECT_TRUE(log.Contains("Can't complete locked level 6."));
  // The default of -1 tells a key that was never written from one that holds 0.
  EXPECT_EQ(h.host().prefs().GetInt("Level.006.StarsCount", -1), -1);

  LevelsMap::CompleteLevel(4);  // one star when no count is given
  EXPECT_EQ(h.host().prefs().GetInt("Level.004.StarsCount", 0), 1);
  EXPECT_FALSE(h.node(5).IsLocked) << "the nodes follow at once";
  EXPECT_EQ(h.node(4).StarsCount, 1);

  LevelsMap::ClearAllProgress();
  EXPECT_FALSE(h.host().prefs().HasKey("Level.001.StarsCount"));
  EXPECT_TRUE(h.node(2).IsLocked);
  EXPECT_EQ(h.map().CharacterLevel->Number, 1);
}

TEST(MapLevel, TwoStarsShowTheFirstTwoSeparateStarsAndOnlyTheSolidPictureOfTwo) {
  MapHarness h(3, {{1, 2}});
  const MapLevel& node = h.node(1);
  const GameObject& separated = *node.StarsHoster;
  EXPECT_TRUE(separated.FindChild("Star1")->activeSelf());
  EXPECT_TRUE(separated.FindChild("Star2")->activeSelf());
  EXPECT_FALSE(separated.FindChild("Star3")->activeSelf());
  // activeSelf is a picture's own flag, whatever the state of its parent, so the solid pictures
  // can be checked before the switch to the solid type.
  for (int digit = 0; digit <= 3; ++digit)
    EXPECT_EQ(node.SolidStarsHoster->FindChild("SolidStars" + std::to_string(digit))->activeSelf(),
              digit == 2);

  LevelsMap::SetStarsType(StarsType::Solid);
  EXPECT_FALSE(separated.activeSelf());
  EXPECT_TRUE(node.SolidStarsHoster->activeSelf());
}

// A store of the test's own in place of the preference store.
class TableStore : public IMapProgressManager {
 public:
  std::map<int32_t, int32_t> stars;
  // A level without an entry has 0 stars, which keeps the level after it locked.
  int32_t LoadLevelStarsCount(int32_t level) override { return stars.count(level) ? stars[level] : 0; }
  void SaveLevelStarsCount(int32_t level, int32_t count) override { stars[level] = count; }
  void ClearLevelProgress(int32_t level) override { stars.erase(level); }
};

TEST(LevelsMap, AStoreOfItsOwnReplacesThePreferenceStore) {
  MapHarness h(5);
  auto store = std::make_shared<TableStore>();
  store->stars = {{1, 1}, {2, 2}};
  LevelsMap::OverrideMapProgressManager(store);
  // The nodes are redrawn from the new store only by a refresh. Stars on 1 and 2 then open level
  // 3.
  h.map().Refresh();
  EXPECT_FALSE(h.node(3).IsLocked);
  h.Frames(60 * 5);  // the character walks on from 1
  EXPECT_EQ(h.map().CharacterLevel->Number, 3);
  LevelsMap::CompleteLevel(3, 2);
  EXPECT_EQ(store->stars[3], 2);
  // The result went to the table alone. MapHarness takes the override away again in its
  // destructor, so the next test is back on the preference store.
  EXPECT_FALSE(h.host().prefs().HasKey("Level.003.StarsCount"));
}

}  // namespace
}  // namespace qv
