// The field builder through the real game scene: geometry, the rounded shift, target stars, colours, the
// index rebuild, grid growth, and the start of a level.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "field/ColorBallScript.h"
#include "field/Grid.h"
#include "field/layers.h"
#include "game_harness.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "shooter/bouncer.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::LevelText;

// Every test here builds a GameHarness first, which creates the field during its construction, and
// then reads the resulting scene objects or calls the builder directly. Work that belongs to the
// first frames, such as linking cells to bubbles or opening the goal panel of a Vertical level, is
// checked only after the test has advanced the game. The later tests follow the start of a level,
// from the opening scroll to the goal panel, and the error notice that takes the field's place
// when the level cannot be read.
constexpr float kTolerance = 1e-4f;

// The top rows of these fields keep at most five places free: a Vertical level with six is not played.
TEST(CreatorBall, RowsZeroAndOneSitOnTheHexagonalGrid) {
  // The top row gives six bubbles and the second row one, which makes the seven expected below.
  // The first argument chooses the kind of level: 0 is Vertical, 1 Animals and 2 Rounded in these
  // tests.
  GameHarness game(LevelText(0, {"3 0 0 0 0 0 3 3 3 3 3", "3 0 0 0 0 0 0 0 0 0 0"}));
  std::vector<GameObject*> bubbles = game.FieldBubbles();
  ASSERT_EQ(bubbles.size(), 7u);
  // Bubbles are listed row by row, so indexes 0 to 5 are the top row and index 6 is the first cell
  // of the second row. Their difference is therefore exactly one row step: 0.33 to the right and
  // 0.58 down.
  const Vec2 first = bubbles[0]->position(), second = bubbles[6]->position();
  const Vec2 origin = game.Object("-Meshes/Creator").position();
  EXPECT_NEAR(first.x, origin.x, kTolerance);
  EXPECT_NEAR(first.y, origin.y, kTolerance);
  EXPECT_NEAR(second.x - first.x, 0.33f, kTolerance);
  EXPECT_NEAR(second.y - first.y, -0.58f, kTolerance);
  for (GameObject* b : bubbles) {
    EXPECT_EQ(b->tag, "red");
    EXPECT_EQ(b->layer, kBallLayer);
    EXPECT_EQ(b->name.rfind("ball", 0), 0u) << b->name;
    EXPECT_EQ(b->GetComponent<SpriteRenderer>()->sprite, "ball_red");
  }
  game.Frames(2);  // the builder's index rebuild has run in the start frame
  for (GameObject* b : bubbles) {
    const GameObject* cell = b->GetComponent<ball>()->mesh.get();
    ASSERT_NE(cell, nullptr) << "the cell links the bubble";
    // The link must hold from both ends: the bubble points to its cell through mesh, and the cell
    // returns the same bubble from Busy().
    EXPECT_EQ(cell->GetComponent<Grid>()->Busy(), b);
    EXPECT_EQ(b->GetComponent<SpriteRenderer>()->sortingOrder,
              Grid::SortingOrderForHeight(cell->position().y));
  }
  // Odd rows carry the half-step offset of 0.33 and even rows none. The comparison is exact
  // because the value is stored as it is, not computed from positions.
  EXPECT_EQ(game.builder().GetSquare(1, 0)->GetComponent<Grid>()->offset, 0.33f);
  EXPECT_EQ(game.builder().GetSquare(0, 0)->GetComponent<Grid>()->offset, 0.f);
}

TEST(CreatorBall, RoundedMapsSitSixRowsLowerInAFieldThreeUnitsHigher) {
  GameHarness vertical(LevelText(0, {"3 0 0 0 0 0 0 0 0 0 0", "3 0 0 0 0 0 0 0 0 0 0"}));
  const Vec2 verticalMeshes = vertical.Object("-Meshes").position();

  // A Rounded level is played only with its centre (code 7), here at the end of the second row.
  GameHarness rounded(LevelText(2, {"3 0 0 0 0 0 0 0 0 0 0", "3 0 0 0 0 0 0 0 0 0 7"}));
  EXPECT_NEAR(rounded.Object("-Meshes").position().y - verticalMeshes.y, 3.f, kTolerance);
  std::vector<GameObject*> bubbles = rounded.FieldBubbles();
  // Two red bubbles and the centre make three. The centre comes last because it closes the second
  // row.
  ASSERT_EQ(bubbles.size(), 3u);
  const creatorBall& builder = rounded.builder();
  // Map row 0 lands in grid row 6 and map row 1 in grid row 7. Comparing with the cells' own
  // positions keeps the check independent of how much higher the whole field stands.
  EXPECT_EQ(bubbles[0]->position(), builder.GetSquare(6, 0)->position());
  EXPECT_EQ(bubbles[1]->position(), builder.GetSquare(7, 0)->position());
  GameObject& top = rounded.Object("TopBorder");
  EXPECT_EQ(top.parent(), nullptr) << "the top border no longer moves with the field";
  EXPECT_FALSE(top.GetComponent<SpriteRenderer>()->enabled());
  EXPECT_EQ(rounded.state(), GameState::PreTutorial) << "a rounded level shows its goal at once";
}

