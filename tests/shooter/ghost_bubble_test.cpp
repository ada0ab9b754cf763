// The ghost bubble at the end of the aim guide: it sits where the shot then comes to rest, it follows the
// finger, and it goes when the finger lifts, over a release that fires nothing, or when the player has
// switched it off.
#include <gtest/gtest.h>

#include "platform/prefs.h"
#include "platform/ui.h"
#include "shooter/GhostBubble.h"
#include "shooter/shooter_harness.h"

namespace qv {
namespace {

using testing::LevelText;
using testing::ShooterGame;
using testing::ThreeColourRow;

const std::string kTwoRows = LevelText(0, {ThreeColourRow(0), ThreeColourRow(1)});

const SpriteRenderer& GhostPicture(ShooterGame& game) {
  return *game.game().Object("GhostBubble").GetComponent<SpriteRenderer>();
}

// Straight up, up to the right, and off each side wall: the shot settles where the ghost showed it.
TEST(GhostBubble, ShowsTheCellTheShotSettlesIn) {
  for (Vec2 release : {Vec2{0, 2}, Vec2{1.5f, 3}, Vec2{-3.8f, 0.5f}, Vec2{3.8f, -0.5f}}) {
    ShooterGame game(kTwoRows);
    game.Play();
    GameObject* shot = game.WaitForShot();
    ASSERT_NE(shot, nullptr);
    game.Press(release);
    game.Move(release);
    const SpriteRenderer& ghost = GhostPicture(game);
    ASSERT_TRUE(ghost.enabled()) << release.x << ", " << release.y;
    EXPECT_EQ(ghost.sprite, shot->GetComponent<SpriteRenderer>()->sprite) << "it looks like the shot";
    EXPECT_LT(ghost.color.a, 1.f) << "faint";
    const Vec2 shown = ghost.gameObject().position();
    game.Release(release);
    ASSERT_TRUE(game.RunUntilSettled(shot)) << release.x << ", " << release.y;
    EXPECT_LT(Distance(shot->position(), shown), 0.05f)
        << "released at " << release.x << ", " << release.y << ": settled at " << shot->position().x << ", "
        << shot->position().y << ", the ghost said " << shown.x << ", " << shown.y;
    EXPECT_FALSE(ghost.enabled()) << "gone with the finger";
  }
}

// Where the shot would graze a bubble (an aim a little to either side settles elsewhere) the ghost stays away.
TEST(GhostBubble, FollowsTheFingerAndHidesWhereNoShotWouldFly) {
  ShooterGame game(kTwoRows);
  game.Play();
  ASSERT_NE(game.WaitForShot(), nullptr);
  const SpriteRenderer& ghost = GhostPicture(game);
  game.Press({-1.2f, 2});
  ASSERT_TRUE(ghost.enabled());
  const Vec2 left = ghost.gameObject().position();
  game.Move({1.5f, 2});
  EXPECT_FALSE(ghost.enabled()) << "an aim that grazes a bubble may go either way: no ghost";
  game.Move({1.2f, 2});
  ASSERT_TRUE(ghost.enabled());
  EXPECT_GT(ghost.gameObject().position().x, left.x + 1) << "it follows the aim";
  game.Move({1.5f, -3.f});  // at the launcher: a release there fires nothing
  EXPECT_FALSE(ghost.enabled());
  game.Release({1.5f, -3.f});

  // A finger that comes down on the HUD and slides into the field fires nothing either.
  const RectTransform& moves = *game.game().Object("HUD/TopBar/MovesWell").GetComponent<RectTransform>();
  game.Press(Camera::Main(game.scene())->ScreenToWorldPoint(moves.ScreenRect().center()));
  game.Move({0, 2});
  EXPECT_FALSE(ghost.enabled());
  game.Release({0, 2});

  game.game().host().prefs().SetInt("GhostBubble", 0);
  game.Press({0, 2});
  EXPECT_FALSE(ghost.enabled()) << "switched off in the settings";
  game.Release({0, 2});
}

}  // namespace
}  // namespace qv
