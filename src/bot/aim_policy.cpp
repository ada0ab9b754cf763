/*
 * Plays a shot out on a snapshot of the field and reduces the result to one number, so that aims
 * can be compared. A flight is traced to its first contact, the contact is turned into a free
 * cell, Place works out what a colour put there would pop, drop and free, and Value weighs that.
 * FieldModel holds the neighbour lists, so one model serves a whole sweep of angles. The snapshot
 * is only read, and the model must not outlive it.
 */
#include "bot/aim_policy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "bot/light_blast.h"
#include "shooter/shot_forecast.h"
#include "shooter/shot_path.h"

namespace qv::bot {
namespace {

constexpr float kFirstRing = 0.9f;   // a same-colour bubble this close to the shot starts the flood
constexpr float kFloodLink = 1.0f;   // the flood goes on between same-colour bubbles this close
constexpr float kAnchorLink = 0.9f;  // bubbles this close hold each other up
constexpr float kAnchorBelowTop = 0.5f;
constexpr float kReleaseTopY = 4.5f;  // stay below the HUD: a release over it does not launch
constexpr float kReleaseMinY = -2.4f;
constexpr float kPi = 3.14159265358979f;

constexpr const char* kCentre = "centerball";

Vec2 Direction(float degrees) {
  float r = degrees * kPi / 180.f;
  return {std::cos(r), std::sin(r)};
}

// What one placement does. A popped of 0 means the shot merely sticks, and then only the neighbour
// counts matter to the score; nearestAnimal stays infinite when no centre-tagged bubble exists.
struct Outcome {
  int popped = 0, fell = 0, targets = 0;
  bool wins = false;
  int sameNeighbours = 0, otherNeighbours = 0;
  float nearestAnimal = std::numeric_limits<float>::infinity();
};

// The values are matched by position, so their order must follow the members of ShotSurroundings;
// swapped floats would still compile.
ShotSurroundings SurroundingsOf(const FieldSnapshot& s) {
  return {s.mode,       s.launcher,   s.wallInnerX,  s.wallThickness,
          s.wallHeight, s.topBorderY, s.roundedTopY, s.bottomY};
}

std::vector<Vec2> CentresOf(const FieldSnapshot& s) {
  std::vector<Vec2> centres;
  centres.reserve(s.bubbles.size());
  for (const SnapshotBubble& b : s.bubbles) centres.push_back(b.position);
  return centres;
}

// The snapshot's field with the links between its bubbles, made once and asked about every candidate.
class FieldModel {
 public:
  explicit FieldModel(const FieldSnapshot& s) : s_(s), forecast_(SurroundingsOf(s), CentresOf(s), s.cells) {
    const size_t n = s.bubbles.size();
    links_.resize(n);
    floods_.resize(n);
    // An empty field takes the top border as its lowest height, so Value still has a finite height
    // to compare with.
    lowestY_ = n ? s.bubbles.front().position.y : s.topBorderY;
    for (const SnapshotBubble& b : s.bubbles) lowestY_ = std::min(lowestY_, b.position.y);
    for (size_t a = 0; a < n; ++a)
      for (size_t b = a + 1; b < n; ++b) {
        float d = Distance(s.bubbles[a].position, s.bubbles[b].position);
        // The two lists differ in reach: same-colour bubbles 0.95 apart pass the flood on but do
        // not hold each other up.
        if (d > 0 && d <= kAnchorLink) Link(links_, a, b);
        if (d > 0 && d <= kFloodLink && s.bubbles[a].tag == s.bubbles[b].tag) Link(floods_, a, b);
      }
  }

  using Trace = ShotStop;

  Trace Follow(float angle, const AimSettings& settings) const {
    // The top rule turns a shot back only when it was released above y = 0.
    const bool turnAtTop = s_.mode == ModeGame::Rounded && ReleasePointFor(s_, angle).y > 0.f;
    return forecast_.Follow(angle, turnAtTop, settings.maxSteps, true);
  }