TEST(CreatorBall, EmptyTopCellsOfAVerticalLevelGetTargetStars) {
  GameHarness game(LevelText(0, {"1 1 0 1 1 0 1 1 1 1 1", "2 2 2 2 2 2 2 2 2 2 2"}));
  std::vector<Vec2> starPlaces;
  // A star joins the field container when it starts, so that it moves with the field.
  for (GameObject* o : game.Object("-Meshes").children())
    if (o->name == "TargetStar") starPlaces.push_back(o->position());
  ASSERT_EQ(starPlaces.size(), 2u);
  // The children come in the order in which the stars joined, so the first star belongs to the
  // free place in column 2 and the second to the one in column 5.
  EXPECT_EQ(starPlaces[0], game.builder().GetSquare(0, 2)->position());
  EXPECT_EQ(starPlaces[1], game.builder().GetSquare(0, 5)->position());
  int targets = 0;
  for (GameObject* b : game.FieldBubbles()) {
    // Code 1 is used only in the top row of this level, so the blue tag is enough to tell the row.
    // Adding the bool counts the targets: 11 places less 2 free ones gives 9.
    const bool topRow = b->tag == "blue";
    EXPECT_EQ(b->GetComponent<ball>()->isTarget, topRow) << b->name;
    targets += topRow;
  }
  EXPECT_EQ(targets, 9);
}

TEST(CreatorBall, AnimalsLevelsHaveNoTargetStars) {
  GameHarness game(LevelText(1, {"1 1 0 1 1 0 1 1 7 1 1"}));
  // Columns 2 and 5 of the top row are free, as in the Vertical test above, yet no star may
  // appear. The single target counted below is the one cell with code 7.
  EXPECT_EQ(game.scene().Find("TargetStar"), nullptr);
  for (GameObject* b : game.FieldBubbles()) EXPECT_FALSE(b->GetComponent<ball>()->isTarget);
  EXPECT_EQ(game.controller().TotalTargets, 1);
}

TEST(CreatorBall, CodeSixDrawsFromTheLevelColours) {
  GameHarness game(LevelText(0, {"2 6 6 6 0 0 0 0 0 0 0"}));
  // Green is the only colour named outright, so a random draw has one possible result. With a
  // second entry here the loop below would depend on chance.
  ASSERT_EQ(LevelData::colorsDict.size(), 1u);
  for (GameObject* b : game.FieldBubbles()) {
    EXPECT_EQ(b->tag, "green");
    EXPECT_EQ(b->GetComponent<ColorBallScript>()->mainColor, BallColor::green);
  }
}

TEST(CreatorBall, TheGridStartsWith71RowsAndGrowsARowAtATime) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  creatorBall& builder = game.builder();
  // 71 rows of 11 columns are 781 cells. lastRow is a zero-based index, so it reads 70 and not 71.
  EXPECT_EQ(builder.squares.size(), 71u * 11u);
  EXPECT_EQ(builder.lastRow, 70);
  EXPECT_EQ(builder.GetSquare(71, 0), nullptr) << "no cell below the last row";
  builder.AddMesh();
  EXPECT_EQ(builder.lastRow, 71);
  GameObject* added = builder.GetSquare(71, 3);
  ASSERT_NE(added, nullptr);
  // CellPosition is relative to the builder's object, so that object's position has to be added to
  // get a world position.
  const Vec2 expected = builder.gameObject().position() + builder.CellPosition(71, 3);
  EXPECT_NEAR(added->position().x, expected.x, kTolerance);
  EXPECT_NEAR(added->position().y, expected.y, kTolerance);
  // The added cell must hang in the same container as the rest, or it would stay behind when the
  // field scrolls.
  EXPECT_EQ(added->parent(), &game.Object("-Meshes"));
  EXPECT_EQ(added->tag, "Mesh");
  EXPECT_EQ(added->layer, kMeshLayer);
}

