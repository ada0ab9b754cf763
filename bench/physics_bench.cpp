// Physics cost in a full field: 800 resting bubbles (a static circle of radius 0.3 and a trigger box 0.5 x
// 0.5 each, 11 to a row on a hex grid 0.7 apart, under a field container) and 50 falling dynamic bubbles. The
// budget for each measured unit (one physics step; 100 overlap queries) is 2 % of a 16.7 ms frame, 0.33 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/physics.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace qv {
namespace {

constexpr int kRestingBubbles = 800;
constexpr int kColumns = 11;
constexpr float kSpacing = 0.7f;
constexpr float kRowHeight = kSpacing * 0.8660254f;
constexpr int kFallingBubbles = 50;
constexpr float kLeft = -3.5f, kTop = 5.1f;
constexpr float kBottom = kTop - ((kRestingBubbles + kFallingBubbles) / kColumns) * kRowHeight;

// The hex grid's cell centres, row by row from the top.
Vec2 Cell(int index) {
  int row = index / kColumns, column = index % kColumns;
  return {kLeft + column * kSpacing + (row % 2) * kSpacing * 0.5f, kTop - row * kRowHeight};
}

struct FullField {
  // The grid holds the resting bubbles and, in a gap of rows half-way down, the cluster that has just come
  // loose and falls into the rows below it (their circles are solid, so it lands on them).
  static constexpr int kClusterFirstCell = 35 * kColumns;

  FullField() {
    world.Install(scene);
    field = &scene.CreateObject("-Meshes");
    int cell = 0;
    for (int i = 0; i < kRestingBubbles; ++i, ++cell) {
      if (cell == kClusterFirstCell) cell += kFallingBubbles;
      GameObject& bubble = scene.CreateObject("ball", field);
      bubble.layer = 9;
      bubble.SetLocalPosition(Cell(cell));
      bubble.AddComponent<CircleCollider>(0.3f);
      bubble.AddComponent<BoxCollider>(Vec2{0.5f, 0.5f}).SetTrigger(true);
    }
    for (int i = 0; i < kFallingBubbles; ++i) {
      GameObject& bubble = scene.CreateObject("ball");
      bubble.layer = 13;
      falling.push_back(&bubble.AddComponent<Rigidbody>());
      bubble.AddComponent<CircleCollider>(0.3f);
    }
    Respawn();
    world.SyncTransforms();
  }

  // The cluster starts again from its cells, each bubble with the small sideways push a fall gives it.
  void Respawn() {
    for (int i = 0; i < kFallingBubbles; ++i) {
      falling[i]->gameObject().SetPosition(field->TransformPoint(Cell(kClusterFirstCell + i)));
      falling[i]->SetVelocity({static_cast<float>(random.Range(-2, 2)), 0});
    }
  }

  Vec2 RandomPoint() { return {random.Range(kLeft, -kLeft), random.Range(kBottom, kTop)}; }

  Scene scene;
  PhysicsWorld world;
  GameObject* field = nullptr;
  std::vector<Rigidbody*> falling;
  Random random{7};
};

void BM_PhysicsStep_FullFieldFallingBubbles(benchmark::State& state) {
  FullField f;
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 50 == 0) f.Respawn();
    f.world.PhysicsStep(0.02f);
  }
}

// The field container scrolls as after a turn: 2.8 units in about 1.5 s, fast at first and slowing down, then
// back; every static collider under it follows.
void BM_PhysicsStep_FieldScrolling(benchmark::State& state) {
  FullField f;
  constexpr int kMoveSteps = 75;
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 50 == 0) f.Respawn();
    int move = steps / kMoveSteps;
    float t = static_cast<float>(steps % kMoveSteps) * 0.02f;
    float covered = std::min(1.f, t / (0.5f + t / 1.5f));
    float from = move % 2 ? -2.8f : 0, to = move % 2 ? 0 : -2.8f;
    f.field->SetLocalPosition({0, from + (to - from) * covered});
    f.world.PhysicsStep(0.02f);
  }
}

void BM_OverlapCircle100(benchmark::State& state) {
  FullField f;
  std::vector<Vec2> points;
  for (int i = 0; i < 100; ++i) points.push_back(f.RandomPoint());
  size_t found = 0;
  for (auto _ : state) {
    for (Vec2 p : points) found += f.world.OverlapCircleAll(p, 0.4f).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["found_per_query"] =
      benchmark::Counter(static_cast<double>(found) / 100.0, benchmark::Counter::kAvgIterations);
}

// The same queries right after a step has moved bodies and the field: the first one brings the world up to
// date.
void BM_OverlapCircle100_AfterFieldMoved(benchmark::State& state) {
  FullField f;
  std::vector<Vec2> points;
  for (int i = 0; i < 100; ++i) points.push_back(f.RandomPoint());
  int moves = 0;
  for (auto _ : state) {
    f.field->SetLocalPosition({0, 0.01f * static_cast<float>(++moves % 100)});
    for (Vec2 p : points) benchmark::DoNotOptimize(f.world.OverlapCircleAll(p, 0.4f));
  }
}

#define QV_PHYSICS_BENCH(fn) \
  BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->Repetitions(7)->ReportAggregatesOnly(true)

QV_PHYSICS_BENCH(BM_PhysicsStep_FullFieldFallingBubbles);
QV_PHYSICS_BENCH(BM_PhysicsStep_FieldScrolling);
QV_PHYSICS_BENCH(BM_OverlapCircle100);
QV_PHYSICS_BENCH(BM_OverlapCircle100_AfterFieldMoved);

}  // namespace
}  // namespace qv
