#pragma once
// The scene graph: game objects with name, tag, layer, parent and children and a 2D transform; components
// with the usual lifecycle steps; handles that read as empty once their object is gone; templates; scene
// loading by name.
//
// Ownership: the Scene owns every object, each object owns its components. Everyone else holds Ref<T> handles
// (slot index + generation). Removal is deferred to the end of the frame, so a Ref stays valid for the rest
// of the frame in which Destroy was called and reads as empty from then on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace qv {

class Scene;
class GameObject;
class Collider;
struct Collision;

struct ObjectId {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool valid() const { return index != UINT32_MAX; }
};

// Engine services that run at fixed points of the frame (physics, input, rendering). See FrameLoop for the
// order.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void BeginFrame() {}               // before anything else: sample input
  virtual void PhysicsStep(float /*dt*/) {}  // after the physics-step handlers: simulate, deliver contacts
  virtual void AfterPhysicsStep() {}         // after sequences waiting for the physics step
  virtual void Render() {}                   // after late steps
  virtual void EndFrame() {}                 // after removals
};

class Component {
 public:
  // The per-step calls, as bits: FixedUpdate, Update, LateUpdate. Two more lists spare the renderer and the
  // UI a look at every component each frame: kDrawn for a class that declares `kDrawnByRenderer` (world
  // drawables), kCanvas for one that declares `kUiCanvas`.
  static constexpr int kStepKinds = 5;
  static constexpr uint8_t kFixedStep = 1, kFrameStep = 2, kLateStep = 4, kEveryStep = 7, kDrawn = 8,
                           kCanvas = 16;

  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *object_; }
  Scene& scene() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Once, when the object is first active; every component of the same template or scene build already
  // exists.
  virtual void Awake() {}
  // Each time the component becomes enabled on an active object (after Awake the first time).
  virtual void OnEnable() {}
  // Once, before the first physics step or frame step; after every Awake of the same scene load.
  virtual void Start() {}
  // Every frame, after the frame's physics steps.
  virtual void Update() {}
  // Every fixed 0.02 s physics step, before the simulation advances.
  virtual void FixedUpdate() {}
  // Every frame, after sequences and tweens.
  virtual void LateUpdate() {}
  // When the component is disabled or its object deactivated or removed.
  virtual void OnDisable() {}
  // When the object is removed (only if Awake ran); other objects may already be gone.
  virtual void OnDestroy() {}
  // A solid contact began (after the physics step that found it). Both sides are told.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  // A trigger overlap began (after the physics step that found it). Both sides are told.
  virtual void OnTriggerEnter(Collider& /*other*/) {}

  // Timed sequences belong to this component: they stop when its object is removed or deactivated.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  // Runs the call after the delay in game time, unless the object is gone or inactive by then.
  RoutineId Invoke(std::function<void()> call, float delay);

 private:
  friend class Scene;
  friend class GameObject;
  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;   // OnEnable ran and OnDisable has not
  bool awaitingStart_ = false;  // on the scene's list of components to start
  size_t registryIndex_ = 0;    // place in the scene's component list
  // The per-step calls the component's class overrides (all, unless added through AddComponent<T>): the scene
  // walks only those components in each step.
  uint8_t steps_ = kEveryStep;
  size_t stepIndex_[kStepKinds] = {};         // place in the scene's list of each step it takes
  const std::type_info* listedAs_ = nullptr;  // the scene's list it is on (Scene::ForEachListed), if any
  size_t listedIndex_ = 0;
};

// The per-step calls class T overrides. A call T does not declare (nor any class between it and Component) is
// Component's own empty one, so the scene need not make it.
template <class T>
constexpr uint8_t StepsOverriddenBy() {
  using Empty = void (Component::*)();
  uint8_t steps = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Empty>) steps |= Component::kFixedStep;
  if constexpr (!std::is_same_v<decltype(&T::Update), Empty>) steps |= Component::kFrameStep;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Empty>) steps |= Component::kLateStep;
  return steps;
}

