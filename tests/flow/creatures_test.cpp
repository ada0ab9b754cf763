// Spiders and butterflies through the real game scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "flow/Bug.h"
#include "flow/butterfly.h"
#include "flow/creatorButterFly.h"
#include "game_harness.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace qv {
namespace {

using testing::GameHarness;
using testing::LevelText;

// These tests summon spiders through the builder or the combo count, run frames until they have
// jumped onto the perches of the "Spiders" object, and then hit them or send them away. Spiders on
// their way already count towards the rack, so being listed by SeatedOn and having landed are
// separate conditions. The butterfly tests wait for the spawner or create one directly, then
// follow it until it leaves the view or is touched by a shot.
GameObject& Rack(GameHarness& game) {
  return game.Object("Spiders");
}

// Spiders that are still jumping or already leaving are included, unlike in Bug::SeatedOn, which
// drops a spider as soon as it leaves. The list is built anew on each call, so call it again after
// spiders may have been removed.
std::vector<Bug*> AllSpiders(GameHarness& game) {
  return game.scene().FindObjectsOfType<Bug>();
}

// Summons until the rack holds `count` seated spiders.
void SeatSpiders(GameHarness& game, size_t count) {
  // The two spiders that open the level count too. A frame after each summon lets the new spider
  // take its perch before the next count. count must not exceed six, the number of perches: a
  // seventh summon adds no spider, so the loop would not end.
  while (Bug::SeatedOn(Rack(game)).size() < count) {
    game.builder().CreateBug(Vec3(0, -4, 0), 0);
    game.Frames(1);
  }
  // Being on the rack is not yet being landed, so this waits until every listed spider has
  // finished its jump. The assertion leaves only this helper, not the calling test, when it fails.
  ASSERT_TRUE(game.RunUntil([&] {
    auto seated = Bug::SeatedOn(Rack(game));
    return std::all_of(seated.begin(), seated.end(), [](Bug* b) { return b->seated(); });
  }));
}

TEST(Spiders, TwoOpenTheLevelAndJumpOntoFreePerches) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  ASSERT_EQ(AllSpiders(game).size(), 2u);
  ASSERT_TRUE(game.RunUntilState(GameState::PreTutorial, 1));
  game.host().recording()->Take();  // the goal panel's sound
  for (Bug* spider : AllSpiders(game)) {
    EXPECT_TRUE(spider->gameObject().GetComponent<CircleCollider>()->isTrigger())
        << "a trigger while it travels";
    EXPECT_NE(spider->gameObject().parent(), nullptr);
  }
  ASSERT_TRUE(
      game.RunUntil([&] { return AllSpiders(game)[0]->seated() && AllSpiders(game)[1]->seated(); }, 3));
  for (Bug* spider : AllSpiders(game)) {
    EXPECT_FALSE(spider->gameObject().GetComponent<CircleCollider>()->isTrigger()) << "solid once seated";
    // The position is relative to the parent, so zero means exactly on the perch. The different
    // parents checked below show that the two spiders did not take the same one.
    EXPECT_NEAR(spider->gameObject().localPosition().x, 0, 1e-4);
    EXPECT_NEAR(spider->gameObject().localPosition().y, 0, 1e-4);
  }
  EXPECT_NE(AllSpiders(game)[0]->gameObject().parent(), AllSpiders(game)[1]->gameObject().parent());
  const auto& played = game.host().recording()->played();
  EXPECT_EQ(
      std::count_if(played.begin(), played.end(), [](const PlayedClip& p) { return p.clip == "swish1"; }), 2)
      << "one landing sound per spider";
}

TEST(Spiders, ColourFollowsTheComboCount) {
  struct Case {
    int32_t combo, color;
  };
  // The colour is not a simple threshold: 5 gives 2 but the higher 6 gives 1. 15 divides by both 3
  // and 5 and takes the higher colour, while 0, which also divides by both, stays at 0.
  for (const Case& c : {Case{1, 0}, Case{3, 1}, Case{5, 2}, Case{6, 1}, Case{15, 2}, Case{0, 0}}) {
    SCOPED_TRACE("combo " + std::to_string(c.combo));
    EXPECT_EQ(Bug::ColorForCombo(c.combo), c.color);
  }
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  game.controller().SetComboCount(5);  // the combo step summons a spider
  game.Frames(1);
  std::vector<Bug*> spiders = AllSpiders(game);
  // Two spiders open the level and the combo adds the third, which is last in the list.
  ASSERT_EQ(spiders.size(), 3u);
  EXPECT_EQ(spiders.back()->color, 2);
  EXPECT_EQ(spiders.back()->gameObject().GetComponent<SpriteRenderer>()->sprite, spiders.back()->textures[2]);
}

