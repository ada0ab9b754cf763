/*
 * Shows where the waiting bubble would come to rest while the player aims. Each frame LateUpdate
 * checks that an aim is under way, turns the pointer into a release point and asks ForecastCellFor
 * for the landing cell, then draws the shot's own picture there. The forecast is repeated only
 * when the release point or the field has changed, or while no ghost is showing.
 */
#include "shooter/GhostBubble.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "field/Grid.h"
#include "field/creatorBall.h"
#include "field/layers.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "platform/input.h"
#include "platform/render.h"
#include "shooter/DrawLine.h"
#include "shooter/ball.h"
#include "shooter/ready_shot.h"
#include "ui/play_settings.h"

namespace qv {
namespace {

constexpr float kPi = 3.14159265358979f;

// Bubbles that are destroyed, falling or about to be removed are left out, so the forecast doesn't
// stop a shot against something on its way out.
bool RestsInField(const GameObject& o) {
  if (o.layer != kBallLayer || o.pendingRemoval() || !o.activeInHierarchy()) return false;
  const ball* record = o.GetComponent<ball>();
  return record && !record->Destroyed() && !record->falling;
}

}  // namespace

// Gathers a snapshot of the walls, resting bubbles and cells and lets ShotForecast fly the shot
// through it. The result is empty without a ready shot or a field builder, and for a release at or
// below the launch line.
std::optional<Vec2> GhostBubble::ForecastCellFor(Vec2 release) const {
  const mainscript* controller = mainscript::Instance.get();
  const creatorBall* builder = creatorBall::Instance.get();
  const GameObject* shot = controller ? ReadyShot(*controller) : nullptr;
  if (!shot || !builder || release.y <= ball::kLaunchLine) return std::nullopt;
  // A copy, so the values of this shot don't alter `walls`; with no top border object its own
  // topBorderY stands.
  ShotSurroundings s = walls;
  s.mode = LevelData::mode;
  s.launcher = shot->position();
  if (const GameObject* top = controller->TopBorder.get()) s.topBorderY = top->position().y;
  s.roundedTopY = controller->topBorder;
  s.bottomY = controller->bottomBorder;
  std::vector<Vec2> bubbles;
  if (const GameObject* field = controller->Balls.get())
    for (const GameObject* bubble : field->children())
      if (RestsInField(*bubble)) bubbles.push_back(bubble->position());
  std::vector<ForecastCell> cells;
  for (const Ref<GameObject>& square : builder->squares)
    if (const GameObject* o = square.get()) {
      const Grid* cell = o->GetComponent<Grid>();
      // A square without a Grid counts as free.
      cells.push_back({o->position(), !cell || !cell->Busy()});
    }
  const Vec2 aim = release - s.launcher;
  // Degrees counterclockwise from the right: an aim of (0, 3) gives 90, one of (-2, 2) gives 135.
  const float angle = std::atan2(aim.y, aim.x) * 180.f / kPi;
  // The top rule turns a shot back only when it was released above y = 0.
  const bool turnAtTop = s.mode == ModeGame::Rounded && release.y > 0.f;
  const ShotForecast forecast(s, bubbles, cells);
  return forecast.SureCell(angle, turnAtTop, maxSteps, false);
}

void GhostBubble::LateUpdate() {
  const DrawLine* line = guide.get();
  const mainscript* controller = mainscript::Instance.get();
  const GameObject* shot = controller ? ReadyShot(*controller) : nullptr;
  const Input* input = scene().Service<Input>();
  const Camera* camera = Camera::Main(scene());
  // A finger on the interface (or one that came down on it) fires no shot: no ghost either.
  if (!line || !line->draw || !shot || !input || !camera || input->IsPointerOverUI() ||
      !PlayHelpOn(scene(), PlayHelp::GhostBubble)) {
    Hide();
    return;
  }
  const Vec2 release = camera->ScreenToWorldPoint(input->pointerPosition());
  // The field changes only between shots: its bubble count, its height and the shot's colour say when to
  // look again.
  const float top = controller->TopBorder ? controller->TopBorder->position().y : 0.f;
  // The factors of 31 keep the parts from simply adding up: 40 bubbles give 1240 plus the tag's
  // hash, and that sum is multiplied by 31 before the height's hash joins.
  const size_t fieldKey = ((controller->Balls ? controller->Balls->children().size() : 0) * 31 +
                           std::hash<std::string>()(shot->tag)) *
                              31 +
                          std::hash<float>()(top);
  auto* sprite = gameObject().GetComponent<SpriteRenderer>();
  if (release == lastRelease_ && fieldKey == lastFieldKey_ && sprite && sprite->enabled()) return;
  lastRelease_ = release;
  lastFieldKey_ = fieldKey;
  const std::optional<Vec2> cell = ForecastCellFor(release);
  const auto* look = shot->GetComponent<SpriteRenderer>();
  // With no sure cell the ghost goes away rather than staying at the last one.
  if (!cell || !sprite || !look) {
    Hide();
    return;
  }
  sprite->sprite = look->sprite;
  sprite->drawSize = look->drawSize;
  sprite->color = Color{1, 1, 1, alpha};
  sprite->SetEnabled(true);
  gameObject().SetPosition(*cell);
}

void GhostBubble::Hide() {
  if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
  // A point no pointer reaches, so the next aim is forecast afresh even if it starts at the same
  // place.
  lastRelease_ = {1e9f, 1e9f};
}

}  // namespace qv
