/*
 * Start picks a side and a target beyond the opposite edge, Update moves the pick-up there until
 * it leaves the view, and a touch by a flying shot can end it sooner. Start must run first,
 * because Update measures its drift from the time and target noted there.
 */
#include "boosts/bonus.h"

#include <string_view>

#include "flow/mainscript.h"
#include "platform/collider.h"
#include "shooter/ball.h"

namespace qv {
namespace {
bool NameHas(const GameObject& o, std::string_view part) {
  return o.name.find(part) != std::string::npos;
}
}  // namespace

void bonus::Start() {
  Scene& s = scene();
  GameObject& self = gameObject();
  timed = static_cast<float>(s.time().time);
  float y = self.position().y;
  if (NameHas(self, "bonus_score")) {
    y = static_cast<float>(s.random().Range(kLowest, kHighest + 1));
    self.SetPosition({self.position().x, y});
  }
  revertButterFly = s.random().Range(0, 2);
  self.z = kDepth;
  if (revertButterFly == 1) {
    self.SetPosition({kStartX, y});
    // 3 - 8 = -5 lies past the view edge at -4, so the drift cannot come to rest inside the view.
    target = Vec3(kStartX - kRun, y, 0);
  } else {
    const Vec2 scale = self.localScale();
    self.SetLocalScale({-scale.x, scale.y});
    self.SetPosition({-kStartX, y});
    target = Vec3(-kStartX + kRun, y, 0);
  }
}

void bonus::Update() {
  GameObject& self = gameObject();
  const float factor = (static_cast<float>(scene().time().time) - timed) * kDrift;
  // The blend starts from the current position, so each frame covers a share of what remains: 0.1
  // of it after 5 seconds.
  self.SetPosition(Lerp(self.position(), target.xy(), factor));
  const float x = self.position().x;
  if (x < -kViewHalfWidth || x > kViewHalfWidth) scene().Destroy(self);
}

void bonus::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.name.rfind("ball", 0) != 0) return;
  const ball* record = o.GetComponent<ball>();
  if (!record || !record->setTarget) return;
  // The switch is a toggle, so without this check a second liana pick-up would turn the boost off.
  if (NameHas(gameObject(), "bonus_liana") && !mainscript::ElectricBoost)
    if (mainscript* controller = mainscript::Instance.get()) controller->SwitchLianaBoost();
  scene().Destroy(gameObject());
}

}  // namespace qv