TEST(Spiders, TheSeventhSummonPromotesAnOrdinarySpider) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  SeatSpiders(game, 6);
  std::vector<Bug*> seated = Bug::SeatedOn(Rack(game));
  // Starting at 1 leaves seated[0] as the only spider of colour 0, so it is certain which one the
  // next summon must promote.
  for (size_t i = 1; i < seated.size(); ++i) seated[i]->ChangeColor(2);  // only one ordinary spider left
  game.builder().CreateBug(Vec3(0, -4, 0), 0);
  game.Frames(2);
  EXPECT_EQ(AllSpiders(game).size(), 6u);
  // The pointers collected earlier are still good, because a summon on a full rack changes a
  // colour and replaces no spider.
  EXPECT_EQ(seated[0]->color, 1);
  // With no ordinary spider left, a further summon does nothing at all.
  game.builder().CreateBug(Vec3(0, -4, 0), 0);
  game.Frames(2);
  EXPECT_EQ(AllSpiders(game).size(), 6u);
}

TEST(Spiders, SummonsInOneFrameNeverSeatMoreThanThePerches) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  for (int i = 0; i < 6; ++i) game.builder().CreateBug(Vec3(0, -4, 0), 0);  // the rack counts 2 so far
  game.Frames(2);
  // Two spiders and six summons would make eight. Since the rack still showed free perches at each
  // call, the surplus has to be dropped when the new spiders start.
  EXPECT_EQ(AllSpiders(game).size(), 6u);
  EXPECT_EQ(Bug::FreePerches(Rack(game)).size(), 0u);
}

TEST(Spiders, HitsPayByColourAndTheHitCountStopsAtTwo) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  SeatSpiders(game, 3);
  std::vector<Bug*> spiders = Bug::SeatedOn(Rack(game));
  for (int c = 0; c < 3; ++c) spiders[static_cast<size_t>(c)]->ChangeColor(c);
  // This bubble gets no body or collider here, so the hits counted are the ones the loop makes by
  // calling Hit itself.
  GameObject& bubble = game.scene().CreateObject("ball_falling");
  auto& record = bubble.AddComponent<ball>();
  bubble.SetPosition(spiders[0]->gameObject().position() + Vec2{0, 0.6f});
  const size_t fieldBefore = game.FieldBubbles().size();
  // The third hit still pays its 300 points, but the bubble's hit count stays at 2.
  const int expectPoints[] = {50, 200, 300}, expectCount[] = {1, 2, 2};
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE("spider of colour " + std::to_string(c));
    EXPECT_EQ(spiders[static_cast<size_t>(c)]->Hit(bubble), expectPoints[c]);
    EXPECT_EQ(record.HitBug1(), expectCount[c]);
  }
  EXPECT_EQ(spiders[2]->color, 1) << "the colour-2 spider drops its bonus and turns to colour 1";
  EXPECT_EQ(game.FieldBubbles().size(), fieldBefore) << "the bonus bubble falls at once, out of the field";
  ball* bonus = nullptr;
  // The bonus bubble is not in the field's list, so it is searched for in the whole scene by its
  // falling flag.
  for (ball* b : game.scene().FindObjectsOfType<ball>())
    if (b->falling) bonus = b;
  ASSERT_NE(bonus, nullptr) << "the bonus bubble";
  EXPECT_FALSE(bonus->isTarget);
  game.scene().Destroy(bonus->gameObject());  // it would hit the spider below it and count a fourth hit
  EXPECT_EQ(game.controller().bugSounds, 3);
  // A little more than the 0.3 s for which a hit counts, so all three have expired.
  game.Seconds(0.35);
  EXPECT_EQ(game.controller().bugSounds, 0) << "each hit counts for 0.3 s";
}

