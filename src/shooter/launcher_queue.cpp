// The launcher queue of the turn controller: new launcher bubbles, the colour census of the field, the
// catapult refresh, the swap and the arrows hint.
#include <algorithm>
#include <array>

#include "field/ColorBallScript.h"
#include "field/Grid.h"
#include "field/creatorBall.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "shooter/ChangeButton.h"
#include "shooter/ball.h"
#include "shooter/bouncer.h"
#include "shooter/shooter_sounds.h"

namespace qv {
namespace {

constexpr float kSwapTime = 0.3f;
constexpr double kArrowsEvery = 30;

Grid* SlotOf(const Ref<GameObject>& slot) {
  GameObject* o = slot.get();
  return o ? o->GetComponent<Grid>() : nullptr;
}

bool InPlay(BallColor color) {
  const auto& inPlay = mainscript::colorsDict;
  return std::any_of(inPlay.begin(), inPlay.end(),
                     [color](const auto& entry) { return entry.second == color; });
}

// A bubble that has burst or begun to fall has left the field, even while it is still on its way out.
bool LeftTheField(const GameObject& bubble) {
  if (bubble.pendingRemoval()) return true;
  const ball* record = bubble.GetComponent<ball>();
  return record && (record->Destroyed() || record->falling);
}

}  // namespace

GameObject* mainscript::createFirstBall(Vec3 vector3) {
  qv::creatorBall* builder = qv::creatorBall::Instance.get();
  return builder ? builder->createBall(vector3, BallColor::random, true, 1) : nullptr;
}

// Runs at the end of every frame on a field of up to some 800 bubbles, so the cheap tests come first: the
// tag, then whether the colour is counted already, and only then the bubble's record. The result is the same
// as testing each bubble in full: the colours in the order the container first holds them.
void mainscript::GetColorsInGame() {
  std::array<BallColor, kPlayColorCount> found{};
  size_t count = 0;
  if (const GameObject* container = Balls.get()) {
    for (const GameObject* child : container->children()) {
      // "centerball", "empty", "Ball" and the special bubbles ("black_hole", "light", ...) add nothing.
      const std::optional<BallColor> color = ColorFromName(child->tag);
      if (!color || !IsPlayColorCode(static_cast<int32_t>(*color))) continue;
      if (std::find(found.begin(), found.begin() + count, *color) != found.begin() + count) continue;
      if (LeftTheField(*child)) continue;
      found[count++] = *color;
      if (count == found.size()) break;  // every colour is in play: the rest can add none
    }
  }
  // Most frames find what the last one found: the map is rewritten only when the colours changed.
  bool same = colorsDict.size() == count;
  for (size_t i = 0; i < count && same; ++i) {
    auto entry = colorsDict.find(static_cast<int32_t>(i));
    same = entry != colorsDict.end() && entry->second == found[i];
  }
  if (same) return;
  colorsDict.clear();
  for (size_t i = 0; i < count; ++i) colorsDict[static_cast<int32_t>(i)] = found[i];
}

void mainscript::SetColorsForNewBall() {
  const Grid* catapult = SlotOf(boxCatapult);
  GameObject* bubble = catapult ? catapult->Busy() : nullptr;
  if (!bubble || colorsDict.empty()) return;
  const bool boosted = bubble->tag == "Ball";
  // A boosted bubble keeps its boost look: recolouring it would turn the bought boost back into a colour.
  if (auto* colour = bubble->GetComponent<ColorBallScript>();
      colour && !boosted && !InPlay(colour->mainColor)) {
    auto drawn = colorsDict.find(scene().random().Range(0, static_cast<int>(colorsDict.size())));
    if (drawn != colorsDict.end()) colour->SetColor(drawn->second);
  }
  // The boost buttons grey out while the boosted bubble waits: BoostButtons (ui/) keeps them each frame.
  ChangeButton::goChange = boosted;
}

void mainscript::ChangeBoost() {
  Grid* catapult = SlotOf(boxCatapult);
  Grid* second = SlotOf(boxSecond);
  GameObject* next = second ? second->Busy() : nullptr;         // A
  GameObject* current = catapult ? catapult->Busy() : nullptr;  // C
  // Nothing to exchange: a slot is empty (the second stays empty once the moves are used up), the catapult
  // bubble is still on its way in from the second slot, or it has just been shot.
  if (!next || !current || next == current) return;
  if (const ball* shot = current->GetComponent<ball>(); shot && (shot->launched || shot->setTarget)) return;

  PlaySwish();
  Grid::waitForAnim = true;
  if (auto* record = current->GetComponent<ball>()) record->newBall = false;
  TweenOptions in;
  in.time = kSwapTime;
  in.ease = Ease::Linear;
  Ref<bouncer> incoming(next->GetComponent<bouncer>());
  in.onComplete = [incoming] {
    if (bouncer* mover = incoming.get()) {
      mover->newBall();
    } else {
      Grid::waitForAnim = false;
    }
  };
  scene().tweens().MoveTo(*next, catapult->gameObject().position(), in);
  TweenOptions out;
  out.time = kSwapTime;
  out.ease = Ease::Linear;
  scene().tweens().MoveTo(*current, second->gameObject().position(), out);
  second->SetBusy(current);
  catapult->SetBusy(next);
}

Routine mainscript::CheckColors() {
  co_await EndOfFrame();
  GetColorsInGame();
  for (;;) {
    co_await EndOfFrame();
    SetColorsForNewBall();
    GetColorsInGame();
  }
}

Routine mainscript::ShowArrows() {
  for (;;) {
    co_await Seconds(kArrowsEvery);
    if (CurrentGameState() == GameState::Playing)
      if (GameObject* hint = arrows.get()) hint->SetActive(true);
  }
}

}  // namespace qv
