/*
 * Compares bubbles by address in linear scans; a null is never held, so a merge appends emptied
 * entries too.
 */
#include "shooter/ball_list.h"

namespace qv {

bool ListHolds(const BallList& list, const GameObject* obj) {
  if (!obj) return false;
  for (const Ref<GameObject>& entry : list)
    if (entry.get() == obj) return true;
  return false;
}

BallList& MergeWithoutRepeats(const BallList& from, BallList& into) {
  for (const Ref<GameObject>& entry : from)
    if (!ListHolds(into, entry.get())) into.push_back(entry);
  return into;
}

}  // namespace qv
