#include <algorithm>

#include "platform/assert.h"
#include "platform/log.h"
#include "platform/scene.h"

// The scene's steps in a frame: starts, the fixed, frame and late steps, and the removals at the end.
namespace qv {

// The step lists by kind: bit `1 << kind` of Component::steps_ marks a component that is on list `kind`.
constexpr int kFixedList = 0, kFrameList = 1, kLateList = 2;
static_assert(Component::kFixedStep == 1 << kFixedList && Component::kFrameStep == 1 << kFrameList &&
              Component::kLateStep == 1 << kLateList);

template <class F>
void Scene::ForEachComponent(int stepKind, F&& f) {
  // Components created during the pass wait for the next one; removed ones are skipped.
  const std::vector<Component*>& list = stepLists_[stepKind];
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->started_ || !c->enabled_) continue;
    GameObject& o = *c->object_;
    if (o.pendingRemoval_ || !o.activeInHierarchy()) continue;
    f(*c);
  }
}

void Scene::RunPendingStarts() {
  if (pendingStarts_.empty()) return;
  std::vector<Component*> waiting;
  // Starting may create components; those are started in the same call after the current ones.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i];
    if (!c || c->started_) continue;
    GameObject& o = *c->object_;
    // A disabled component, or one on an inactive object, leaves the list: enabling it on an active object
    // queues it again (EnableComponent), so the field's many idle components cost nothing here.
    if (o.pendingRemoval_ || !c->enabled_ || (!o.awaitingWake_ && !o.activeInHierarchy())) {
      c->awaitingStart_ = false;
      continue;
    }
    if (!c->awoken_ || o.awaitingWake_) {
      waiting.push_back(c);
      continue;
    }
    c->awaitingStart_ = false;
    c->started_ = true;
    c->Start();
  }
  pendingStarts_.swap(waiting);
}

void Scene::RunFixedUpdate() {
  ForEachComponent(kFixedList, [](Component& c) { c.FixedUpdate(); });
}
void Scene::RunUpdate() {
  ForEachComponent(kFrameList, [](Component& c) { c.Update(); });
}
void Scene::RunLateUpdate() {
  ForEachComponent(kLateList, [](Component& c) { c.LateUpdate(); });
}

void Scene::EndOfFrameRemovals() {
  for (size_t i = 0; i < delayedRemovals_.size();) {
    if (delayedRemovals_[i].at <= time_.time + 1e-6) {
      if (GameObject* o = Get(delayedRemovals_[i].id)) Destroy(*o);
      delayedRemovals_.erase(delayedRemovals_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  FlushRemovals();
  if (!requestedScene_.empty()) {
    std::string name;
    name.swap(requestedScene_);
    LoadSceneNow(name);
  }
}

void Scene::FlushRemovals() {
  while (!pendingRemovals_.empty()) {
    std::vector<ObjectId> batch;
    batch.swap(pendingRemovals_);
    for (ObjectId id : batch)
      if (GameObject* o = Get(id); o && !o->pendingRemoval_) RemoveNow(*o);
  }
  if (compactNeeded_) {
    compactNeeded_ = false;
    order_.erase(std::remove(order_.begin(), order_.end(), nullptr), order_.end());
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    for (size_t i = 0; i < order_.size(); ++i) order_[i]->orderIndex_ = i;
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->registryIndex_ = i;
    for (int kind = 0; kind < Component::kStepKinds; ++kind) {
      std::vector<Component*>& list = stepLists_[kind];
      list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
      for (size_t i = 0; i < list.size(); ++i) list[i]->stepIndex_[kind] = i;
    }
    for (auto& [type, list] : listed_) {
      list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
      for (size_t i = 0; i < list.size(); ++i) list[i]->listedIndex_ = i;
    }
    pendingStarts_.erase(std::remove(pendingStarts_.begin(), pendingStarts_.end(), nullptr),
                         pendingStarts_.end());
  }
}

void Scene::RemoveNow(GameObject& root) {
  // Gather the whole tree first: removal steps may reparent or create objects.
  std::vector<GameObject*> tree{&root};
  for (size_t i = 0; i < tree.size(); ++i)
    for (GameObject* child : tree[i]->children_) tree.push_back(child);
  for (GameObject* o : tree) o->pendingRemoval_ = true;
  NoteActivityChange();
  for (GameObject* o : tree) {
    tweens_.StopAll(*o);
    for (auto& c : o->components_) {
      routines_.StopOwnedBy(c.get());
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
      }
    }
  }
  for (GameObject* o : tree)
    for (auto& c : o->components_)
      if (c->awoken_) c->OnDestroy();
  if (root.parent_) {
    auto& siblings = root.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &root), siblings.end());
    root.parent_ = nullptr;
  }
  for (GameObject* o : tree) {
    for (auto& c : o->components_) {
      components_[c->registryIndex_] = nullptr;
      for (int kind = 0; kind < Component::kStepKinds; ++kind)
        if (c->steps_ & (1u << kind)) stepLists_[kind][c->stepIndex_[kind]] = nullptr;
      if (c->listedAs_) listed_[std::type_index(*c->listedAs_)][c->listedIndex_] = nullptr;
      if (c->awaitingStart_) {
        auto pi = std::find(pendingStarts_.begin(), pendingStarts_.end(), c.get());
        if (pi != pendingStarts_.end()) *pi = nullptr;
      }
    }
    order_[o->orderIndex_] = nullptr;
    auto wi = std::find(wakeQueue_.begin(), wakeQueue_.end(), o);
    if (wi != wakeQueue_.end()) wakeQueue_.erase(wi);
  }
  compactNeeded_ = true;
  for (GameObject* o : tree) {
    Slot& slot = slots_[o->id_.index];
    ++slot.generation;
    freeSlots_.push_back(o->id_.index);
    --liveCount_;
    slot.object.reset();
  }
}

void Scene::Clear() {
  for (GameObject* root : RootObjects()) Destroy(*root);
  delayedRemovals_.clear();
  FlushRemovals();
  routines_.StopAll();
}

}  // namespace qv
