// The launcher slots' per-frame rules. The three launcher cells are told apart by name; field cells do
// nothing here. The rules write Busy directly: a launcher bubble gets no cell link and no drawing order from
// a slot.
#include <string_view>

#include "field/Grid.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "shooter/ball.h"
#include "shooter/bouncer.h"

namespace qv {
namespace {

constexpr std::string_view kCatapult = "boxCatapult";
constexpr std::string_view kSecond = "boxSecond";
constexpr std::string_view kFirst = "boxFirst";
constexpr float kSecondLetGo = 0.9f;  // the second slot lets its bubble go this far into the glide
constexpr float kFirstLetGo = 2.f;

bool RefillAllowed() {
  const GameState state = CurrentGameState();
  const bool live =
      state == GameState::Playing || state == GameState::Win || state == GameState::WaitForTarget2;
  return live && LevelData::LimitAmount() > 0;
}

void FillSlot(Grid& slot, std::string_view name) {
  const Vec2 here = slot.gameObject().position();
  if (name == kCatapult) {
    const GameObject* secondObject = slot.boxSecond.get();
    const Grid* second = secondObject ? secondObject->GetComponent<Grid>() : nullptr;
    GameObject* next = second ? second->Busy() : nullptr;
    if (!next) return;
    if (auto* mover = next->GetComponent<bouncer>()) mover->bounceToCatapult(Vec3(here, next->z));
    slot.SetBusyDirect(next);  // at once, so no second glide starts; the second slot keeps it for now
  } else if (name == kSecond && RefillAllowed()) {
    if (mainscript* controller = mainscript::Instance.get())
      slot.SetBusyDirect(controller->createFirstBall(Vec3(here, slot.gameObject().z)));
  }
}

void ReleaseSlot(Grid& slot, std::string_view name, const GameObject& held) {
  const float away = Distance(held.position(), slot.gameObject().position());
  if (name == kCatapult) {
    const ball* record = held.GetComponent<ball>();
    if (record && record->setTarget) slot.SetBusyDirect(nullptr);
  } else if (name == kFirst) {
    if (away > kFirstLetGo) slot.SetBusyDirect(nullptr);
  } else if (name == kSecond) {
    if (away > kSecondLetGo) slot.SetBusyDirect(nullptr);
  }
}

}  // namespace

void Grid::Update() {
  const std::string_view name = gameObject().name;
  if (name != kCatapult && name != kSecond && name != kFirst) return;
  if (!Busy() && !waitForAnim) FillSlot(*this, name);
  if (const GameObject* held = Busy(); held && !waitForAnim) ReleaseSlot(*this, name, *held);
}

}  // namespace qv
