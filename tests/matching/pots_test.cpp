// Scoring through the real game scene: popups, pots and their labels, the combo with its doubled pots, the
// splash sounds, the animal catch and the praise picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "field/layers.h"
#include "flow/Bug.h"
#include "game_harness.h"
#include "matching/Pot.h"
#include "matching/ScorePopup.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "runtime/sim_probe.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::LevelText;

// Row 0 holds three reds at the left and a lone yellow at the right; under the reds hang two greens that fall
// when the reds pop.
const std::vector<std::string> kRedsOverGreens = {"3 3 3 1 1 1 1 1 1 1 5", "2 2 0 0 0 0 0 0 0 0 0"};

// A full top row of blues (a free top place would count towards the target at once).
const char* const kFullRow = "1 1 1 1 1 1 1 1 1 1 1";

// The points paid in order, read from the score log lines.
std::vector<int> Payments(const LogCapture& log) {
  std::vector<int> out;
  const std::string mark = "<color=red>Score==</color>";
  for (const std::string& line : log.lines())
    if (line.rfind(mark, 0) == 0) out.push_back(std::stoi(line.substr(mark.size())));
  return out;
}

class PotsTest : public ::testing::Test {
 protected:
  void Play(GameHarness& game) {
    mainscript::doubleScore = 1;
    ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 3));
    ASSERT_TRUE(game.Object("Canvas/PreTutorial/Close").GetComponent<Button>()->Click());
    ASSERT_EQ(game.state(), GameState::Playing);
  }
  // Hands a field bubble to the turn step as if it had just settled, and waits until the turn is at rest. The
  // spiders (the opening ones and those the combo summons) are sent off first: here only the pots pay.
  void Turn(GameHarness& game, GameObject& shot) {
    auto* probe = game.scene().Service<runtime::SimProbe>();
    game.controller().checkBall = &shot;
    game.Frames(1);
    for (Bug* spider : game.scene().FindObjectsOfType<Bug>()) game.scene().Destroy(spider->gameObject());
    ASSERT_TRUE(game.RunUntil([&] { return probe->TurnSettled(); }, 10));
  }
  std::vector<std::string> Labels(GameHarness& game) {
    std::vector<std::string> out;
    for (int i = 1; i <= 5; ++i)
      out.push_back(game.Object("CanvasPots/PotLabel" + std::to_string(i)).GetComponent<Text>()->text);
    return out;
  }
  void TearDown() override { mainscript::doubleScore = 1; }
};

bool IsPotValue(int points, int multiplier) {
  for (int value : {10, 30, 50})
    if (points == value * multiplier) return true;
  return false;
}

TEST_F(PotsTest, ADroppedClusterLandsInThePotsAndPaysTheirValues) {
  GameHarness game(LevelText(0, kRedsOverGreens));
  Play(game);
  std::vector<GameObject*> bubbles = game.FieldBubbles();
  Ref<GameObject> green1(bubbles[11]), green2(bubbles[12]);
  LogCapture log;
  Turn(game, *bubbles[0]);
  EXPECT_FALSE(green1);
  EXPECT_FALSE(green2);
  const std::vector<int> paid = Payments(log);
  ASSERT_EQ(paid.size(), 3u);
  EXPECT_EQ(paid[0], 120) << "the group of three";
  EXPECT_TRUE(IsPotValue(paid[1], 1)) << paid[1];
  EXPECT_TRUE(IsPotValue(paid[2], 1)) << paid[2];
  EXPECT_EQ(mainscript::Score, paid[0] + paid[1] + paid[2]);
}