  std::optional<Vec2> SnapCell(Vec2 contact) const { return forecast_.SnapCell(contact); }

  // Floods the colour from the cell, adds a light's row, then spreads support from the anchors;
  // whatever is neither removed nor supported falls. The lists are indexed like the snapshot's
  // bubbles.
  Outcome Place(Vec2 cell, const std::string& tag) const {
    Outcome o;
    const size_t n = s_.bubbles.size();
    std::vector<char> popped(n, 0);
    std::vector<size_t> todo;
    for (size_t i = 0; i < n; ++i) {
      const SnapshotBubble& b = s_.bubbles[i];
      float d = Distance(b.position, cell);
      if (b.tag == kCentre) o.nearestAnimal = std::min(o.nearestAnimal, d);
      if (d <= 0 || d > kAnchorLink) continue;
      (b.tag == tag ? o.sameNeighbours : o.otherNeighbours) += 1;
      if (b.tag == tag && d <= kFirstRing && !popped[i]) {
        popped[i] = 1;
        todo.push_back(i);
      }
    }
    // Starting at 1 means two field bubbles are enough: one touching the shot and one linked to it
    // make a group of 3.
    int group = 1;  // the shot
    while (!todo.empty()) {
      size_t i = todo.back();
      todo.pop_back();
      ++group;
      for (size_t j : floods_[i])
        if (!popped[j]) {
          popped[j] = 1;
          todo.push_back(j);
        }
    }
    // A light beside the cell bursts with the shot and drops its row: that row leaves the field too.
    const std::vector<char> blasted = LightBlast(s_, cell);
    // Nothing leaves the field, so popped stays 0 while the neighbour counts are already filled in
    // for Value.
    if (group < 3 && blasted.empty()) return o;
    // A pair does not pop, so its flood marks must go before support is worked out, or it would
    // count as removed.
    if (group < 3) std::fill(popped.begin(), popped.end(), 0);
    o.popped = group >= 3 ? group : 2;  // without a group: the light and the shot
    for (size_t i = 0; i < blasted.size(); ++i) popped[i] = popped[i] || blasted[i];
    std::vector<char> held(n, 0);
    for (size_t i = 0; i < n; ++i)
      if (!popped[i] && IsAnchor(i)) {
        held[i] = 1;
        todo.push_back(i);
      }
    while (!todo.empty()) {
      size_t i = todo.back();
      todo.pop_back();
      for (size_t j : links_[i])
        if (!popped[j] && !held[j]) {
          held[j] = 1;
          todo.push_back(j);
        }
    }
    bool anyLeft = false;
    for (size_t i = 0; i < n; ++i) {
      const bool gone = popped[i] || !held[i];
      if (!popped[i] && !held[i]) ++o.fell;
      // The popped flag matters on Animals levels, where a removed animal is not counted here;
      // those in a blasted row are added from CountBlast below.
      if (gone && CountsAsTarget(i, popped[i])) ++o.targets;
      if (!gone && s_.bubbles[i].tag != kCentre) anyLeft = true;
    }
    const BlastCount blast = CountBlast(s_, blasted);
    o.fell += blast.fell;
    if (s_.mode == ModeGame::Animals) o.targets += blast.animals;
    // Clearing all but the centre is the single target of a Rounded level. Elsewhere progress adds
    // up: 3 already reached plus 2 here wins a total of 5.
    if (s_.mode == ModeGame::Rounded) {
      o.wins = !anyLeft;
      o.targets = o.wins ? 1 : 0;
    } else {
      o.wins = s_.targetCounter + o.targets >= s_.targetTotal;
    }
    return o;
  }

  float lowestY() const { return lowestY_; }

 private:
  static void Link(std::vector<std::vector<size_t>>& lists, size_t a, size_t b) {
    lists[a].push_back(b);
    lists[b].push_back(a);
  }