TEST(Spiders, RecoilFromTheBubbleAndSettleBackOnTheSeat) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  SeatSpiders(game, 2);
  Bug* spider = Bug::SeatedOn(Rack(game))[0];
  GameObject& bubble = game.scene().CreateObject("ball_falling");
  bubble.AddComponent<ball>();
  bubble.SetPosition(spider->gameObject().position() + Vec2{0, 0.6f});
  spider->Hit(bubble);
  // At 60 frames a second two frames are about 0.033 s, just short of the 0.04 s turning point, so
  // the spider is caught near its furthest and largest.
  game.Frames(2);  // 25 per second: the way out takes 0.04 s
  EXPECT_LT(spider->gameObject().localPosition().y, -0.3f) << "pushed away from the bubble above";
  EXPECT_GT(spider->gameObject().localScale().x, 1.1f);
  game.Seconds(0.2);
  EXPECT_NEAR(spider->gameObject().localPosition().y, 0, 1e-4);
  EXPECT_NEAR(spider->gameObject().localScale().x, 1, 1e-4);
}

TEST(Spiders, AFallingBubbleHitsASeatedSpiderThroughThePhysics) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  SeatSpiders(game, 2);
  Bug* spider = Bug::SeatedOn(Rack(game))[0];
  GameObject& bubble = game.scene().CreateObject("ball_falling");
  bubble.layer = 13;
  auto& record = bubble.AddComponent<ball>();
  // The bubble's own script is off, so its fall and its contact with the spider come from the
  // physics alone.
  record.SetEnabled(false);
  bubble.AddComponent<Rigidbody>();
  bubble.AddComponent<CircleCollider>(0.3f);
  bubble.SetPosition(spider->gameObject().position() + Vec2{0.1f, 1.5f});
  game.Seconds(1);
  EXPECT_EQ(record.HitBug1(), 1);
}

TEST(Spiders, AComboResetSendsAtMostTwoAwayAndOnlyThoseSeated) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  SeatSpiders(game, 4);
  game.controller().DestroyBugs();
  std::vector<Bug*> spiders = AllSpiders(game);
  // The count is taken before any frame runs: a spider is marked as leaving at once and frees its
  // place on the rack in the same call, while its object still exists.
  EXPECT_EQ(std::count_if(spiders.begin(), spiders.end(), [](Bug* b) { return b->leaving(); }), 2);
  EXPECT_EQ(Bug::SeatedOn(Rack(game)).size(), 2u);
  game.controller().DestroyBugs();
  game.controller().DestroyBugs();  // none seated: nothing happens
  EXPECT_EQ(Bug::SeatedOn(Rack(game)).size(), 0u);
  // 1 / 0.6 is about 1.67 s. All four started leaving without a frame between the calls, so 1.8 s
  // is enough for every one of them.
  game.Seconds(1.8);  // 0.6 per second: gone after 1 / 0.6 s
  EXPECT_TRUE(AllSpiders(game).empty());
}

TEST(Spiders, AResetWithOneSeatedSpiderSendsOnlyThatOne) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  SeatSpiders(game, 2);
  // One spider is already on its way out, so the reset finds a single candidate although it may
  // take two.
  Bug::SeatedOn(Rack(game))[0]->MoveOut();
  game.controller().DestroyBugs();
  std::vector<Bug*> spiders = AllSpiders(game);
  ASSERT_EQ(spiders.size(), 2u);
  EXPECT_TRUE(spiders[0]->leaving() && spiders[1]->leaving());
  const auto& played = game.host().recording()->played();
  // Exactly two sounds, one per spider: a third would mean that the leaving spider had been sent
  // away again.
  EXPECT_EQ(std::count_if(played.begin(), played.end(),
                          [](const PlayedClip& p) { return p.clip == "bugDissapier"; }),
            2);
}