TEST_F(PotsTest, AComboOfSixDoublesThePotsUntilAMiss) {
  GameHarness game(LevelText(0, kRedsOverGreens));
  Play(game);
  EXPECT_EQ(Labels(game), (std::vector<std::string>{"10", "30", "50", "30", "10"}));
  game.controller().SetComboCount(5);
  std::vector<GameObject*> bubbles = game.FieldBubbles();
  LogCapture log;
  Turn(game, *bubbles[0]);
  EXPECT_EQ(game.controller().ComboCount(), 6);
  EXPECT_EQ(mainscript::doubleScore, 2);
  EXPECT_TRUE(game.Object("CanvasPots/FireEffect").activeSelf());
  EXPECT_EQ(Labels(game), (std::vector<std::string>{"20", "60", "100", "60", "20"}));
  const std::vector<int> paid = Payments(log);
  ASSERT_EQ(paid.size(), 3u);
  EXPECT_TRUE(IsPotValue(paid[1], 2) && IsPotValue(paid[2], 2)) << paid[1] << " " << paid[2];

  Turn(game, *bubbles[10]);  // the yellow, with no yellow beside it: a miss
  EXPECT_EQ(game.controller().ComboCount(), 0);
  EXPECT_EQ(mainscript::doubleScore, 1);
  EXPECT_FALSE(game.Object("CanvasPots/FireEffect").activeSelf());
  EXPECT_EQ(Labels(game), (std::vector<std::string>{"10", "30", "50", "30", "10"}));
}

// Drops bubbles of the field at one point just above a pot (low enough that their sideways start cannot take
// them to the next pot).
void DropAbove(std::vector<GameObject*> bubbles, Vec2 at) {
  for (GameObject* b : bubbles) {
    b->SetParent(nullptr, false);
    b->SetPosition(at);
    b->GetComponent<ball>()->StartFall();
  }
}

TEST_F(PotsTest, FiveSplashesAtOnceSoundThreeTimesAndPayFive) {
  GameHarness game(LevelText(0, {kFullRow}));
  Play(game);
  GameObject& middlePot = game.Object("PotGroup/Pot3");
  game.host().recording()->Take();
  const int before = mainscript::Score;
  std::vector<GameObject*> five = game.FieldBubbles();
  five.resize(5);
  std::vector<Ref<GameObject>> refs(five.begin(), five.end());
  DropAbove(five, middlePot.position() + Vec2{0, 1});
  game.Seconds(1.5);
  for (const Ref<GameObject>& r : refs) EXPECT_FALSE(r) << "caught and removed";
  int pops = 0;
  for (const PlayedClip& p : game.host().recording()->Take()) pops += p.clip == "pops" ? 1 : 0;
  EXPECT_EQ(pops, 3);
  EXPECT_EQ(mainscript::Score - before, 5 * 50);
  EXPECT_EQ(game.controller().potSounds, 0) << "each splash counts itself for 0.2 s only";
}

// Anything can hold a falling bubble up on its way (a seated spider against a wall, the dip between two
// spiders, here a shelf): one that gets no lower for a while drops through into the pot below.
TEST_F(PotsTest, ABubbleHeldUpOnItsWayStillReachesAPot) {
  GameHarness game(LevelText(0, {kFullRow}));
  Play(game);
  GameObject& shelf = game.scene().CreateObject("Shelf");
  shelf.SetPosition({0, -2});
  shelf.AddComponent<BoxCollider>(Vec2{2, 0.2f});
  GameObject* bubble = game.FieldBubbles()[5];
  Ref<GameObject> ref(bubble);
  const int before = mainscript::Score;
  DropAbove({bubble}, {0, -1.2f});
  game.Seconds(1);
  ASSERT_TRUE(ref);
  EXPECT_NEAR(ref->position().y, -2 + 0.1f + 0.3f, 0.05f) << "resting on the shelf";
  game.Seconds(2);
  EXPECT_FALSE(ref) << "it dropped through into a pot";
  EXPECT_EQ(mainscript::Score - before, 50) << "the middle pot";
}

TEST_F(PotsTest, APotIgnoresWhatIsNoBubble) {
  GameHarness game(LevelText(0, {kFullRow}));
  Play(game);
  GameObject& leaf = game.scene().CreateObject("Leaf");
  leaf.SetPosition(game.Object("PotGroup/Pot2").position() + Vec2{0, 1.5f});
  leaf.layer = kFallingLayer;
  leaf.AddComponent<Rigidbody>();
  leaf.AddComponent<CircleCollider>(0.3f);
  game.Seconds(1);
  EXPECT_FALSE(leaf.pendingRemoval());
  EXPECT_EQ(mainscript::Score, 0);
}

