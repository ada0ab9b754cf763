#include "platform/routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene.h"

namespace qv {
namespace {

// Records where in the frame each step of a sequence ran.
class Probe : public Component {
 public:
  std::vector<std::string>* trace = nullptr;
  std::string phase = "none";
  void FixedUpdate() override { phase = "physics"; }
  void Update() override { phase = "update"; }
  void LateUpdate() override { phase = "late"; }
};

struct PhaseMarker : FrameSystem {
  Probe* probe = nullptr;
  void Render() override { probe->phase = "render"; }
  void BeginFrame() override { probe->phase = "begin"; }
};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() : loop(scene) {
    GameObject& o = scene.CreateObject("probe");
    probe = &o.AddComponent<Probe>();
    marker.probe = probe;
    scene.AddSystem(&marker);
    loop.RunFrame(0.02f);
  }
  Scene scene;
  FrameLoop loop;
  Probe* probe;
  PhaseMarker marker;
  std::vector<std::string> trace;
};

Routine WaitsEachKind(Probe& p, std::vector<std::string>& trace, const Scene& s) {
  trace.push_back("start@" + p.phase);
  co_await PhysicsStep();
  trace.push_back("physics@" + p.phase);
  co_await NextFrame();
  trace.push_back("frame@" + p.phase + "#" + std::to_string(s.time().frameCount));
  co_await EndOfFrame();
  trace.push_back("end@" + p.phase + "#" + std::to_string(s.time().frameCount));
  co_await Seconds(0.1);
  trace.push_back("seconds@" + std::to_string(s.time().frameCount));
}

TEST_F(RoutineTest, EachWaitResumesAtItsPointInTheFrame) {
  uint64_t f0 = scene.time().frameCount;
  probe->StartRoutine(WaitsEachKind(*probe, trace, scene));
  for (int i = 0; i < 10; ++i) loop.RunFrame(0.02f);
  ASSERT_EQ(trace.size(), 5u);
  EXPECT_EQ(trace[0], "start@render");  // runs at once (here between frames), up to its first wait
  EXPECT_EQ(trace[1], "physics@physics");
  // A frame wait begun in frame f0+1's physics step resumes in a later frame's sequence pass.
  EXPECT_EQ(trace[2], "frame@update#" + std::to_string(f0 + 2));
  EXPECT_EQ(trace[3], "end@render#" + std::to_string(f0 + 2));
  // Waiting 0.1 s from the end of frame f0+2 ends five 0.02 s frames later.
  EXPECT_EQ(trace[4], "seconds@" + std::to_string(f0 + 7));
}

Routine Counter(int& n) {
  for (;;) {
    ++n;
    co_await NextFrame();
  }
}

TEST_F(RoutineTest, ASequenceOfARemovedOrHiddenObjectNeverRunsAgain) {
  int removedCount = 0, hiddenCount = 0;
  GameObject& doomed = scene.CreateObject("doomed");
  doomed.AddComponent<Probe>().StartRoutine(Counter(removedCount));
  GameObject& hidden = scene.CreateObject("hidden");
  hidden.AddComponent<Probe>().StartRoutine(Counter(hiddenCount));
  loop.RunFrame(0.02f);
  EXPECT_EQ(removedCount, 2);
  scene.Destroy(doomed);
  hidden.SetActive(false);
  for (int i = 0; i < 3; ++i) loop.RunFrame(0.02f);
  hidden.SetActive(true);
  loop.RunFrame(0.02f);
  EXPECT_EQ(removedCount, 3);  // the frame of the removal still ran it; then never again
  EXPECT_EQ(hiddenCount, 2);
  EXPECT_EQ(scene.routines().count(), 0u);
}

// A settled bubble switches its own component off and its search goes on: only the object's removal or
// deactivation ends a sequence.
TEST_F(RoutineTest, ASequenceGoesOnWhenItsComponentIsSwitchedOff) {
  int count = 0;
  Probe& owner = scene.CreateObject("owner").AddComponent<Probe>();
  owner.StartRoutine(Counter(count));
  loop.RunFrame(0.02f);
  owner.SetEnabled(false);
  for (int i = 0; i < 3; ++i) loop.RunFrame(0.02f);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(scene.routines().count(), 1u);
}

Routine Child(std::vector<std::string>& trace) {
  trace.push_back("child begins");
  co_await NextFrame();
  trace.push_back("child ends");
}
Routine Parent(std::vector<std::string>& trace) {
  trace.push_back("parent begins");
  co_await Child(trace);
  trace.push_back("parent ends");
}

TEST_F(RoutineTest, AwaitingASequenceResumesTheCallerWhenItEnds) {
  probe->StartRoutine(Parent(trace));
  EXPECT_EQ(trace, (std::vector<std::string>{"parent begins", "child begins"}));
  loop.RunFrame(0.02f);
  EXPECT_EQ(trace, (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent ends"}));
}

Routine DeactivatesItself(GameObject& o, int& after) {
  co_await NextFrame();
  o.SetActive(false);
  ++after;
  co_await NextFrame();
  ++after;
}

TEST_F(RoutineTest, ManySequencesAndOneThatStopsItself) {
  std::vector<int> counts(1000, 0);
  for (int& c : counts) probe->StartRoutine(Counter(c));
  GameObject& self = scene.CreateObject("self");
  int after = 0;
  self.AddComponent<Probe>().StartRoutine(DeactivatesItself(self, after));
  loop.RunFrame(0.02f);
  loop.RunFrame(0.02f);
  for (int c : counts) ASSERT_EQ(c, 3);
  EXPECT_EQ(after, 1);  // the step that hid it finished; the next never came
  probe->StopAllRoutines();
  EXPECT_EQ(scene.routines().count(), 0u);
}

TEST_F(RoutineTest, InvokeRunsOnceAfterTheDelay) {
  int calls = 0;
  probe->Invoke([&] { ++calls; }, 0.1f);
  for (int i = 0; i < 4; ++i) loop.RunFrame(0.02f);
  EXPECT_EQ(calls, 0);
  for (int i = 0; i < 4; ++i) loop.RunFrame(0.02f);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace qv
