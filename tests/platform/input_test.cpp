/*
 * Checks when fed pointer and key events become visible to game code, and for how long. Feed calls
 * may come at any time; the start of a frame turns them into presses, releases and touch phases
 * that last for that frame. A frame can hold no physics step or several, so ReleaseWatcher looks
 * for the release from both FixedUpdate and Update, and each side must see it once. The fixture
 * drives the input through the frame loop, while the plain tests call BeginFrame themselves.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

// Reads the pointer the way the launcher does: the release from the physics step, the press from the frame.
class ReleaseWatcher : public Component {
 public:
  struct Seen {
    uint64_t step;
    Vec2 position;
  };
  void FixedUpdate() override {
    // The service is dereferenced unchecked, so the scene needs its Input before frames run.
    Input& input = *scene().Service<Input>();
    // Step number and position are taken at the moment of sighting, since the pointer may have
    // moved on by the time the test looks.
    if (input.PointerReleased())
      stepReleases.push_back({scene().time().physicsStepCount, input.pointerPosition()});
  }
  void Update() override {
    if (scene().Service<Input>()->PointerReleased()) ++frameReleases;
  }
  std::vector<Seen> stepReleases;
  int frameReleases = 0;
};

class InputTest : public ::testing::Test {
 protected:
  // The input takes the address of the scene's time and the loop refers to the scene, so the scene
  // must be declared before both.
  InputTest() : input(&scene.time()), loop(scene) {
    scene.SetService<Input>(&input);
    scene.AddSystem(&input);
    watcher = &scene.CreateObject("launcher").AddComponent<ReleaseWatcher>();
  }
  Scene scene;
  Input input;
  FrameLoop loop;
  ReleaseWatcher* watcher = nullptr;
};

TEST_F(InputTest, ReleaseInAFrameWithoutPhysicsStepIsSeenOnceByTheNextStepAtTheReleasePoint) {
  input.FeedPointerDown({10, 10});
  // With frames of 0.01 s and steps of 0.02 s, every second frame runs a step: this one none, the
  // next one, the release frame none again.
  loop.RunFrame(0.01f);
  loop.RunFrame(0.01f);
  ASSERT_EQ(loop.lastPhysicsSteps(), 1);

  input.FeedPointerUp({100, 200});
  loop.RunFrame(0.01f);
  ASSERT_EQ(loop.lastPhysicsSteps(), 0) << "the release must fall in a frame that runs no physics step";
  EXPECT_EQ(watcher->frameReleases, 1);
  EXPECT_TRUE(watcher->stepReleases.empty());

  // The mouse moves on after the button came up; the step still sees where it was released.
  input.FeedPointerMove({300, 300});
  loop.RunFrame(0.01f);
  ASSERT_EQ(loop.lastPhysicsSteps(), 1);
  // Four more frames contain further steps, which must not see the release again.
  for (int i = 0; i < 4; ++i) loop.RunFrame(0.01f);

  ASSERT_EQ(watcher->stepReleases.size(), 1u);
  EXPECT_EQ(watcher->stepReleases[0].position, Vec2(100, 200));
  EXPECT_EQ(watcher->frameReleases, 1);
  // Outside a step the position is the current one, even though the step was given the release
  // point.
  EXPECT_EQ(input.pointerPosition(), Vec2(300, 300));
}

TEST_F(InputTest, ReleaseInAFrameWithSeveralStepsIsSeenByTheFirstOnly) {
  input.FeedPointerDown({5, 5});
  input.FeedPointerUp({6, 7});
  // Press and release arrive before the same frame, so neither may cancel the other; 0.05 s then
  // has room for two steps of 0.02 s.
  loop.RunFrame(0.05f);
  ASSERT_GE(loop.lastPhysicsSteps(), 2);
  ASSERT_EQ(watcher->stepReleases.size(), 1u);
  EXPECT_EQ(watcher->stepReleases[0].step, 1u);
  EXPECT_EQ(watcher->frameReleases, 1);
}

TEST_F(InputTest, ReleaseWithoutPressIsIgnored) {
  input.FeedPointerUp({1, 1});
  loop.RunFrame(0.05f);
  EXPECT_TRUE(watcher->stepReleases.empty());
  EXPECT_EQ(watcher->frameReleases, 0);
}

TEST(Input, TouchPhasesFollowThePointer) {
  Input input;
  input.FeedPointerDown({1, 2});
  input.BeginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(input.PointerPressed());

  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(input.PointerPressed());
  EXPECT_TRUE(input.PointerHeld());

  input.FeedPointerMove({4, 6});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // The delta runs from the last frame's position: (4, 6) - (1, 2).
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(3, 4));

  input.FeedPointerUp({4, 6});
  input.BeginFrame();
  // The touch lives one frame longer with the phase Ended, while PointerHeld is already false; the
  // next frame drops it.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_FALSE(input.PointerHeld());

  input.BeginFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST(Input, KeyPressedOnlyInTheFrameItWentDown) {
  Input input;
  input.FeedKey(Key::Escape, true);
  input.BeginFrame();
  EXPECT_TRUE(input.KeyPressed(Key::Escape));
  // A second down without an up leaves the key held but counts as no new press.
  input.FeedKey(Key::Escape, true);  // key repeat while held
  input.BeginFrame();
  EXPECT_FALSE(input.KeyPressed(Key::Escape));
  EXPECT_TRUE(input.KeyHeld(Key::Escape));
  input.FeedKey(Key::Escape, false);
  input.BeginFrame();
  EXPECT_FALSE(input.KeyHeld(Key::Escape));
}

}  // namespace
}  // namespace qv