class GameObject {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Scene& scene() const { return *scene_; }
  ObjectId id() const { return id_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool persistent() const { return persistent_; }
  // Destroy was called; the object stays in lookups and keeps running until the removal takes effect.
  bool pendingRemoval() const { return removalRequested_; }

  // Hierarchy. keepWorld keeps the world position when the parent changes.
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  void SetParent(GameObject* parent, bool keepWorld = true);
  // Finds a descendant by name or "A/B" path, active or not.
  GameObject* FindChild(std::string_view path) const;
  // Full path from the root, e.g. "Canvas/PreTutorial/Close".
  std::string Path() const;

  // Transform. Positions carry a z for drawing order only; world values compose through the parents.
  Vec2 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 p) {
    localPosition_ = p;
    NoteTransformChange();
  }
  Vec2 position() const;
  void SetPosition(Vec2 world);
  float z = 0;
  Vec2 localScale() const { return localScale_; }
  void SetLocalScale(Vec2 s) {
    localScale_ = s;
    NoteTransformChange();
  }
  Vec2 lossyScale() const;
  float localRotation() const { return localRotation_; }  // degrees about z, counter-clockwise
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    NoteTransformChange();
  }
  float rotation() const;
  // Maps a point from this object's local space to world space.
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    owned->steps_ = StepsOverriddenBy<T>();
    if constexpr (requires { typename T::ListedAs; }) owned->listedAs_ = &typeid(typename T::ListedAs);
    T& ref = *owned;
    AttachComponent(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (auto* t = GetComponent<T>(); t && (includeInactive || activeInHierarchy())) return t;
    for (GameObject* child : children_)
      if (includeInactive || child->activeInHierarchy())
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Rises with the order objects were created in (the numbers themselves change as removed ones are let go).
  size_t creationRank() const { return orderIndex_; }

 private:
  friend class Scene;
  friend class Component;
  void AttachComponent(std::unique_ptr<Component> component);
  void PropagateActivation(bool nowActive);
  void NoteTransformChange();

  Scene* scene_ = nullptr;
  ObjectId id_;
  bool activeSelf_ = true;
  bool persistent_ = false;
  bool removalRequested_ = false;
  bool pendingRemoval_ = false;  // its removal is being carried out
  bool awaitingWake_ = false;
  size_t orderIndex_ = 0;  // place in the scene's creation-order list
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec2 localPosition_;
  Vec2 localScale_{1, 1};
  float localRotation_ = 0;
};

// A handle to an object or a component that reads as empty once the object's removal has taken effect.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) { Reset(other.get()); }

  T* get() const;
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void Reset(T* target = nullptr);
  ObjectId objectId() const { return id_; }

 private:
  Scene* scene_ = nullptr;
  ObjectId id_;
  T* ptr_ = nullptr;
};

