// The colour group of a settled shot: the first ring, the flood, bubbles named "Rainbow", the decision and
// the group burst with its pace and its points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matching/group_burst.h"
#include "matching/matching_scene.h"

namespace qv {
namespace {

using testing::MatchingScene;

struct Placed {
  std::string tag;
  Vec2 at;
  std::string name = "";
};

struct GroupCase {
  const char* name;
  std::vector<Placed> others;  // the shot is a red bubble at (0, 0)
  int listCount;               // the group list, repeats included
  int popped;                  // distinct bubbles that pop, the shot included
  int framesToPop;             // frames after the search until the last of them has popped
  int points;
  bool praise;  // the praise picture shows (with this seed)
};

// Red bubbles in a row to the right of the shot, 0.67 apart.
std::vector<Placed> RedChain(int count) {
  std::vector<Placed> out;
  for (int i = 1; i <= count; ++i) out.push_back({"red", {0.67f * static_cast<float>(i), 0}});
  return out;
}

class ColourGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ColourGroupTest, PopsWhatTheSearchFinds) {
  const GroupCase& c = GetParam();
  MatchingScene field;
  GameObject& shot = field.Bubble("red", {0, 0});
  BallList all{&shot};
  for (const Placed& p : c.others) all.emplace_back(&field.Bubble(p.tag, p.at, p.name));
  field.controller->SetComboCount(3);
  field.controller->bounceCounter = 4;
  const int scoreBefore = mainscript::Score;