TEST_F(PotsTest, AFreedAnimalIsCaughtOnceAndPaysNothing) {
  GameHarness game(LevelText(1, {"1 7 1 0 0 0 0 0 0 0 0"}));
  Play(game);
  GameObject* animal = nullptr;
  for (GameObject* b : game.FieldBubbles())
    if (b->tag == "centerball") animal = b;
  ASSERT_NE(animal, nullptr);
  Ref<GameObject> caught(animal);
  DropAbove({animal}, game.Object("PotGroup/Pot4").position() + Vec2{0, 1});
  game.Seconds(1);
  EXPECT_EQ(game.controller().TargetCounter1(), 1);
  EXPECT_TRUE(caught) << "it stays in the pot while it is caught";
  EXPECT_EQ(mainscript::Score, 0);
  game.Seconds(1.5);
  EXPECT_FALSE(caught);
  EXPECT_EQ(game.controller().TargetCounter1(), 1) << "counted once, however often it touched the pot";
}

TEST_F(PotsTest, APopupShowsThePointsOverTheirPlaceForASecond) {
  GameHarness game(LevelText(0, {"1 0 0 0 0 0 0 0 0 0 0"}));
  game.controller().PopupScore(250, Vec3(1.5f, -2.f));
  EXPECT_EQ(mainscript::Score, 250);
  GameObject* popup = game.Object("CanvasScore").FindChild("PopupScore");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetComponentInChildren<Text>(true)->text, "250");
  const Vec2 screen = Camera::Main(game.scene())->WorldToScreenPoint({1.5f, -2.f});
  std::optional<UiPlacement> placed = PlacementOf(*popup);
  ASSERT_TRUE(placed);
  EXPECT_NEAR(placed->origin.x, screen.x, 1.f);
  EXPECT_NEAR(placed->origin.y, screen.y, 1.f);
  Ref<GameObject> ref(popup);
  game.Seconds(1.1);
  EXPECT_FALSE(ref);
}

// Points that come quickly at one place (a stream into a pot, a pop under the praise) each get a place of
// their own: no label shown covers another or the praise banner, and all stay on the screen.
TEST_F(PotsTest, PopupsNeverCoverEachOtherNorThePraiseAndStayOnTheScreen) {
  GameHarness game(LevelText(0, {"1 0 0 0 0 0 0 0 0 0 0"}));
  GameObject& praise = game.Object("CanvasScore/Perfect");
  praise.SetActive(true);
  const Vec2 praiseCentre = RectTransform::Of(praise).anchoredPosition();
  const Vec2 praiseWorld =
      Camera::Main(game.scene())->ScreenToWorldPoint(RectTransform::Of(praise).ScreenRect().center());
  struct Burst {
    const char* what;
    Vec2 world;
    int count;
  } bursts[] = {{"under the praise", praiseWorld, 3},
                {"at the right edge", {3.9f, 0.f}, 4},
                {"into one pot", game.Object("PotGroup/Pot3").position() + Vec2{0, 1}, 12}};
  for (const Burst& b : bursts) {
    for (int i = 0; i < b.count; ++i) {
      game.controller().PopupScore(9300, Vec3(b.world, 0));
      game.Frames(2);
    }
    const Canvas& canvas = *game.Object("CanvasScore").GetComponent<Canvas>();
    const Vec2 half = canvas.canvasSize() / 2;
    std::vector<Rect> shown;
    for (ScorePopup* popup : game.scene().FindObjectsOfType<ScorePopup>()) {
      GameObject& o = popup->gameObject();
      if (!o.activeInHierarchy() || o.pendingRemoval()) continue;
      const Vec2 c = o.localPosition(), f = popup->footprint;
      EXPECT_LE(std::abs(c.x) + f.x / 2, half.x + 1e-3f) << b.what;
      EXPECT_LE(std::abs(c.y) + f.y / 2, half.y + 1e-3f) << b.what;
      shown.push_back({c.x - f.x / 2, c.y - f.y / 2, f.x, f.y});
    }
    EXPECT_GE(shown.size(), 2u) << b.what;
    const Vec2 ps = RectTransform::Of(praise).sizeDelta;
    const Rect banner{praiseCentre.x - ps.x / 2, praiseCentre.y - ps.y / 2, ps.x, ps.y};
    const auto overlap = [](const Rect& a, const Rect& r) {
      return a.x < r.xMax() && r.x < a.xMax() && a.y < r.yMax() && r.y < a.yMax();
    };
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_FALSE(overlap(shown[i], banner)) << b.what << ": a label on the praise";
      for (size_t j = i + 1; j < shown.size(); ++j)
        EXPECT_FALSE(overlap(shown[i], shown[j])) << b.what << ": labels " << i << " and " << j;
    }
    game.Seconds(1.2);
  }
  EXPECT_EQ(mainscript::Score, 9300 * (3 + 4 + 12)) << "a label that gives way still paid its points";
}

