#include "shooter/shot_forecast.h"

#include <algorithm>
#include <cmath>

#include "shooter/shot_path.h"

namespace qv {
namespace {

constexpr float kContactHalf = 0.5f;
constexpr float kBubbleBoxHalf = 0.25f,
                kShotRadius = 0.3f;               // the shot's 0.5 box and a field bubble's 0.5 box overlap
constexpr float kTopContactBelow = 0.2f + 0.25f;  // the top border's box half-height + the shot box's
constexpr float kCellHalfWidth = 0.335f, kCellHalfHeight = 0.29f;

float DistanceToCellBox(Vec2 p, Vec2 centre) {
  float dx = std::max(0.f, std::fabs(p.x - centre.x) - kCellHalfWidth);
  float dy = std::max(0.f, std::fabs(p.y - centre.y) - kCellHalfHeight);
  return std::sqrt(dx * dx + dy * dy);
}

// The physics finds a new overlap when it next updates its contacts, at the start of the following step,
// and reports it after that step has moved the shot once more: the shot stops one step past where it first
// touched.
ShotStop StoppedAfterOneMoreStep(ShotStop t, const std::vector<Vec2>& path, size_t touched) {
  t.stopped = true;
  t.contact = path[std::min(touched + 1, path.size() - 1)];
  t.stepEarlier = path[touched];
  t.stepLater = path[std::min(touched + 2, path.size() - 1)];
  return t;
}

}  // namespace

ShotForecast::ShotForecast(const ShotSurroundings& surroundings, std::span<const Vec2> bubbles,
                           std::span<const ForecastCell> cells)
    : s_(surroundings), byHeight_(bubbles.begin(), bubbles.end()), cells_(cells) {
  std::stable_sort(byHeight_.begin(), byHeight_.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; });
}

ShotStop ShotForecast::Follow(float angleDegrees, bool turnAtTop, int maxSteps, bool cachePath) const {
  ShotStop t;
  ShotPathKey key;
  key.from = s_.launcher;
  key.angle = angleDegrees;
  key.wallInnerX = s_.wallInnerX;
  key.wallThickness = s_.wallThickness;
  key.wallHeight = s_.wallHeight;
  key.turnAtTop = turnAtTop;
  key.topY = s_.roundedTopY;
  key.steps = maxSteps;
  std::vector<Vec2> flown;
  const std::vector<Vec2>& path = cachePath ? ShotPath(key) : (flown = FlyShot(key));
  Vec2 previous = s_.launcher;
  float lastDx = 0;
  for (size_t i = 0; i < path.size(); ++i) {
    const Vec2 p = path[i];
    const float dx = p.x - previous.x;
    if (dx * lastDx < 0) ++t.bounces;
    if (dx != 0) lastDx = dx;
    previous = p;
    if (s_.mode == ModeGame::Rounded) {
      if (p.y < s_.bottomY) return t;  // lost below the launcher
    } else if (p.y >= s_.topBorderY - kTopContactBelow) {
      return StoppedAfterOneMoreStep(t, path, i);
    }
    if (TouchesBubble(p)) return StoppedAfterOneMoreStep(t, path, i);
  }
  return t;
}

std::optional<Vec2> ShotForecast::SnapCell(Vec2 contact) const {
  if (cells_.empty()) return std::nullopt;
  for (float radius : {0.1f, 0.2f}) {
    if (auto cell = HighestFreeWithin(contact, radius)) return cell;
  }
  for (float radius = 0.4f; radius < 20.f; radius += 0.2f)
    if (auto cell = HighestFreeWithin(contact, radius)) return cell;
  return std::nullopt;
}

std::optional<Vec2> ShotForecast::CellFor(float angleDegrees, bool turnAtTop, int maxSteps,
                                          bool cachePath) const {
  const ShotStop stop = Follow(angleDegrees, turnAtTop, maxSteps, cachePath);
  return stop.stopped ? SnapCell(stop.contact) : std::nullopt;
}

std::optional<Vec2> ShotForecast::SureCell(float angleDegrees, bool turnAtTop, int maxSteps,
                                           bool cachePath) const {
  const ShotStop stop = Follow(angleDegrees, turnAtTop, maxSteps, cachePath);
  const std::optional<Vec2> cell = stop.stopped ? SnapCell(stop.contact) : std::nullopt;
  if (!cell) return std::nullopt;
  auto same = [&](std::optional<Vec2> other) {
    return other && std::fabs(other->x - cell->x) < 1e-3f && std::fabs(other->y - cell->y) < 1e-3f;
  };

  if (!same(SnapCell(stop.stepEarlier))) return std::nullopt;
  if (kSureSpread <= 0) return cell;
  for (float side : {-kSureSpread, kSureSpread}) {
    if (!same(CellFor(angleDegrees + side, turnAtTop, maxSteps, cachePath))) return std::nullopt;
  }
  return cell;
}

bool ShotForecast::TouchesBubble(Vec2 p) const {
  // Bubbles are sorted by height: look only at those within reach of p.
  constexpr float reach = kBubbleBoxHalf + kShotRadius;
  auto first = std::lower_bound(byHeight_.begin(), byHeight_.end(), p.y - reach,
                                [](Vec2 b, float y) { return b.y < y; });
  for (auto it = first; it != byHeight_.end(); ++it) {
    if (it->y >= p.y + reach) break;
    if (std::fabs(it->x - p.x) < kContactHalf && std::fabs(it->y - p.y) < kContactHalf) return true;
    // The shot's solid circle meets the bubble's box too, a little farther out along the axes.
    const float dx = std::max(0.f, std::fabs(it->x - p.x) - kBubbleBoxHalf);
    const float dy = std::max(0.f, std::fabs(it->y - p.y) - kBubbleBoxHalf);
    if (dx * dx + dy * dy < kShotRadius * kShotRadius) return true;
  }
  return false;
}

// Among cells of the same height the game takes the one its physics query returns last; the query mostly
// follows the order the cells were made in (row by row, left to right), so the later one in that order
// wins.
std::optional<Vec2> ShotForecast::HighestFreeWithin(Vec2 p, float radius) const {
  std::optional<Vec2> best;
  for (const ForecastCell& c : cells_)
    if (c.free && DistanceToCellBox(p, c.position) <= radius && (!best || c.position.y >= best->y - 1e-3f))
      best = c.position;
  return best;
}

}  // namespace qv