TEST(CreatorBall, GridCollidersAreOffExceptWhenSwitchedOn) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  creatorBall& builder = game.builder();
  PhysicsWorld& physics = *game.scene().Service<PhysicsWorld>();
  // This cell lies below the only filled row. The mask limits the query to grid cells, so a null
  // result means that the cell colliders are off, not that something else was found.
  const Vec2 cell = builder.GetSquare(3, 4)->position();
  EXPECT_EQ(physics.OverlapCircle(cell, 0.1f, LayerMask(kMeshLayer)), nullptr);
  builder.EnableGridColliders();
  Collider* found = physics.OverlapCircle(cell, 0.1f, LayerMask(kMeshLayer));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(&found->gameObject(), builder.GetSquare(3, 4));
  builder.OffGridColliders();
  EXPECT_EQ(physics.OverlapCircle(cell, 0.1f, LayerMask(kMeshLayer)), nullptr);
}

TEST(CreatorBall, TheTurnControllersIndexRebuildCopiesTheRowOffset) {
  GameHarness game(LevelText(0, {"1 0 0 0 0 0 1 1 1 1 1", "0 2 0 0 0 0 0 0 0 0 0"}));
  // The top row holds six bubbles, indexes 0 to 5, so index 6 is the green one in row 1, column 1.
  GameObject* odd = game.FieldBubbles()[6];
  EXPECT_EQ(odd->GetComponent<bouncer>()->offset, 0.f);
  // No frame runs between this call and the checks, so the routine has to copy the offsets as soon
  // as it is started.
  game.controller().StartRoutine(game.controller().getBallsForMesh());
  EXPECT_EQ(odd->GetComponent<bouncer>()->offset, 0.33f);
  EXPECT_EQ(game.builder().GetSquare(1, 1)->GetComponent<Grid>()->Busy(), odd);
}

TEST(CreatorBall, RandomRowsAndLauncherBubblesTakeLevelColours) {
  GameHarness game(LevelText(0, {"4 5 4 5 4 5 0 0 0 0 0"}));
  creatorBall& builder = game.builder();
  const size_t before = game.FieldBubbles().size();
  builder.createRow(3);
  std::vector<GameObject*> bubbles = game.FieldBubbles();
  ASSERT_EQ(bubbles.size(), before + 11);
  // New bubbles are listed after the old ones, so everything from index before onwards came from
  // createRow. The colours are random, hence the test for either of the two that the level uses.
  for (size_t i = before; i < bubbles.size(); ++i) {
    EXPECT_TRUE(bubbles[i]->tag == "violet" || bubbles[i]->tag == "yellow") << bubbles[i]->tag;
    EXPECT_NEAR(bubbles[i]->position().y, builder.GetSquare(3, 0)->position().y, kTolerance);
  }

  ASSERT_EQ(game.state(), GameState::BlockedGame);
  GameObject* launcher = builder.createBall(Vec3(0, -4.6f), BallColor::random, true, 1);
  ASSERT_NE(launcher, nullptr);
  EXPECT_TRUE(launcher->tag == "violet" || launcher->tag == "yellow") << launcher->tag;
  EXPECT_EQ(launcher->layer, kLauncherLayer);
  EXPECT_EQ(launcher->parent(), &game.Object("Main Camera"));
  ASSERT_NE(launcher->GetComponent<Rigidbody>(), nullptr);
  // With no gravity and its collider off, the bubble neither falls nor touches anything while it
  // waits on the launcher.
  EXPECT_EQ(launcher->GetComponent<Rigidbody>()->gravityScale(), 0.f);
  EXPECT_FALSE(launcher->GetComponent<CircleCollider>()->enabled());
  EXPECT_TRUE(launcher->GetComponent<ball>()->enabled()) << "a launcher bubble runs its flight logic";
}

