#pragma once
// Bubble lists: ordered lists of bubble references with membership by identity and merge without repeats. An
// entry reads as empty once its bubble has been removed.
#include <unordered_set>
#include <vector>

#include "platform/scene.h"

namespace qv {

using BallList = std::vector<Ref<GameObject>>;

// Whether obj is an element of list (the same object).
bool ListHolds(const BallList& list, const GameObject* obj);
// Appends to into every element of from that into does not hold yet, in from's order; returns into.
BallList& MergeWithoutRepeats(const BallList& from, BallList& into);

// The turn controller's table of bubbles that already play the hit wave of the current shot, keyed by object.
class HitAnimTable {
 public:
  bool Holds(const GameObject& o) const { return keys_.count(Key(o)) > 0; }
  void Add(const GameObject& o) { keys_.insert(Key(o)); }
  size_t size() const { return keys_.size(); }
  void Clear() { keys_.clear(); }

 private:
  static uint64_t Key(const GameObject& o) { return (uint64_t{o.id().generation} << 32) | o.id().index; }
  std::unordered_set<uint64_t> keys_;
};

}  // namespace qv