  // Decides what supports the rest: the centre on Rounded levels, otherwise height alone, so a
  // bubble 0.4 under the top border is an anchor and one 0.6 under it needs a link.
  bool IsAnchor(size_t i) const {
    if (s_.mode == ModeGame::Rounded) return s_.bubbles[i].tag == kCentre;
    return s_.topBorderY - s_.bubbles[i].position.y <= kAnchorBelowTop;
  }

  bool CountsAsTarget(size_t i, bool poppedIt) const {
    switch (s_.mode) {
      case ModeGame::Vertical:
        return IsAnchor(i);  // a top-row bubble gone frees its place
      case ModeGame::Animals:
        return !poppedIt && s_.bubbles[i].tag == kCentre;  // an animal that falls into a pot
      case ModeGame::Rounded:
        return false;
    }
    return false;
  }

  // Kept by reference, and the link lists hold indices into its bubbles, so the snapshot must stay
  // alive and unchanged while the model is in use.
  const FieldSnapshot& s_;
  ShotForecast forecast_;
  std::vector<std::vector<size_t>> links_, floods_;
  float lowestY_ = 0;
};

// A win outweighs everything else, then targets count, then bubbles. Popping 3 and dropping 2
// without a target gives 30 + 28 = 58 before the mode's bonus; sticking beside two of its own
// colour and one other gives -30 + 16 - 2 = -16, less 12 if it hangs below the field.
double Value(const FieldSnapshot& s, const FieldModel& model, const ShotPrediction& p, const Outcome& o) {
  if (!p.lands) return -1000;
  double v = 0;
  if (o.wins) v += 1e6;
  v += 500.0 * o.targets;
  if (o.popped > 0) {
    v += 10.0 * o.popped + 14.0 * o.fell;
    if (s.mode == ModeGame::Vertical) v += 2.0 * (p.cell.y - model.lowestY());  // closer to the top row
    if (s.mode == ModeGame::Animals && std::isfinite(o.nearestAnimal)) v += 40.0 / (1.0 + o.nearestAnimal);
  } else {
    v -= 30;
    v += 8.0 * o.sameNeighbours - 2.0 * o.otherNeighbours;  // a pair now is a group next time
    if (p.cell.y < model.lowestY() - 0.1f) v -= 12;         // do not grow the field downwards
  }
  return v;
}

// The trace and cell come from the caller because they do not depend on colour, so both bubbles
// can be judged on one flight. Without a stop or a free cell the shot counts as not landing and
// scores -1000.
ShotPrediction Evaluate(const FieldSnapshot& s, const FieldModel& model, float angle,
                        const FieldModel::Trace& trace, const std::optional<Vec2>& cell,
                        const std::string& tag) {
  ShotPrediction p;
  p.angle = angle;
  p.bounces = trace.bounces;
  p.contact = trace.contact;
  Outcome o;
  if (trace.stopped && cell) {
    p.lands = true;
    p.cell = *cell;
    o = model.Place(*cell, tag);
    p.popped = o.popped;
    p.fell = o.fell;
    p.targets = o.targets;
    p.wins = o.wins;
  }
  p.value = Value(s, model, p, o);
  return p;
}

}  // namespace

// The top rule and step limit repeat those of FieldModel::Follow; change them together, or the
// fire ball's path would part from the forecast of an ordinary shot.
ShotPathKey PathKeyFor(const FieldSnapshot& snapshot, float angleDegrees, const AimSettings& settings) {
  ShotPathKey key;
  key.from = snapshot.launcher;
  key.angle = angleDegrees;
  key.wallInnerX = snapshot.wallInnerX;
  key.wallThickness = snapshot.wallThickness;
  key.wallHeight = snapshot.wallHeight;
  // The top rule turns a shot back only when it was released above y = 0.
  key.turnAtTop = snapshot.mode == ModeGame::Rounded && ReleasePointFor(snapshot, angleDegrees).y > 0.f;
  key.topY = snapshot.roundedTopY;
  key.steps = settings.maxSteps;
  return key;
}

std::vector<ShotPrediction> PredictEveryAngle(const FieldSnapshot& snapshot, const std::string& tag,
                                              const AimSettings& settings) {
  FieldModel model(snapshot);
  std::vector<ShotPrediction> out;
  // The small allowance keeps the last angle despite rounding in the repeated additions; the
  // defaults give 119 angles. The step must be positive for the loop to end.
  for (float angle = settings.minAngle; angle <= settings.maxAngle + 1e-4f; angle += settings.angleStep) {
    FieldModel::Trace trace = model.Follow(angle, settings);
    std::optional<Vec2> cell = trace.stopped ? model.SnapCell(trace.contact) : std::nullopt;
    out.push_back(Evaluate(snapshot, model, angle, trace, cell, tag));
  }
  return out;
}

ShotPrediction PredictShot(const FieldSnapshot& snapshot, float angleDegrees, const std::string& tag,
                           const AimSettings& settings) {
  FieldModel model(snapshot);
  FieldModel::Trace trace = model.Follow(angleDegrees, settings);
  std::optional<Vec2> cell = trace.stopped ? model.SnapCell(trace.contact) : std::nullopt;
  return Evaluate(snapshot, model, angleDegrees, trace, cell, tag);
}

AimChoice ChooseAim(const FieldSnapshot& snapshot, const AimSettings& settings) {
  FieldModel model(snapshot);
  AimChoice best;
  // Starting below every score lets even a shot that never lands, at -1000, replace the default
  // aim.
  best.prediction.value = -std::numeric_limits<double>::infinity();
  // Swapping is weighed only when it would bring a different colour; with equal tags both outcomes
  // would be the same.
  const bool trySwap =
      settings.considerSwap && !snapshot.secondTag.empty() && snapshot.secondTag != snapshot.shotTag;
  for (float angle = settings.minAngle; angle <= settings.maxAngle + 1e-4f; angle += settings.angleStep) {
    FieldModel::Trace trace = model.Follow(angle, settings);
    std::optional<Vec2> cell = trace.stopped ? model.SnapCell(trace.contact) : std::nullopt;
    for (bool swap : {false, true}) {
      if (swap && !trySwap) break;
      ShotPrediction p =
          Evaluate(snapshot, model, angle, trace, cell, swap ? snapshot.secondTag : snapshot.shotTag);
      // The strict comparison keeps the earlier candidate on a tie: the smaller angle, and at one
      // angle the shot without a swap.
      if (p.value > best.prediction.value) best = {angle, swap, p};
    }
  }
  return best;
}

// Needs no snapshot and forecasts nothing: apart from the angle, the prediction keeps its
// defaults.
AimChoice RandomAim(Random& random, const AimSettings& settings) {
  AimChoice choice;
  choice.angle = random.Range(settings.minAngle, settings.maxAngle);
  choice.prediction.angle = choice.angle;
  return choice;
}

// Runs along the aim ray to the HUD limit and shortens it where a wall comes first. From a
// launcher at (0, -3), 90 degrees gives (0, 4.5). The 1e-4 tests avoid dividing by a near-zero
// component; a flat or downward aim starts with length 100 and is cut by the wall.
Vec2 ReleasePointFor(const FieldSnapshot& snapshot, float angleDegrees) {
  const Vec2 from = snapshot.launcher, d = Direction(angleDegrees);
  const float xLimit = snapshot.wallInnerX - 0.05f;
  float k = d.y > 1e-4f ? (kReleaseTopY - from.y) / d.y : 100.f;
  if (d.x > 1e-4f) k = std::min(k, (xLimit - from.x) / d.x);
  if (d.x < -1e-4f) k = std::min(k, (-xLimit - from.x) / d.x);
  Vec2 point = from + d * k;
  if (point.y <= kReleaseMinY) point.y = kReleaseMinY + 0.05f;  // too shallow: the launch line wins
  return point;
}

}  // namespace qv::bot