TEST(CreatorBall, LightAndCloudCodesMakeSpecialBubblesAndOtherCodesLeaveCellsEmpty) {
  GameHarness game(LevelText(0, {"0 0 0 0 0 1 1 1 1 1 1"}));
  // 70 rows of 11 cells make 770 entries. Zeros leave their cells empty, so only the four codes
  // set below matter.
  std::vector<int32_t> map(770, 0);
  map[0] = 8;
  map[1] = 9;
  map[2] = 3;
  map[3] = 12;  // only a stored table can hold it: the reader takes one digit a cell
  const size_t before = game.FieldBubbles().size();
  LogCapture log;
  game.builder().LoadMap(map);
  const std::vector<GameObject*> bubbles = game.FieldBubbles();
  // LoadMap adds to the field already there. Codes 8, 9 and 3 each make a bubble and code 12 makes
  // none, hence three more.
  ASSERT_EQ(bubbles.size(), before + 3);
  std::map<std::string, std::string> pictureOfTag;
  for (size_t i = before; i < bubbles.size(); ++i)
    pictureOfTag[bubbles[i]->tag] = bubbles[i]->GetComponent<SpriteRenderer>()->sprite;
  // Looking up a tag that was never made yields an empty string, so a missing bubble fails here
  // just as a wrong picture does.
  EXPECT_EQ(pictureOfTag["light"], "ball_light");
  EXPECT_EQ(pictureOfTag["cloud"], "ball_cloud");
  EXPECT_EQ(pictureOfTag["red"], "ball_red");
  // The message counts from one: index 3 is row 0, column 3 in the table and is reported as row 1,
  // column 4.
  EXPECT_TRUE(log.Contains("cell code 12 at map row 1, column 4"));
}

TEST(CreatorBall, RoundedBubblesBelowTheGridAreSkippedWithAMessage) {
  std::vector<std::string> rows(70, "0 0 0 0 0 0 0 0 0 0 0");
  rows[20] = "0 0 0 0 0 7 0 0 0 0 0";
  rows[66] = "1 0 0 0 0 0 0 0 0 0 0";  // six rows lower would be row 72: beyond the 71 rows
  // The capture has to exist before the harness, because the message is written while the field is
  // being built.
  LogCapture log;
  GameHarness game(LevelText(2, rows));
  // Only the centre remains. It moves from map row 20 to grid row 26, well inside the grid.
  EXPECT_EQ(game.FieldBubbles().size(), 1u);
  EXPECT_TRUE(log.Contains("no cell at row 72"));
}

TEST(LostBubbles, ABubbleWithoutAParentFarBelowIsRemoved) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  std::vector<GameObject*> bubbles = game.FieldBubbles();
  ASSERT_EQ(bubbles.size(), 6u);
  // A Ref turns false once its object is destroyed, so it can still be tested after the frame,
  // when a plain pointer could dangle.
  Ref<GameObject> loose(bubbles[0]), held(bubbles[1]);
  loose->SetParent(nullptr, true);
  loose->SetPosition({0, -20});
  held->SetPosition({1, -20});  // still inside "-Ball"
  game.Frames(1);
  EXPECT_FALSE(loose);
  EXPECT_TRUE(held);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

using testing::GameHarness;
using testing::LevelText;

// A Vertical field ten rows deep: its lowest bubbles start below the view and the opening scroll lifts them.
std::vector<std::string> DeepField() {
  std::vector<std::string> rows;
  // Every cell is filled and the two patterns alternate by row. With twenty rows the last one
  // stands 19 x 0.58 = 11.02 units below the first, deep enough to need the scroll.
  for (int r = 0; r < 20; ++r) rows.push_back(r % 2 ? "2 2 1 1 3 3 1 1 2 2 3" : "1 1 2 2 3 3 2 2 1 1 3");
  return rows;
}

TEST(LevelStart, TheOpeningScrollLiftsTheFieldThenShowsTheGoal) {
  GameHarness game(LevelText(0, DeepField()));
  EXPECT_EQ(game.state(), GameState::BlockedGame);
  GameObject& meshes = game.Object("-Meshes");
  const float before = meshes.position().y;
  float lowest = 100;
  for (GameObject* b : game.FieldBubbles()) lowest = std::min(lowest, b->position().y);
  // This guards the setup: without a bubble under -1.3 the scroll would have nothing to lift and
  // the checks below would mean little.
  ASSERT_LT(lowest, -1.3f);

  game.Seconds(0.5);
  EXPECT_EQ(game.state(), GameState::BlockedGame) << "the goal waits for the end of the scroll";
  EXPECT_GT(meshes.position().y, before);
  EXPECT_TRUE(game.builder().scrolling());
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 3));
  EXPECT_FALSE(game.builder().scrolling());
  // The lowest bubble now stands at -1.3 + 2.5.
  EXPECT_NEAR(meshes.position().y - before, 2.5f + (-1.3f - lowest), 1e-3f);
  EXPECT_TRUE(game.Object("Canvas/PreTutorial").activeSelf());
  EXPECT_EQ(game.Object("Canvas/PreTutorial/Goal").GetComponent<Text>()->text,
            "Free 6 places in the top row");

  ASSERT_TRUE(game.Object("Canvas/PreTutorial/Close").GetComponent<Button>()->Click());
  EXPECT_EQ(game.state(), GameState::Playing);
  EXPECT_FALSE(game.Object("Canvas/PreTutorial").activeSelf());
}

