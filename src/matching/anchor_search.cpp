/*
 * Searches depth first from a bubble through touching neighbours until it meets one that is
 * anchored or already noted as such. Success empties the caller's path list; failure leaves in it
 * every bubble visited, because dead ends are not taken off. The list and its key set must change
 * together, as must the controller's array and keys.
 */
#include "matching/anchor_search.h"

#include "field/layers.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "matching/object_key.h"
#include "shooter/ball.h"

namespace qv {

void NoteAnchored(mainscript& controller, GameObject& bubble) {
  // The key set decides whether the bubble is new, which keeps duplicates out of the array.
  if (controller.controlArrayKeys.insert(ObjectKey(bubble)).second)
    controller.controlArray.emplace_back(&bubble);
}

bool IsNotedAnchored(const mainscript& controller, const GameObject& bubble) {
  return controller.controlArrayKeys.count(ObjectKey(bubble)) > 0;
}

void ClearAnchored(mainscript& controller) {
  controller.controlArray.clear();
  controller.controlArrayKeys.clear();
}

// Bubbles already in the caller's list count as visited; entries whose object has gone are
// skipped.
AnchorSearch::AnchorSearch(BallList& path, mainscript* controller) : path_(path), controller_(controller) {
  for (const Ref<GameObject>& entry : path_)
    if (const GameObject* o = entry.get()) onPath_.insert(ObjectKey(*o));
}

bool AnchorSearch::AnchoredDirectly(const GameObject& bubble, const mainscript* controller) {
  if (LevelData::mode == ModeGame::Rounded) return bubble.tag == "centerball";
  const GameObject* top = controller ? controller->TopBorder.get() : nullptr;
  // A bubble above the border gives a negative difference and so counts as anchored too.
  return top && top->position().y - bubble.position().y <= kTopReach;
}

bool AnchorSearch::KnownAnchored(const GameObject& bubble) const {
  return controller_ && IsNotedAnchored(*controller_, bubble);
}

void AnchorSearch::RecordPathAsAnchored() {
  if (!controller_) return;
  for (const Ref<GameObject>& entry : path_)
    if (GameObject* o = entry.get()) NoteAnchored(*controller_, *o);
}

void AnchorSearch::ClearPath() {
  path_.clear();
  onPath_.clear();
}

bool AnchorSearch::Run(ball& from) {
  GameObject& self = from.gameObject();
  if (AnchoredDirectly(self, controller_)) {
    // The path may include dead ends, but these connect to the same anchor. The bubble that ended
    // the search is not on it yet and is not noted.
    RecordPathAsAnchored();
    ClearPath();
    return true;
  }
  if (KnownAnchored(self)) {
    ClearPath();  // the path that led here is not recorded
    return true;
  }
  path_.emplace_back(&self);
  onPath_.insert(ObjectKey(self));
  const Vec2 at = self.position();
  for (const Ref<GameObject>& entry : from.nearBalls) {
    GameObject* next = entry.get();
    if (!next || next == &self || next->layer != kBallLayer) continue;
    const float d = Distance(next->position(), at);
    if (!(d > 0 && d <= kNeighbourReach)) continue;
    // Without this test two neighbours would send the search back and forth endlessly.
    if (onPath_.count(ObjectKey(*next))) continue;
    ball* record = next->GetComponent<ball>();
    if (!record) continue;
    if (controller_) ++controller_->arraycounter;
    // The path was emptied deeper down, so each level returns at once.
    if (Run(*record)) return true;
  }
  return false;
}

}  // namespace qv
