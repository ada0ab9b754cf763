#include "platform/scene.h"

#include <algorithm>

#include "platform/assert.h"
#include "platform/log.h"

namespace qv {

// ---- Component ----

Scene& Component::scene() const {
  return object_->scene();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!awoken_ || object_->pendingRemoval_) return;
  if (on && object_->activeInHierarchy())
    scene().EnableComponent(*this);
  else if (!on)
    scene().DisableComponent(*this, /*stopRoutines=*/false);  // its sequences go on, as the header says
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!object_->activeInHierarchy()) {
    LogWarning("a sequence cannot start on the inactive object \"" + object_->name + "\"");
    return 0;
  }
  return scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  scene().routines().Stop(id);
}
void Component::StopAllRoutines() {
  scene().routines().StopOwnedBy(this);
}

namespace {
Routine DelayedCall(std::function<void()> call, float delay) {
  co_await Seconds(delay);
  call();
}
}  // namespace

RoutineId Component::Invoke(std::function<void()> call, float delay) {
  return StartRoutine(DelayedCall(std::move(call), delay));
}

// ---- GameObject ----

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  bool nowActive = activeInHierarchy();
  if (wasActive != nowActive && !pendingRemoval_) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
  if (nowActive) {
    if (awaitingWake_) {
      // Woken by the build that created it.
    } else {
      scene_->WakeObject(*this);
    }
  } else {
    for (auto& c : components_) scene_->DisableComponent(*c);
  }
  for (GameObject* child : children_)
    if (child->activeSelf_) child->PropagateActivation(nowActive);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) {
      LogError("an object cannot become a child of its own child: \"" + name + "\"");
      return;
    }
  bool wasActive = activeInHierarchy();
  Vec2 world = position();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  NoteTransformChange();
  if (keepWorld) SetPosition(world);
  bool nowActive = activeInHierarchy();
  if (wasActive != nowActive && !pendingRemoval_) PropagateActivation(nowActive);
}

GameObject* GameObject::FindChild(std::string_view path) const {
  std::string_view head = path, rest;
  if (auto slash = path.find('/'); slash != std::string_view::npos) {
    head = path.substr(0, slash);
    rest = path.substr(slash + 1);
  }
  for (GameObject* child : children_) {
    if (child->pendingRemoval_ || child->name != head) continue;
    if (rest.empty()) return child;
    if (GameObject* found = child->FindChild(rest)) return found;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name : name;
}

Vec2 GameObject::TransformPoint(Vec2 local) const {
  Vec2 p = local;
  for (const GameObject* o = this; o; o = o->parent_) {
    p = Rotate({p.x * o->localScale_.x, p.y * o->localScale_.y}, o->localRotation_) + o->localPosition_;
  }
  return p;
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
  Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_, -localRotation_);
  return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0};
}

Vec2 GameObject::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void GameObject::SetPosition(Vec2 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  NoteTransformChange();
}

void GameObject::NoteTransformChange() {
  if (scene_) ++scene_->transformVersion_;
}

Vec2 GameObject::lossyScale() const {
  Vec2 s = localScale_;
  for (const GameObject* o = parent_; o; o = o->parent_) s = {s.x * o->localScale_.x, s.y * o->localScale_.y};
  return s;
}

float GameObject::rotation() const {
  float r = 0;
  for (const GameObject* o = this; o; o = o->parent_) r += o->localRotation_;
  return r;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  components_.push_back(std::move(component));
  scene_->RegisterComponent(c);
  if (awaitingWake_ || !activeInHierarchy()) return;
  // Added to a live object: it wakes at once.
  c->awoken_ = true;
  c->Awake();
  if (c->enabled_ && activeInHierarchy() && !pendingRemoval_) scene_->EnableComponent(*c);
}

// ---- Scene ----

Scene::Scene() : tweens_(*this) {
  routines_.SetClock([this] { return time_.time; }, [this] { return time_.frameCount; });
  routines_.SetOwnerCheck([this](Component* c) {
    return c == nullptr || (!c->object_->pendingRemoval_ && c->object_->activeInHierarchy());
  });
}

Scene::~Scene() {
  Clear();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& slot = slots_[index];
  slot.object = std::make_unique<GameObject>();
  GameObject& o = *slot.object;
  o.scene_ = this;
  o.id_ = {index, slot.generation};
  o.name = std::move(name);
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  }
  o.orderIndex_ = order_.size();
  order_.push_back(&o);
  ++liveCount_;
  if (buildDepth_ > 0) {
    o.awaitingWake_ = true;
    wakeQueue_.push_back(&o);
  }
  return o;
}

bool Scene::IsAlive(ObjectId id) const {
  return id.index < slots_.size() && slots_[id.index].generation == id.generation && slots_[id.index].object;
}

GameObject* Scene::Get(ObjectId id) const {
  return IsAlive(id) ? slots_[id.index].object.get() : nullptr;
}