TEST(LevelStart, AShortFieldDoesNotMoveAndStillShowsTheGoal) {
  GameHarness game(LevelText(0, {"1 1 2 2 3 3 2 2 1 1 3"}));
  GameObject& meshes = game.Object("-Meshes");
  const Vec2 before = meshes.position();
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 1));
  // Exact equality is right here, since a field that is not scrolled keeps its position unchanged.
  EXPECT_EQ(meshes.position(), before);
}

TEST(LevelStart, RoundedLevelsShowTheGoalAtOnce) {
  std::vector<std::string> rows(8, "0 0 0 0 0 0 0 0 0 0 0");
  rows[5] = "0 0 0 1 1 7 2 2 0 0 0";
  GameHarness game(LevelText(2, rows));
  // No frame has run yet, so the goal must already be up when the scene has been built. The second
  // that passes below shows that it stays until the player closes it.
  EXPECT_EQ(game.state(), GameState::PreTutorial);
  EXPECT_TRUE(game.Object("Canvas/PreTutorial").activeSelf());
  EXPECT_EQ(game.Object("Canvas/PreTutorial/Goal").GetComponent<Text>()->text, "Free the centre bubble");
  game.Seconds(1);
  EXPECT_EQ(game.state(), GameState::PreTutorial);
}

struct BrokenLevelCase {
  const char* name;
  std::string text;
  // When false, no level is written at all, which is how the missing level is produced.
  bool writeLevel;
  const char* expected;  // part of the message shown
};

class BrokenLevel : public ::testing::TestWithParam<BrokenLevelCase> {};

TEST_P(BrokenLevel, IsReportedAndNoFieldIsBuilt) {
  const BrokenLevelCase& c = GetParam();
  testing::GameHarnessOptions options;
  // A fixed level number lets the test look for "Levels/12" in the message, so the player is told
  // which level failed.
  options.level = 12;
  options.writeLevel = c.writeLevel;
  LogCapture log;
  GameHarness game(c.text, options);
  EXPECT_TRUE(game.FieldBubbles().empty());
  EXPECT_TRUE(game.builder().squares.empty()) << "no grid is built for a broken level";
  GameObject& notice = game.Object("Canvas/LevelError");
  EXPECT_TRUE(notice.activeSelf());
  const std::string& shown = game.Object("Canvas/LevelError/Message").GetComponent<Text>()->text;
  EXPECT_NE(shown.find("Levels/12"), std::string::npos) << shown;
  EXPECT_NE(shown.find(c.expected), std::string::npos) << shown;
  EXPECT_TRUE(log.Contains(c.expected));
  game.Seconds(4);  // no "map" or "menu" scene here: the message stays
  EXPECT_TRUE(notice.activeSelf());
  EXPECT_EQ(game.state(), GameState::BlockedGame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenLevel,
    ::testing::Values(BrokenLevelCase{"Missing", "", false, "missing"},
                      BrokenLevelCase{"PieceNotADigit", LevelText(0, {"1 1 x 1 1 1 1 1 1 1 1"}), true, ":6:"},
                      BrokenLevelCase{"RowBeyondTheField", LevelText(0, {}) + "1 1 1 1 1 1 1 1 1 1 1\n", true,
                                      ":76:"}),
    [](const ::testing::TestParamInfo<BrokenLevelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST(BrokenLevelLeaves, ByItsButtonToTheMap) {
  testing::GameHarnessOptions options;
  options.writeLevel = false;
  options.registerScenes = [](Scene& scene) {
    // The map scene holds a single object. Finding it afterwards proves that the scene was really
    // built and not just named as active.
    scene.RegisterScene("map", [](Scene& s) { s.CreateObject("Title"); });
  };
  testing::GameHarness game("", options);
  EXPECT_TRUE(game.Object("Canvas/LevelError").activeSelf());
  game.Seconds(0.5);
  ASSERT_TRUE(game.Object("Canvas/LevelError/Back").GetComponent<Button>()->Click());
  game.Frames(1);
  EXPECT_EQ(game.scene().activeSceneName(), "map");
  EXPECT_NE(game.scene().Find("Title"), nullptr);
}

}  // namespace
}  // namespace qv