TEST_F(PotsTest, ThePraiseShowsAPictureWithItsWordAndSoundForTwoSeconds) {
  GameHarness game(LevelText(0, {"1 0 0 0 0 0 0 0 0 0 0"}));
  GameObject& praise = game.Object("CanvasScore/Perfect");
  EXPECT_FALSE(praise.activeSelf());
  game.host().recording()->Take();
  praise.SetActive(true);
  const std::string picture = praise.GetComponent<Image>()->sprite;
  const std::string word = praise.FindChild("Word")->GetComponent<Text>()->text;
  const std::vector<PlayedClip> played = game.host().recording()->Take();
  ASSERT_EQ(played.size(), 1u);
  const std::vector<std::vector<std::string>> pairs = {{"praise_good", "Good!", "GoodSound"},
                                                       {"praise_perfect", "Perfect!", "PerfectSound"},
                                                       {"praise_wonderful", "Wonderful!", "WonderfulSound"}};
  bool matched = false;
  for (const auto& p : pairs) matched |= picture == p[0] && word == p[1] && played[0].clip == p[2];
  EXPECT_TRUE(matched) << picture << " / " << word << " / " << played[0].clip;
  game.Seconds(1.9);
  EXPECT_TRUE(praise.activeSelf());
  game.Seconds(0.2);
  EXPECT_FALSE(praise.activeSelf());
}

struct ComboCase {
  int value;
  std::vector<std::string> clips;
  int doubleScore;
};

class ComboWrite : public PotsTest, public ::testing::WithParamInterface<ComboCase> {};

TEST_P(ComboWrite, PlaysItsStepAndSetsThePots) {
  GameHarness game(LevelText(0, {"1 0 0 0 0 0 0 0 0 0 0"}));
  mainscript::doubleScore = 2;  // a level that ended in a long combo leaves it doubled
  game.host().recording()->Take();
  game.controller().SetComboCount(GetParam().value);
  std::vector<std::string> clips;
  for (const PlayedClip& p : game.host().recording()->Take())
    if (p.clip.rfind("combo", 0) == 0) clips.push_back(p.clip);
  EXPECT_EQ(clips, GetParam().clips);
  EXPECT_EQ(mainscript::doubleScore, GetParam().doubleScore);
  EXPECT_EQ(game.Object("CanvasPots/FireEffect").activeSelf(), GetParam().value >= 6)
      << "the fire follows the writes that switch the pots";
}

INSTANTIATE_TEST_SUITE_P(Steps, ComboWrite,
                         ::testing::Values(ComboCase{0, {}, 1}, ComboCase{1, {"combo1"}, 2},
                                           ComboCase{5, {"combo5"}, 2}, ComboCase{6, {"combo6", "combo6"}, 2},
                                           ComboCase{9, {"combo6", "combo6"}, 2}));

}  // namespace
}  // namespace qv
