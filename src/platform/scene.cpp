/*
 * Creates, finds, wakes and removes the objects of a scene, and swaps one named scene for another.
 * Objects live in numbered slots whose generation tells a reused slot from its earlier occupant,
 * while a separate list keeps creation order for the lookups. Objects made inside Build are queued
 * and get Awake and OnEnable only when the outermost call ends. Destroy merely records a request;
 * loading a scene flushes those requests before the new builder runs.
 */
#include "platform/scene.h"

#include <algorithm>

#include "platform/assert.h"
#include "platform/log.h"

// The scene: creating, finding and removing objects, templates and resources, components' registration, and
// scene loading.
namespace qv {

Scene::Scene() : tweens_(*this) {
  routines_.SetClock([this] { return time_.time; }, [this] { return time_.frameCount; });
  // A sequence without an owner may always run. The owner's enabled flag is not looked at, only
  // its object's state.
  routines_.SetOwnerCheck([](Component* c) {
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
  // With slot 3 now at generation 2, an id {3, 1} from an earlier occupant fails the generation
  // test; a default id already fails the index test.
  return id.index < slots_.size() && slots_[id.index].generation == id.generation && slots_[id.index].object;
}

GameObject* Scene::Get(ObjectId id) const {
  return IsAlive(id) ? slots_[id.index].object.get() : nullptr;
}

void Scene::Destroy(GameObject& object, float delay) {
  if (object.removalRequested_ || object.pendingRemoval_) return;
  // A delayed request leaves the object unmarked, so it can still be destroyed at once meanwhile.
  // The id is kept instead of a pointer because the object may be gone by then.
  if (delay > 0) {
    delayedRemovals_.push_back({object.id(), time_.time + delay});
    return;
  }
  object.removalRequested_ = true;
  pendingRemovals_.push_back(object.id());
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
  std::string_view head = nameOrPath, rest;
  // "Canvas/PreTutorial/Close" gives head "Canvas" and rest "PreTutorial/Close"; a plain name
  // leaves rest empty and may match at any depth.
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
    // The parent comes first because SetPosition takes world coordinates: the requested position
    // then holds whatever the parent's transform is. Inside Build, both are settled before any
    // Awake of the new tree.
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
    // The depth is back at 0 here, so a Build called from an Awake walks the whole queue itself
    // and clears it, which ends this loop too. Flags on the components keep a second visit from
    // repeating Awake or OnEnable.
    GameObject* o = wakeQueue_[i];
    o->awaitingWake_ = false;
    if (!o->pendingRemoval_ && o->activeInHierarchy()) WakeObject(*o);
  }
  wakeQueue_.clear();
}

void Scene::WakeObject(GameObject& o) {
  // Indexed because an Awake may add components to this object and so move the list. It may also
  // disable or deactivate, hence the fresh test before enabling.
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
  // Set before OnEnable runs, so a nested call cannot run it twice.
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
  // Comes before the early return, so sequences stop even when the component is already disabled
  // or OnEnable never ran.
  if (stopRoutines) routines_.StopOwnedBy(&c);
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  c.OnDisable();
}

void Scene::RegisterComponent(Component* c) {
  c->registryIndex_ = components_.size();
  components_.push_back(c);
  for (int kind = 0; kind < Component::kStepKinds; ++kind) {
    // A steps_ value of 5 (binary 101) puts the component on lists 0 and 2, the fixed and late
    // steps, and stores its place in each.
    if (!(c->steps_ & (1u << kind))) continue;
    c->stepIndex_[kind] = stepLists_[kind].size();
    stepLists_[kind].push_back(c);
  }
  if (c->listedAs_) {
    std::vector<Component*>& list = listed_[std::type_index(*c->listedAs_)];
    c->listedIndex_ = list.size();
    list.push_back(c);
    NoteActivityChange();
  }
  QueueStart(*c);
}

const std::vector<Component*>* Scene::ActiveListed(const std::type_info& type) const {
  const std::type_index key(type);
  auto all = listed_.find(key);
  if (all == listed_.end()) return nullptr;
  ActiveList& active = activeListed_[key];
  // A new entry has version 0 while the scene's count starts at 1, so the first request fills it.
  // A rebuild also changes the list behind pointers handed out earlier.
  if (active.version != activityVersion_) {
    active.components.clear();
    for (Component* c : all->second)
      if (c && !c->object_->pendingRemoval_ && c->object_->activeInHierarchy())
        active.components.push_back(c);
    active.version = activityVersion_;
  }
  return &active.components;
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

std::vector<std::string> Scene::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, builder] : sceneBuilders_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

void Scene::LoadScene(std::string name) {
  // Only the name is kept: a second call before the load replaces the first, and an unknown name
  // goes unnoticed here.
  requestedScene_ = std::move(name);
}

void Scene::DontDestroyOnLoad(GameObject& root) {
  // The mark goes on the topmost ancestor because LoadSceneNow tests roots only.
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
  // A timed removal outlives the load only if its object's root is persistent; the rest are
  // dropped along with their objects.
  delayedRemovals_.erase(std::remove_if(delayedRemovals_.begin(), delayedRemovals_.end(),
                                        [&](const DelayedRemoval& d) {
                                          GameObject* o = Get(d.id);
                                          while (o && o->parent_) o = o->parent_;
                                          return !o || !o->persistent_;
                                        }),
                         delayedRemovals_.end());
  // Must precede the build, or lookups made by the new builder could still find the old scene's
  // objects.
  FlushRemovals();
  activeScene_ = name;
  LogDebug("scene: " + name);  // which screen is up, for a look at a window's log (`play --verbose`)
  // Running a copy keeps the function alive even if the builder replaces or unregisters its own
  // entry.
  SceneBuilder builder = it->second;  // the builder may register scenes
  if (beforeSceneBuild_) beforeSceneBuild_(name);
  Build([&] { builder(*this); });
  return true;
}

}  // namespace qv