  shot.GetComponent<ball>()->checkNearestColor();
  EXPECT_EQ(field.controller->countOfPreparedToDestroy, c.listCount);
  for (int frame = 0; frame < c.framesToPop; ++frame) {
    EXPECT_EQ(MatchingScene::CountPopped(all), frame + 1) << "one bubble a frame, frame " << frame;
    field.Frame();
  }
  EXPECT_EQ(MatchingScene::CountPopped(all), c.popped);
  EXPECT_EQ(mainscript::Score - scoreBefore, c.points) << "the points come in one popup after the last pop";
  field.Frames(3);
  EXPECT_EQ(MatchingScene::CountPopped(all), c.popped) << "nothing more pops later";
  EXPECT_EQ(mainscript::Score - scoreBefore, c.points);
  if (c.popped > 0) {
    EXPECT_EQ(field.controller->ComboCount(), 4);
    EXPECT_EQ(field.controller->bounceCounter, 0);
  } else {
    EXPECT_EQ(field.controller->ComboCount(), 0) << "a miss ends the combo";
    EXPECT_EQ(field.controller->bounceCounter, 5) << "a miss is counted";
  }
  EXPECT_EQ(field.praise->activeSelf(), c.praise);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColourGroupTest,
    ::testing::Values(
        GroupCase{"APairIsAMiss", {{"red", {0.67f, 0}}, {"blue", {-0.67f, 0}}}, 2, 0, 0, 0, false},
        // Both neighbours are in the first ring and touch each other: the second is listed again.
        GroupCase{
            "ATriangleListsOneRepeat", {{"red", {0.67f, 0}}, {"red", {0.33f, -0.58f}}}, 4, 3, 3, 120, false},
        // 0.95 from the shot (beyond the first ring) but 0.77 from a first-ring bubble: the flood takes it.
        GroupCase{"FloodReachesPastTheFirstRing",
                  {{"red", {0.67f, 0}}, {"red", {0.57f, -0.76f}}},
                  3,
                  3,
                  3,
                  120,
                  false},
        GroupCase{"NoLinkNoMember", {{"red", {-0.67f, 0}}, {"red", {0.57f, -0.76f}}}, 2, 0, 0, 0, false},
        // The "Rainbow" bubble takes the shot's colour and carries the flood on to the next red.
        GroupCase{"ARainbowJoins",
                  {{"violet", {0.67f, 0}, "ballRainbow"}, {"red", {1.34f, 0}}},
                  3,
                  3,
                  3,
                  120,
                  false},
        GroupCase{"FivePopOneAFrame", RedChain(4), 5, 5, 5, 300, false},
        // Ten entries or more: the first twenty pop at once, each above ten rolling the praise.
        GroupCase{"TwelvePopAtOnce", RedChain(11), 12, 12, 0, 1560, true},
        GroupCase{"TenPopAtOnceWithoutPraise", RedChain(9), 10, 10, 0, 1100, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColourGroup, PointsGrowWithEveryBubble) {
  const int expected[] = {20, 60, 120, 200, 300};
  BurstScore score;
  for (int n = 1; n <= 5; ++n) {
    score.AddBubble();
    EXPECT_EQ(score.total, expected[n - 1]) << n;
  }
  for (int n = 6; n <= 10; ++n) score.AddBubble();
  EXPECT_EQ(score.total, 1100);
}

TEST(ColourGroup, ThePopPlaysEightPopsAFiftiethApart) {
  MatchingScene field;
  BallList group = field.Row("green", {0, 0}, 3);
  group[0]->GetComponent<ball>()->checkNearestColor();
  EXPECT_EQ(field.CountPlayed("pops"), 1);
  field.Frames(60);
  EXPECT_EQ(field.CountPlayed("pops"), 8);
  EXPECT_EQ(field.CountPlayed("combo1"), 1) << "the first scoring shot of a combo";
}

// A group larger than a second of frames: the burst outlives the shot that ran it (removed a second after its
// own pop), so every bubble pops and the points are paid.
TEST(ColourGroup, AGroupLongerThanTheShotsLifePopsToTheEnd) {
  MatchingScene field;
  BallList group;
  for (int r = 0; r < 12; ++r) {
    BallList row = field.Row("yellow", {(r % 2) * 0.33f, -0.58f * static_cast<float>(r)}, 11);
    group.insert(group.end(), row.begin(), row.end());
  }
  Ref<GameObject> shot = group.front();
  shot->GetComponent<ball>()->checkNearestColor();
  EXPECT_EQ(MatchingScene::CountPopped(group), 20);
  field.Frames(80);
  EXPECT_FALSE(shot) << "the shot went a second after its pop";
  field.Frames(60);
  EXPECT_EQ(MatchingScene::CountPopped(group), 132);
  EXPECT_EQ(mainscript::Score, 10 * 132 * 133);
}

TEST(ColourGroup, OnlyBubblesRestingInTheFieldAreFirstRingMembers) {
  MatchingScene field;
  BallList group = field.Row("blue", {0, 0}, 2);
  GameObject& waiting = field.Bubble("blue", {0, -0.67f});
  waiting.layer = kLauncherLayer;  // a launcher bubble of the same colour next to the shot
  group[0]->GetComponent<ball>()->checkNearestColor();
  EXPECT_EQ(field.controller->countOfPreparedToDestroy, 2);
  EXPECT_FALSE(MatchingScene::Popped(Ref<GameObject>(waiting)));
}

TEST(Burst, TheBubbleSwellsThenBurstsAndGoesASecondLater) {
  MatchingScene field;
  BallList group = field.Row("red", {0, 0}, 3);
  GameObject& last = *group[2];
  const ObjectId lastId = last.id();
  group[0]->GetComponent<ball>()->checkNearestColor();
  field.Frames(2);
  EXPECT_EQ(last.layer, kPoppedLayer) << "no neighbour query finds a popped bubble";
  EXPECT_FALSE(last.GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(last.GetComponent<SpriteRenderer>()->enabled());
  field.Frames(3);
  EXPECT_GT(last.localScale().x, 1.05f) << "swelling";
  EXPECT_LE(last.localScale().x, 1.2f);
  EXPECT_NE(last.FindChild("Swell"), nullptr) << "the swell shows a picture of the bubble";
  EXPECT_EQ(field.scene.FindObjectOfType<BubbleExplosion>(), nullptr);
  field.Frames(5);
  EXPECT_NE(field.scene.FindObjectOfType<BubbleExplosion>(), nullptr) << "0.1 s later the burst effect";
  EXPECT_EQ(last.FindChild("Swell"), nullptr);
  EXPECT_TRUE(field.scene.IsAlive(lastId));
  field.Frames(62);
  EXPECT_FALSE(field.scene.IsAlive(lastId));
}

TEST(Burst, ATargetBubbleLeavesAStarOnVerticalLevelsOnly) {
  for (ModeGame mode : {ModeGame::Vertical, ModeGame::Animals}) {
    SCOPED_TRACE(ModeName(mode));
    MatchingScene field(mode);
    BallList group = field.Row("red", {0, 0}, 3);
    group[1]->GetComponent<ball>()->isTarget = true;
    group[0]->GetComponent<ball>()->checkNearestColor();
    field.Frames(15);
    EXPECT_EQ(field.scene.Find("TargetStar") != nullptr, mode == ModeGame::Vertical);
  }
}

TEST(Burst, ASingleBurstPaysTwentyAtTheBubbleThatRanIt) {
  MatchingScene field;
  field.controller->popupScore = [](Scene& s) -> GameObject& { return s.CreateObject("PopupScore"); };
  GameObject& runner = field.Bubble("blue", {2, 3});
  GameObject& target = field.Bubble("red", {-1, -1});
  runner.GetComponent<ball>()->DestroySingle(&target, 0.5f);
  EXPECT_EQ(mainscript::Score, 20);
  EXPECT_TRUE(MatchingScene::Popped(Ref<GameObject>(target)));
  EXPECT_EQ(target.layer, kPoppedLayer);
  GameObject* popup = field.scene.Find("PopupScore");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->position(), (Vec2{2, 3})) << "at the runner, not at the bubble that burst";
}

}  // namespace
}  // namespace qv
