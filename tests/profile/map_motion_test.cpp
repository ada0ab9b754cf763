// The map in motion: the camera's drag and fling inside the bounds, the character's walk along the road, taps
// and drags on the nodes, and the culling that keeps a long map cheap.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render.h"
#include "profile/MapViewCulling.h"
#include "profile/map_harness.h"
#include "scenes/map_layout.h"

namespace qv {
namespace {

using testing::MapHarness;

// The camera's position is the middle of the view and orthographicSize is half its height, so
// their sum is the upper edge.
float ViewTop(MapHarness& h) {
  return h.camera().gameObject().position().y + Camera::Main(h.scene())->orthographicSize;
}

TEST(MapCamera, AFlingUpTheMapSlowsDownAndStopsInsideTheBounds) {
  MapHarness h(40);
  ScriptedInput finger = h.finger();
  // A fast upward fling: the finger runs down the screen (the map follows it up... the view climbs).
  Vec2 at = h.camera().gameObject().position();
  finger.PointerDown(at);
  h.Frames(1);
  // One frame for each move gives the camera a steady speed to carry on with: 1.2 units in 1/60 s
  // is 72 units a second.
  for (int i = 0; i < 6; ++i) {
    at.y -= 1.2f;
    finger.PointerMove(at);
    h.Frames(1);
  }
  finger.PointerUp(at);
  h.Frames(1);
  EXPECT_GT(h.camera().flingVelocity().y, 0) << "the view keeps climbing after the finger has gone";
  float before = h.camera().gameObject().position().y;
  h.Frames(2);
  EXPECT_GT(h.camera().gameObject().position().y, before);
  h.Frames(120);
  EXPECT_FALSE(h.camera().isMoving());
  EXPECT_LE(ViewTop(h), h.camera().bounds.yMax() + 1e-4f);

  // Flung hard at the top, the view stays at the top edge.
  for (int round = 0; round < 3; ++round) {
    // The finger is placed in world units, so each round starts from where the view is now; the
    // old point may have scrolled out of sight.
    Vec2 p = h.camera().gameObject().position();
    finger.PointerDown(p);
    h.Frames(1);
    for (int i = 0; i < 4; ++i) {
      p.y -= 3;
      finger.PointerMove(p);
      h.Frames(1);
    }
    finger.PointerUp(p);
    h.Frames(90);
  }
  // Checked from both sides, unlike the first fling: the view must reach the edge, not merely stay
  // below it.
  EXPECT_NEAR(ViewTop(h), h.camera().bounds.yMax(), 1e-3f);
  EXPECT_FALSE(h.camera().isMoving());
}

TEST(MapCamera, ALongFrameStopsTheFlingRatherThanTurningItRound) {
  MapHarness h(40);
  ScriptedInput finger = h.finger();
  Vec2 at = h.camera().gameObject().position();
  finger.PointerDown(at);
  h.Frames(1);
  at.y -= 1;
  finger.PointerMove(at);
  h.Frames(1);
  finger.PointerUp(at);
  h.Frames(1);
  ASSERT_TRUE(h.camera().isMoving());
  const float y = h.camera().gameObject().position().y;
  // This frame is as long as 15 normal ones. Slowing down over the whole step could take more
  // speed than is left and turn the velocity negative, so the fling has to end at zero, with the
  // view no lower than before.
  h.host().RunFrame(0.25f);
  EXPECT_FALSE(h.camera().isMoving());
  EXPECT_GE(h.camera().gameObject().position().y, y);
}

TEST(WaypointsMover, AWalkFollowsTheRoadAndEndsOnTheNode) {
  MapHarness h(12, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}});
  // Without this a selection only raises the event and the character stays where it is.
  h.map().IsConfirmationEnabled = false;
  LevelsMap::OnLevelSelected(1);  // walk from 8 back to 1 first: walks run backwards too
  ASSERT_TRUE(h.map().WaypointsMover->isWalking());
  h.Frames(60 * 30);
  ASSERT_EQ(h.map().CharacterLevel->Number, 1);

  std::vector<int> reached;
  // Subscribed after the first walk, so the list holds just the arrivals of the walk to 5.
  const auto token = LevelsMap::LevelReached.Subscribe(
      [&](LevelsMap*, const LevelReachedEventArgs& args) { reached.push_back(args.Number); });
  LevelsMap::GoToLevel(5);
  EXPECT_TRUE(h.map().WaypointsMover->isWalking());
  LevelsMap::GoToLevel(8);  // ignored: a walk runs to its end
  bool strayed = false;
  // The loop ends with the walk; the limit of 30 s of game time keeps a walk that never ends from
  // hanging the test.
  for (int i = 0; i < 60 * 30 && h.map().WaypointsMover->isWalking(); ++i) {
    h.Frames(1);
    const Vec2 p = h.character().position();
    // A walk from 1 to 5 has to stay between the heights of those two nodes, give or take half a
    // unit. A jump towards 8 or below the start would show here, even if the character still ended
    // on 5.
    strayed |=
        p.y < h.node(1).PathPivot->position().y - 0.5f || p.y > h.node(5).PathPivot->position().y + 0.5f;
  }
  EXPECT_FALSE(strayed);
  EXPECT_EQ(h.map().CharacterLevel->Number, 5);
  EXPECT_EQ(h.character().position(), h.node(5).PathPivot->position());
  // Exactly one arrival: the levels passed on the way raise no event, and the ignored call for 8
  // is not kept for later.
  EXPECT_EQ(reached, std::vector<int>{5});
  LevelsMap::LevelReached.Unsubscribe(token);
}