void Scene::Destroy(GameObject& object, float delay) {
  if (object.removalRequested_ || object.pendingRemoval_) return;
  if (delay > 0) {
    delayedRemovals_.push_back({object.id(), time_.time + delay});
    return;
  }
  object.removalRequested_ = true;
  pendingRemovals_.push_back(object.id());
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  std::string_view head = nameOrPath, rest;
  if (auto slash = nameOrPath.find('/'); slash != std::string_view::npos) {
    head = nameOrPath.substr(0, slash);
    rest = nameOrPath.substr(slash + 1);
  }
  for (GameObject* o : order_) {
    if (!o || o->pendingRemoval_ || o->name != head) continue;
    if (!rest.empty()) {
      if (o->parent_) continue;  // a path starts at a root
      GameObject* found = o->FindChild(rest);
      if (found && found->activeInHierarchy()) return found;
      continue;
    }
    if (o->activeInHierarchy()) return o;
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (GameObject* o : order_)
    if (o && !o->pendingRemoval_ && o->tag == tag && o->activeInHierarchy()) return o;
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : order_)
    if (o && !o->pendingRemoval_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o);
  return out;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* o : order_)
    if (o && !o->parent_ && !o->pendingRemoval_) out.push_back(o);
  return out;
}

void Scene::RegisterResource(std::string name, Template factory) {
  resources_[std::move(name)] = std::move(factory);
}

bool Scene::HasResource(std::string_view name) const {
  return resources_.count(std::string(name)) > 0;
}

GameObject* Scene::Instantiate(const Template& factory, Vec2 position, GameObject* parent) {
  if (!factory) {
    LogError("instantiate: the template is empty");
    return nullptr;
  }
  GameObject* root = nullptr;
  Build([&] {
    root = &factory(*this);
    if (parent) root->SetParent(parent, false);
    root->SetPosition(position);
  });
  return root;
}

GameObject* Scene::InstantiateResource(std::string_view name, Vec2 position, GameObject* parent) {
  auto it = resources_.find(std::string(name));
  if (it == resources_.end()) {
    LogError("no resource named \"" + std::string(name) + "\"");
    return nullptr;
  }
  return Instantiate(it->second, position, parent);
}

void Scene::Build(const std::function<void()>& builder) {
  ++buildDepth_;
  builder();
  --buildDepth_;
  if (buildDepth_ > 0) return;
  // Wake in creation order; a wake may create more objects, which join the end of the queue.
  for (size_t i = 0; i < wakeQueue_.size(); ++i) {
    GameObject* o = wakeQueue_[i];
    o->awaitingWake_ = false;
    if (!o->pendingRemoval_ && o->activeInHierarchy()) WakeObject(*o);
  }
  wakeQueue_.clear();
}

void Scene::WakeObject(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component* c = o.components_[i].get();
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (c->enabled_ && o.activeInHierarchy() && !o.pendingRemoval_) EnableComponent(*c);
  }
}

void Scene::EnableComponent(Component& c) {
  if (c.enableCalled_ || !c.awoken_) return;
  c.enableCalled_ = true;
  QueueStart(c);
  c.OnEnable();
}

void Scene::QueueStart(Component& c) {
  if (c.started_ || c.awaitingStart_) return;
  c.awaitingStart_ = true;
  pendingStarts_.push_back(&c);
}

void Scene::DisableComponent(Component& c, bool stopRoutines) {
  if (stopRoutines) routines_.StopOwnedBy(&c);
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.OnDisable();
}

void Scene::RegisterComponent(Component* c) {
  c->registryIndex_ = components_.size();
  components_.push_back(c);
  for (int kind = 0; kind < Component::kStepKinds; ++kind) {
    if (!(c->steps_ & (1u << kind))) continue;
    c->stepIndex_[kind] = stepLists_[kind].size();
    stepLists_[kind].push_back(c);
  }
  if (c->listedAs_) {
    std::vector<Component*>& list = listed_[std::type_index(*c->listedAs_)];
    c->listedIndex_ = list.size();
    list.push_back(c);
  }
  QueueStart(*c);
}

void Scene::RemoveSystem(FrameSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Scene::RegisterScene(std::string name, SceneBuilder builder) {
  sceneBuilders_[std::move(name)] = std::move(builder);
}

void Scene::UnregisterScene(std::string_view name) {
  sceneBuilders_.erase(std::string(name));
}

bool Scene::HasScene(std::string_view name) const {
  return sceneBuilders_.count(std::string(name)) > 0;
}

void Scene::LoadScene(std::string name) {
  requestedScene_ = std::move(name);
}

void Scene::DontDestroyOnLoad(GameObject& root) {
  GameObject* top = &root;
  while (top->parent_) top = top->parent_;
  top->persistent_ = true;
}

bool Scene::LoadSceneNow(const std::string& name) {
  auto it = sceneBuilders_.find(name);
  if (it == sceneBuilders_.end()) {
    LogError("no scene named \"" + name + "\"");
    return false;
  }
  for (GameObject* root : RootObjects())
    if (!root->persistent_) Destroy(*root);
  delayedRemovals_.erase(std::remove_if(delayedRemovals_.begin(), delayedRemovals_.end(),
                                        [&](const DelayedRemoval& d) {
                                          GameObject* o = Get(d.id);
                                          while (o && o->parent_) o = o->parent_;
                                          return !o || !o->persistent_;
                                        }),
                         delayedRemovals_.end());
  FlushRemovals();
  activeScene_ = name;
  SceneBuilder builder = it->second;  // the builder may register scenes
  if (beforeSceneBuild_) beforeSceneBuild_(name);
  Build([&] { builder(*this); });
  return true;
}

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