// A spider summoned high in the field leaps up under the top bar on its way to the perches: the HUD is
// drawn over it, so the bar looks the same with the spider there or not.
TEST(Spiders, AJumpingSpiderPassesUnderTheHud) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  Renderer* renderer = game.host().renderer();
  ASSERT_NE(renderer, nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return Bug::SeatedOn(Rack(game)).size() == 2; }));
  game.builder().CreateBug(Vec3(-3.f, 5.f, 0), 0);
  game.Frames(1);
  GameObject* spider = nullptr;
  for (Bug* bug : AllSpiders(game))
    if (!bug->seated()) spider = &bug->gameObject();
  ASSERT_NE(spider, nullptr);
  const Camera& camera = *Camera::Main(game.scene());
  const Rect bar = game.Object("HUD/TopBar").GetComponent<RectTransform>()->ScreenRect();
  const auto spiderOnScreen = [&] { return camera.WorldToScreenPoint(spider->position()); };
  // Well inside the bar, clear of its rounded lower edge.
  const auto underTheBar = [&] {
    const Vec2 p = spiderOnScreen();
    // The samples taken below reach 8 pixels up and down from this point, so the margins of 35 and
    // 10 keep them between the bar's lower and upper edges.
    return bar.Contains(p) && p.y > bar.y + 35 && p.y < bar.yMax() - 10;
  };
  ASSERT_TRUE(game.RunUntil(underTheBar, 2)) << "the leap reaches the bar";
  // The point is stored once, so both readings look at the same nine pixels.
  const Vec2 at = spiderOnScreen();
  // This draws the scene without advancing the game, so nothing moves between the two readings and
  // the spider's visibility is the only difference.
  const auto colours = [&] {
    renderer->Render();
    std::vector<Color> seen;
    for (int dx : {-8, 0, 8})
      for (int dy : {-8, 0, 8}) {
        Color c;
        EXPECT_TRUE(renderer->ReadPixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy, c));
        seen.push_back(c);
      }
    return seen;
  };
  const std::vector<Color> withSpider = colours();
  spider->SetActive(false);
  EXPECT_EQ(withSpider, colours()) << "the spider shows through the HUD";
}

TEST(Butterflies, TheSpawnerSendsThemAcrossAndTheyLeaveAtTheEdge) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  game.Seconds(4.9);
  EXPECT_TRUE(game.scene().FindObjectsOfType<butterfly>().empty()) << "the first comes 5 to 9 s in";
  // 4.9 s have passed, so 4.5 s more reach 9.4 s and cover the latest first spawn at 9 s.
  ASSERT_TRUE(game.RunUntil([&] { return !game.scene().FindObjectsOfType<butterfly>().empty(); }, 4.5));
  butterfly* fly = game.scene().FindObjectsOfType<butterfly>()[0];
  game.Frames(1);  // it starts
  EXPECT_EQ(fly->revertButterFly, -1) << "the first spawn turns the direction switch";
  const Vec2 start = fly->gameObject().position();
  EXPECT_NEAR(start.x, -3, 0.05f);
  EXPECT_GE(start.y, -2);
  EXPECT_LE(start.y, 4);
  EXPECT_LT(fly->gameObject().localScale().x, 0) << "mirrored to fly to the right";
  // The butterfly is removed later in the test, and the Ref allows that to be checked without
  // touching a destroyed object.
  Ref<GameObject> flying(&fly->gameObject());
  game.Frames(6);
  ASSERT_TRUE(flying);
  EXPECT_GT(flying->position().x, start.x);
  game.Seconds(1);
  EXPECT_FALSE(flying) << "removed once it leaves -4..4";
}

TEST(Butterflies, AFlyingShotTouchingOneRemovesIt) {
  GameHarness game(LevelText(0, {"1 1 1 1 1 1 0 0 0 0 0"}));
  GameObject* fly = game.Object("-Meshes/Creator").GetComponent<creatorButterFly>()->createButterFly(1);
  ASSERT_NE(fly, nullptr);
  // The id stays usable after the butterfly is gone, so IsAlive can be asked about it in both
  // halves of the test.
  const ObjectId flyId = fly->id();
  game.Frames(1);
  GameObject& resting = game.scene().CreateObject("ball1");
  resting.AddComponent<ball>();
  auto& restingBox = resting.AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
  // The trigger is called directly, so the result depends on the bubble's state and not on where
  // the two objects stand.
  fly->GetComponent<butterfly>()->OnTriggerEnter(restingBox);
  game.Frames(1);
  ASSERT_TRUE(game.scene().IsAlive(flyId)) << "a bubble that does not fly leaves it alone";
  GameObject& shot = game.scene().CreateObject("ball2");
  // setTarget is the only difference from the resting bubble, and it marks this one as a shot in
  // flight.
  shot.AddComponent<ball>().setTarget = true;
  auto& shotBox = shot.AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
  fly->GetComponent<butterfly>()->OnTriggerEnter(shotBox);
  game.Frames(1);
  EXPECT_FALSE(game.scene().IsAlive(flyId));
}

}  // namespace
}  // namespace qv
