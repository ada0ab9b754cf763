/*
 * Grows a colour group depth first, with the list and the key set filled together so that both
 * describe the same members.
 */
#include "matching/colour_group.h"

#include "matching/object_key.h"
#include "platform/physics.h"

namespace qv {

ColourGroup::ColourGroup(BallList& list, PhysicsWorld* physics) : list_(list), physics_(physics) {
  // Bubbles listed beforehand count as members, so a flood does not add them again.
  for (const Ref<GameObject>& entry : list_)
    if (const GameObject* o = entry.get()) members_.insert(ObjectKey(*o));
  if (physics_) ballMask_ = physics_->GetMask({"Ball"});
}

bool ColourGroup::Holds(const GameObject& bubble) const {
  return members_.count(ObjectKey(bubble)) > 0;
}

void ColourGroup::Append(GameObject& bubble) {
  list_.emplace_back(&bubble);
  members_.insert(ObjectKey(bubble));
}

void ColourGroup::Flood(GameObject& from, int counter) {
  if (!physics_) return;
  const Vec2 centre = from.position();
  for (Collider* found : physics_->OverlapCircleAll(centre, kFloodRadius, ballMask_)) {
    GameObject& other = found->gameObject();
    // The query can also find a bubble by its collider's edge, so the distance between centres
    // decides.
    if (other.tag != from.tag || Distance(other.position(), centre) > kFloodRadius || Holds(other)) continue;
    // Must come before the recursion: two touching bubbles would otherwise flood each other
    // without end.
    Append(other);
    ++counter;
    Flood(other, counter);
  }
}

}  // namespace qv
