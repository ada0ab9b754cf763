// The numbers on the map's nodes: read from the node's name, nudged for their digits, white while locked.
#include <gtest/gtest.h>

#include "platform/render.h"
#include "profile/map_harness.h"
#include "ui/MapLevelNumber.h"

namespace qv {
namespace {

TEST(MapLevelNumber, ReadsTheLevelFromItsNodesNameAndNudgesItForItsDigits) {
  EXPECT_EQ(MapLevelNumber::LevelFromName("Level12"), 12);
  // A name without digits and a name with another prefix both give 0, which is no level's number.
  EXPECT_EQ(MapLevelNumber::LevelFromName("Level"), 0);
  EXPECT_EQ(MapLevelNumber::LevelFromName("Node7"), 0);
  // The values add up from two parts: 0.05 for a last digit of 1 and -0.1 for two digits. So 1
  // gets 0.05, 10 gets -0.1, and 11 gets -0.1 + 0.05 = -0.05.
  EXPECT_FLOAT_EQ(MapLevelNumber::NudgeFor(1), 0.05f);
  EXPECT_FLOAT_EQ(MapLevelNumber::NudgeFor(9), 0);
  EXPECT_FLOAT_EQ(MapLevelNumber::NudgeFor(10), -0.1f);
  EXPECT_FLOAT_EQ(MapLevelNumber::NudgeFor(11), -0.05f) << "11 shifted left by 0.05 in total";
}

TEST(MapLevelNumber, ShowsItsNumberOnItsLayerAndTurnsWhiteWhileTheLockShows) {
  // Only level 1 has a result, so node 1 is open and node 11 is still locked.
  testing::MapHarness h(12, {{1, 1}});
  h.Frames(1);
  const GameObject* open = h.node(1).gameObject().FindChild("Number");
  const GameObject* locked = h.node(11).gameObject().FindChild("Number");
  ASSERT_TRUE(open && locked);
  const auto* mesh = open->GetComponent<TextMesh>();
  EXPECT_EQ(mesh->text, "1");
  EXPECT_EQ(mesh->sortingLayer, "New Layer 1");
  EXPECT_EQ(mesh->sortingOrder, 3);
  EXPECT_NE(mesh->color, Color::White());
  // The camera goes to node 11 before its number is read, so the test does not depend on how a
  // node far from the view behaves.
  h.camera().SetPosition(h.node(11).gameObject().position());
  h.Frames(2);
  EXPECT_EQ(locked->GetComponent<TextMesh>()->text, "11");
  EXPECT_EQ(locked->GetComponent<TextMesh>()->color, Color::White());
}

}  // namespace
}  // namespace qv
