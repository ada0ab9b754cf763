/*
 * Stores only each object's own flag and local transform, and works out active state and world
 * values by walking up parent_ on every call. SetActive and SetParent compare the hierarchy state
 * before and after their change and pass only a real difference down the tree. Position and parent
 * changes also raise the scene's transformVersion_.
 */
#include <algorithm>

#include "platform/assert.h"
#include "platform/log.h"
#include "platform/scene.h"

// An object's own calls: activation, parents and children, and its transform.
namespace qv {

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  scene_->NoteActivityChange();
  bool nowActive = activeInHierarchy();
  // Under an inactive parent both states are false, so only the object's own flag changes.
  if (wasActive != nowActive && !pendingRemoval_) PropagateActivation(nowActive);
}

// Handles this object's components before its children. A child whose own flag is off is skipped
// with its whole subtree, since that part was inactive before and stays so.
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
  // A loop in the parent chain would make every walk up the tree endless, so it is refused before
  // anything changes.
  for (GameObject* p = parent; p; p = p->parent_)
    if (p == this) {
      LogError("an object cannot become a child of its own child: \"" + name + "\"");
      return;
    }
  bool wasActive = activeInHierarchy();
  // Taken while the old parent still applies. An object at world (5, 0) moved under an unscaled,
  // unrotated parent at (3, 0) gets the local position (2, 0); rotation and scale stay local, so
  // their world values may change.
  Vec2 world = position();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  scene_->NoteActivityChange();
  NoteTransformChange();
  if (keepWorld) SetPosition(world);
  bool nowActive = activeInHierarchy();
  if (wasActive != nowActive && !pendingRemoval_) PropagateActivation(nowActive);
}

// Takes one name per level and tries the next child of the same name when the rest of the path is
// not found under the first.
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

// Each level scales, then rotates, then shifts, from this object outward: local (1, 0) with scale
// 2, no rotation and position (3, 0) gives (5, 0).
Vec2 GameObject::TransformPoint(Vec2 local) const {
  Vec2 p = local;
  for (const GameObject* o = this; o; o = o->parent_) {
    p = Rotate({p.x * o->localScale_.x, p.y * o->localScale_.y}, o->localRotation_) + o->localPosition_;
  }
  return p;
}

// Undoes TransformPoint in reverse, outermost parent first. An axis scaled to 0 cannot be undone
// and gives 0 instead of a division by zero.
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

// The owner is set and the component registered before Awake, so Awake can already use them. On an
// inactive object it stays asleep.
void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->object_ = this;
  components_.push_back(std::move(component));
  scene_->RegisterComponent(c);
  if (awaitingWake_ || !activeInHierarchy()) return;
  // Added to a live object: it wakes at once.
  c->awoken_ = true;
  c->Awake();
  // Checked again because Awake itself may switch off the component or its object, or have it
  // removed.
  if (c->enabled_ && activeInHierarchy() && !pendingRemoval_) scene_->EnableComponent(*c);
}

}  // namespace qv