// A factory that builds an object tree and returns its root ("templates" and "named resources").
using Template = std::function<GameObject&(Scene&)>;
using SceneBuilder = std::function<void(Scene&)>;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Objects. A new object is active and a root unless a parent is given.
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Removes the object and its children at the end of the current frame, or after the delay in game time.
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(GameObject* object, float delay = 0) {
    if (object) Destroy(*object, delay);
  }
  bool IsAlive(ObjectId id) const;
  GameObject* Get(ObjectId id) const;
  size_t objectCount() const { return liveCount_; }

  // Lookups among active objects, in creation order. Find accepts a name or a path "Canvas/PreTutorial".
  GameObject* Find(std::string_view nameOrPath) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (GameObject* o : order_)
      if (o && !o->pendingRemoval_ && o->activeInHierarchy())
        for (auto& c : o->components_)
          if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* FindObjectOfType() const {
    for (GameObject* o : order_)
      if (o && !o->pendingRemoval_ && o->activeInHierarchy())
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  std::vector<GameObject*> RootObjects() const;
  // Visits every component listed as T (a class that declares `using ListedAs = T;`, and its subclasses) on
  // an active object, in the order the components were added (GameObject::creationRank tells the order of
  // their objects). The renderer and the UI find what they draw this way every frame, without looking at
  // every component of the scene as FindObjectsOfType does.
  // Only the active ones are visited: the list of those is made again only after something was activated,
  // deactivated, moved to another parent, listed or removed, so a map whose hidden stretches hold thousands
  // of pictures costs what its shown ones do.
  template <class T, class F>
  void ForEachListed(F&& visit) const {
    const std::vector<Component*>* active = ActiveListed(typeid(T));
    if (!active) return;
    // Checked again as visited: a visitor may deactivate what comes after it.
    for (size_t i = 0; i < active->size(); ++i)
      if (Component* c = (*active)[i]; !c->object_->pendingRemoval_ && c->object_->activeInHierarchy())
        visit(*static_cast<T*>(c));
  }
  // Visits every active object in creation order, as the lookups see them. The visitor must not create or
  // remove objects.
  template <class F>
  void ForEachActiveObject(F&& visit) const {
    for (GameObject* o : order_)
      if (o && !o->pendingRemoval_ && o->activeInHierarchy()) visit(*o);
  }

  // Templates and named resources ("Prefabs/TargetStar"). Instantiated objects wake after the whole tree
  // exists.
  void RegisterResource(std::string name, Template factory);
  bool HasResource(std::string_view name) const;
  GameObject* Instantiate(const Template& factory, Vec2 position, GameObject* parent = nullptr);
  GameObject* InstantiateResource(std::string_view name, Vec2 position, GameObject* parent = nullptr);

  // Scenes by name. LoadScene takes effect at the end of the frame; LoadSceneNow at once (outside a frame).
  void RegisterScene(std::string name, SceneBuilder builder);
  void UnregisterScene(std::string_view name);
  bool HasScene(std::string_view name) const;
  // The names of the scenes registered, in alphabetical order.
  std::vector<std::string> SceneNames() const;
  void LoadScene(std::string name);
  bool LoadSceneNow(const std::string& name);
  // Told the name of each scene about to be built, once the old scene's objects are gone (their disable
  // steps have run) and before the new scene's first object is made.
  void SetBeforeSceneBuild(std::function<void(const std::string&)> listener) {
    beforeSceneBuild_ = std::move(listener);
  }
  const std::string& activeSceneName() const { return activeScene_; }
  void DontDestroyOnLoad(GameObject& root);

  // Runs the builder so that every object it makes wakes only after the builder returns, in creation order.
  void Build(const std::function<void()>& builder);

  // Services reached by type: physics, input, audio, rendering, preferences, resources...
  template <class S>
  S* Service() const {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second);
  }
  template <class S>
  void SetService(S* service) {
    if (service)
      services_[std::type_index(typeid(S))] = service;
    else
      services_.erase(std::type_index(typeid(S)));
  }
  void AddSystem(FrameSystem* system) { systems_.push_back(system); }
  void RemoveSystem(FrameSystem* system);
  const std::vector<FrameSystem*>& systems() const { return systems_; }

  // Rises whenever an object's position, rotation, scale or parent changes, so a service that mirrors
  // transforms (physics) can skip its pass when nothing has moved.
  uint64_t transformVersion() const { return transformVersion_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  RoutineRunner& routines() { return routines_; }
  Tweens& tweens() { return tweens_; }
  Random& random() { return random_; }

  // Frame steps, called by FrameLoop in its fixed order.
  void RunPendingStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  // Carries out removals that are due (deferred and delayed) and then a requested scene load.
  void EndOfFrameRemovals();
  // Removes every object now, persistent ones included (end of a run).
  void Clear();

 private:
  friend class GameObject;
  friend class Component;
  struct Slot {
    std::unique_ptr<GameObject> object;
    uint32_t generation = 1;
  };
  struct DelayedRemoval {
    ObjectId id;
    double at;
  };

  void RegisterComponent(Component* c);
  void WakeObject(GameObject& o);
  void EnableComponent(Component& c);
  // Puts a component that has not started on the list of those to start (once).
  void QueueStart(Component& c);
  // Deactivation and removal stop the component's sequences; disabling the component alone does not.
  void DisableComponent(Component& c, bool stopRoutines = true);
  void FlushRemovals();
  void RemoveNow(GameObject& o);
  // Something may have become active or inactive, or joined or left a list: the active lists are stale.
  void NoteActivityChange() { ++activityVersion_; }
  const std::vector<Component*>* ActiveListed(const std::type_info& type) const;
  template <class F>
  void ForEachComponent(int stepKind, F&& f);

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<GameObject*> order_;  // creation order; null where removed until compacted
  size_t liveCount_ = 0;
  std::vector<Component*> components_;  // creation order; null where removed until compacted
  // For each per-step call, the components that make it, in creation order (null where removed until
  // compacted).
  std::vector<Component*> stepLists_[Component::kStepKinds];
  // The components listed by class (see ForEachListed), in creation order; null where removed until
  // compacted.
  std::unordered_map<std::type_index, std::vector<Component*>> listed_;
  // The listed components on active objects as of activity version `version` (see ForEachListed).
  struct ActiveList {
    uint64_t version = 0;
    std::vector<Component*> components;
  };
  mutable std::unordered_map<std::type_index, ActiveList> activeListed_;
  uint64_t activityVersion_ = 1;
  std::vector<Component*> pendingStarts_;
  std::vector<ObjectId> pendingRemovals_;
  std::vector<DelayedRemoval> delayedRemovals_;
  std::vector<GameObject*> wakeQueue_;
  int buildDepth_ = 0;
  bool compactNeeded_ = false;
  uint64_t transformVersion_ = 0;

  std::unordered_map<std::string, Template> resources_;
  std::unordered_map<std::string, SceneBuilder> sceneBuilders_;
  std::function<void(const std::string&)> beforeSceneBuild_;
  std::string activeScene_;
  std::string requestedScene_;

  std::unordered_map<std::type_index, void*> services_;
  std::vector<FrameSystem*> systems_;
  Time time_;
  RoutineRunner routines_;
  Tweens tweens_;
  Random random_;
};

namespace detail {
inline GameObject* OwnerOf(GameObject* o) {
  return o;
}
inline GameObject* OwnerOf(Component* c) {
  return c ? &c->gameObject() : nullptr;
}
}  // namespace detail

template <class T>
void Ref<T>::Reset(T* target) {
  ptr_ = target;
  GameObject* owner = target ? detail::OwnerOf(const_cast<std::remove_const_t<T>*>(target)) : nullptr;
  scene_ = owner ? &owner->scene() : nullptr;
  id_ = owner ? owner->id() : ObjectId{};
}

template <class T>
T* Ref<T>::get() const {
  return (scene_ && scene_->IsAlive(id_)) ? ptr_ : nullptr;
}

}  // namespace qv
