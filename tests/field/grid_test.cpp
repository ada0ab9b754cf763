// The cell's placement rule and the bubble colour script.
#include "field/Grid.h"

#include <gtest/gtest.h>

#include "field/ColorBallScript.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "shooter/ball.h"

namespace qv {
namespace {

// Checks how a field cell sorts and records a bubble, and how a colour change reaches a bubble's
// picture and tag. The order tests call the height formula directly. The cell tests put bubbles
// into cells through SetBusy in a scene made anew for each test, then read the result from the
// bubble's SpriteRenderer, its ball and the cell's Busy.
TEST(GridDrawingOrder, FollowsTheCellHeight) {
  struct Case {
    float y;
    int order;
  };
  // The cases fit 100 / (y + 10) cut to a whole number: a height of 5 gives 6.67 and so 6, while
  // -5 gives 20.
  for (Case c : {Case{0, 10}, Case{5, 6}, Case{-5, 20}, Case{2.5f, 8}})
    EXPECT_EQ(Grid::SortingOrderForHeight(c.y), c.order) << "height " << c.y;
}

TEST(GridDrawingOrder, StaysFiniteWhereTheFormulaDividesByZero) {
  // At -10 the divisor is zero, so only the comparison with a slightly higher cell is fixed, not
  // an exact order.
  const int order = Grid::SortingOrderForHeight(-10.f);
  EXPECT_GT(order, Grid::SortingOrderForHeight(-9.5f)) << "the lowest cells still draw in front";
}

class GridTest : public ::testing::Test {
 protected:
  GameObject& Bubble(const char* tag) {
    GameObject& o = scene.CreateObject("ball");
    o.tag = tag;
    o.AddComponent<ball>();
    o.AddComponent<SpriteRenderer>();
    return o;
  }
  Grid& Cell(float y) {
    GameObject& o = scene.CreateObject("Mesh");
    o.SetPosition({0, y});
    return o.AddComponent<Grid>();
  }
  Scene scene;
};

TEST_F(GridTest, BusyGivesTheBubbleItsOrderAndItsCell) {
  Grid& high = Cell(5);
  Grid& middle = Cell(0);
  GameObject& red = Bubble("red");
  GameObject& centre = Bubble("centerball");
  middle.SetBusy(&red);
  EXPECT_EQ(red.GetComponent<SpriteRenderer>()->sortingOrder, 10);
  EXPECT_EQ(red.GetComponent<ball>()->mesh.get(), &middle.gameObject());
  // The same bubble goes into a second cell without leaving the first, so its order must follow
  // the latest cell.
  high.SetBusy(&red);
  EXPECT_EQ(red.GetComponent<SpriteRenderer>()->sortingOrder, 6);
  // The cell still holds the red bubble, which the new one replaces. The centerball tag wins over
  // the height, which would give 6.
  high.SetBusy(&centre);
  EXPECT_EQ(centre.GetComponent<SpriteRenderer>()->sortingOrder, Grid::kCenterballOrder);
  EXPECT_EQ(high.Busy(), &centre);
}

TEST_F(GridTest, NotSortingBubblesAndEmptyValuesAreStoredAsTheyAre) {
  Grid& cell = Cell(0);
  GameObject& shot = Bubble("blue");
  shot.GetComponent<ball>()->NotSorting = true;
  shot.GetComponent<SpriteRenderer>()->sortingOrder = 42;
  cell.SetBusy(&shot);
  EXPECT_EQ(cell.Busy(), &shot);
  EXPECT_EQ(shot.GetComponent<SpriteRenderer>()->sortingOrder, 42);
  EXPECT_FALSE(shot.GetComponent<ball>()->mesh);
  cell.SetBusy(nullptr);
  EXPECT_EQ(cell.Busy(), nullptr);
}

TEST_F(GridTest, ABusyBubbleReadsAsEmptyOnceRemoved) {
  FrameLoop loop(scene);
  Grid& cell = Cell(0);
  GameObject& bubble = Bubble("red");
  cell.SetBusy(&bubble);
  scene.Destroy(bubble);
  // The removal is complete once a frame has run, and the cell must then give null rather than a
  // stale pointer.
  loop.RunFrame(0.02f);
  EXPECT_EQ(cell.Busy(), nullptr);
}

TEST(ColorBallScript, SetsPictureAndTagOnlyForAColourWithAPicture) {
  Scene scene;
  GameObject& o = scene.CreateObject("ball");
  o.tag = "red";
  auto& sprite = o.AddComponent<SpriteRenderer>("ball_red");
  auto& colour = o.AddComponent<ColorBallScript>();
  colour.sprites = {"ball_blue", "ball_green", "ball_red", "ball_centerball"};
  colour.SetColor(BallColor::green);
  EXPECT_EQ(colour.mainColor, BallColor::green);
  EXPECT_EQ(sprite.sprite, "ball_green");
  EXPECT_EQ(o.tag, "green");
  colour.SetColor(BallColor::yellow);  // no yellow picture in this bubble's list
  EXPECT_EQ(colour.mainColor, BallColor::yellow);
  EXPECT_EQ(sprite.sprite, "ball_green");
  EXPECT_EQ(o.tag, "green");
  colour.SetColor(BallColor::centerball);
  EXPECT_EQ(o.tag, "centerball");
}

}  // namespace
}  // namespace qv