TEST(LevelsMap, AfterAWinTheCharacterWalksOnToTheLevelItOpened) {
  MapHarness h(10, {{1, 2}, {2, 2}});
  EXPECT_EQ(h.map().CharacterLevel->Number, 3);
  h.host().prefs().SetInt("Level.003.StarsCount", 1);  // as the win sequence writes it
  // Reload does not forget the character's level as the harness constructor does. The map
  // therefore still knows 3 and starts a walk to 4 instead of placing the character there.
  h.Reload();
  EXPECT_EQ(h.map().CharacterLevel->Number, 3) << "the walk starts where the player left the character";
  EXPECT_TRUE(h.map().WaypointsMover->isWalking());
  h.Frames(60 * 5);
  EXPECT_EQ(h.map().CharacterLevel->Number, 4);
  EXPECT_EQ(h.character().position(), h.node(4).PathPivot->position());
}

TEST(MapLevel, APressReleasedOnTheNodeSelectsItAndADragDoesNot) {
  MapHarness h(10, {{1, 3}, {2, 3}});
  std::vector<int> selected;
  const auto token = LevelsMap::LevelSelected.Subscribe(
      [&](LevelsMap*, const LevelReachedEventArgs& args) { selected.push_back(args.Number); });
  ScriptedInput finger = h.finger();
  const Vec2 node = h.node(2).gameObject().position();
  // Kept to check two things: the pressed size is 0.95 of it, and the release brings back exactly
  // this value, with no shrinking left over.
  const Vec2 wake = h.node(2).gameObject().localScale();
  finger.PointerDown(node);
  h.Frames(1);
  EXPECT_NEAR(h.node(2).gameObject().localScale().x, wake.x * 0.95f, 1e-5f) << "pressed, the node shrinks";
  finger.PointerUp(node);
  h.Frames(1);
  EXPECT_EQ(selected, std::vector<int>{2});
  EXPECT_EQ(h.node(2).gameObject().localScale(), wake);

  // A drag that starts on node 3 moves the map; letting go is no tap.
  const Vec2 other = h.node(3).gameObject().position();
  finger.PointerDown(other);
  h.Frames(1);
  // The finger goes down in steps of 0.4 to 2 units below the node, enough to count as a drag.
  for (int i = 1; i <= 5; ++i) {
    finger.PointerMove(other + Vec2{0, -0.4f * static_cast<float>(i)});
    h.Frames(1);
  }
  finger.PointerUp(other + Vec2{0, -2});
  h.Frames(1);
  EXPECT_EQ(selected, std::vector<int>{2});

  // Locked nodes take no tap.
  h.camera().SetPosition(h.node(5).gameObject().position());
  h.Frames(1);
  finger.PointerDown(h.node(5).gameObject().position());
  h.Frames(1);
  finger.PointerUp(h.node(5).gameObject().position());
  h.Frames(1);
  EXPECT_EQ(selected, std::vector<int>{2});
  LevelsMap::LevelSelected.Unsubscribe(token);
}

TEST(MapLayout, EveryShippedLevelGetsANodeOnTheRoadInsideTheMap) {
  for (int count : {1, 40, 400}) {
    SCOPED_TRACE(count);
    const scenes::MapLayout layout = scenes::LayOutMap(count);
    ASSERT_EQ(static_cast<int>(layout.nodes.size()), count);
    int onTiles = 0;
    // A tile with firstLevel 0 carries no levels. Both ends of a range count, hence the + 1:
    // levels 1 to 20 make 20.
    for (const scenes::MapTile& tile : layout.tiles)
      if (tile.firstLevel > 0) onTiles += tile.lastLevel - tile.firstLevel + 1;
    EXPECT_EQ(onTiles, count);
    for (size_t i = 0; i < layout.nodes.size(); ++i) {
      const Vec2 p = layout.nodes[i];
      EXPECT_TRUE(layout.bounds.Contains(p));
      EXPECT_GE(p.y - layout.bounds.yMin(), 2) << "room below the first level";
      EXPECT_GE(layout.bounds.yMax() - p.y, 2) << "room above the last level";
      // Each node lies strictly higher than the one before it, so the road always climbs; the
      // first node has none to compare with.
      if (i > 0) {
        EXPECT_GT(p.y, layout.nodes[i - 1].y);
      }
    }
  }
  // The look of the map changes after level 20: 1 and 20 share a background, 21 has another.
  EXPECT_EQ(scenes::MapLayout::ThemeOf(20).background, scenes::MapLayout::ThemeOf(1).background);
  EXPECT_NE(scenes::MapLayout::ThemeOf(21).background, scenes::MapLayout::ThemeOf(20).background);
}

TEST(MapViewCulling, OnlyTheTilesInViewAreShownAsTheMapScrolls) {
  MapHarness h(400, {{1, 1}});
  auto shown = [&] {
    std::vector<int> tiles;
    const auto& all = h.scene().Find("Map")->GetComponent<MapViewCulling>()->tiles;
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].root->activeSelf()) tiles.push_back(static_cast<int>(i));
    return tiles;
  };
  EXPECT_EQ(shown(), (std::vector<int>{0, 1})) << "the bottom screen and the margin above it";
  h.camera().SetPosition(h.node(200).gameObject().position());
  // The tiles are switched when a frame runs, not when the camera is moved.
  h.Frames(1);
  const std::vector<int> middle = shown();
  ASSERT_FALSE(middle.empty());
  EXPECT_LE(middle.size(), 2u);
  // The culling switches the root of a tile, so a node's own flag says nothing here;
  // activeInHierarchy takes the parents into account.
  EXPECT_TRUE(h.node(200).gameObject().activeInHierarchy());
  EXPECT_FALSE(h.node(1).gameObject().activeInHierarchy());
  EXPECT_EQ(h.map().nodes().size(), 400u) << "hidden nodes still belong to the map";
}

}  // namespace
}  // namespace qv
