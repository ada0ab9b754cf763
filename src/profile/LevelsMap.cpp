/*
 * Keeps the map's nodes in step with the stored stars and moves the character between them. A
 * refresh collects the nodes in number order, gives each its stars and lock, and puts the
 * character on the highest open one. A tap passes the lock test, reaches the LevelSelected
 * handlers and, when confirmation is off, goes on to GoToLevel, which teleports or walks. The
 * static functions find the current map through Instance, and the stars come from the override
 * store or from the default one that Awake binds to the preferences.
 */
#include "profile/LevelsMap.h"

#include <algorithm>
#include <string>

#include "engagement/AdController.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "ui/AnimationManager.h"

namespace qv {

Ref<LevelsMap> LevelsMap::Instance;
LevelEvent LevelsMap::LevelSelected;
LevelEvent LevelsMap::LevelReached;
int32_t LevelsMap::lastCharacterLevel_ = 0;
StoreMapProgressManager LevelsMap::defaultStore_;
std::shared_ptr<IMapProgressManager> LevelsMap::override_;

// ---- events ----

LevelEvent::Token LevelEvent::Subscribe(Handler handler) {
  // The counter only moves forward, so a token is not handed out again after its handler is
  // removed.
  handlers_.emplace_back(next_, std::move(handler));
  return next_++;
}

void LevelEvent::Unsubscribe(Token token) {
  std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
}

void LevelEvent::Raise(LevelsMap* sender, int32_t number) const {
  const LevelReachedEventArgs args{number};
  // The loop runs over a copy, so a handler may subscribe or unsubscribe during the call; one
  // removed midway is still called this time, and one added waits for the next raise.
  const auto handlers = handlers_;
  for (const auto& [token, handler] : handlers) handler(sender, args);
}

// ---- the progress store ----

IMapProgressManager* LevelsMap::ProgressManager() {
  // An override wins. The default store counts only while it is bound to preferences, so callers
  // must be ready for null.
  if (override_) return override_.get();
  return defaultStore_.prefs() ? &defaultStore_ : nullptr;
}

void LevelsMap::OverrideMapProgressManager(std::shared_ptr<IMapProgressManager> manager) {
  override_ = std::move(manager);
}

namespace {

int32_t StoredStars(int32_t level) {
  IMapProgressManager* store = LevelsMap::ProgressManager();
  return store ? store->LoadLevelStarsCount(level) : 0;
}

}  // namespace

// A level opens with the first star on the one before it: level 5 is locked while level 4 has 0.
// Level 1 is open at all times, and without a store every level above it is locked.
bool LevelsMap::IsLevelLocked(int32_t number) {
  return number > 1 && StoredStars(number - 1) == 0;
}

// ---- settings of the current map ----

bool LevelsMap::IsStarsEnabled() {
  return Instance && Instance->StarsEnabled;
}

bool LevelsMap::GetIsClickEnabled() {
  return Instance && Instance->IsClickEnabled;
}

bool LevelsMap::GetIsConfirmationEnabled() {
  return Instance && Instance->IsConfirmationEnabled;
}

void LevelsMap::SetStarsEnabled(bool enabled) {
  LevelsMap* map = Instance.get();
  if (!map) return;
  map->StarsEnabled = enabled;
  int32_t demo = 0;
  for (const Ref<MapLevel>& ref : map->nodes_) {
    MapLevel* node = ref.get();
    if (!node) continue;
    // The nodes are given 0, 1, 2, 3, 0 and so on in turn, not their stored stars; RefreshNodes
    // passes the stored counts again.
    node->UpdateStars(demo);
    demo = (demo + 1) % 4;
    if (GameObject* separated = node->StarsHoster.get()) separated->SetActive(enabled);
    if (GameObject* solid = node->SolidStarsHoster.get()) solid->SetActive(enabled);
  }
}

void LevelsMap::SetStarsType(qv::StarsType type) {
  LevelsMap* map = Instance.get();
  if (!map) return;
  map->StarsType = type;
  for (const Ref<MapLevel>& node : map->nodes_)
    if (node) node->UpdateStarsType(type);
}

// ---- selection and moving the character ----

void LevelsMap::OnLevelTapped(int32_t number) {
  AnimationManager::isTap = false;
  OnLevelSelected(number);
}

void LevelsMap::OnLevelSelected(int32_t number) {
  LevelsMap* map = Instance.get();
  if (!map) return;
  // A locked level raises nothing. Levels 1, 6, 11 and so on also ask for an interstitial, after
  // the handlers have run.
  if (LevelSelected.HasSubscribers() && !IsLevelLocked(number)) {
    LevelSelected.Raise(map, number);
    if (number % 5 == 1) RequestInterstitial(map->scene());
  }
  // Reached for a locked number too; GoToLevel makes its own test against the node's lock.
  if (!map->IsConfirmationEnabled) GoToLevel(number);
}

void LevelsMap::GoToLevel(int32_t number) {
  LevelsMap* map = Instance.get();
  MapLevel* node = map ? map->Node(number) : nullptr;
  if (!node) return;
  if (map->TranslationType == TranslationType::Teleportation) {
    if (node->IsLocked) {
      LogDebug("Can't jump to locked level number " + std::to_string(number) + ".");
      return;
    }
    map->Teleport(*node, false);
    return;
  }
  if (node->IsLocked) {
    LogDebug("Can't go to locked level number " + std::to_string(number) + ".");
    return;
  }
  map->Walk(*node);
}

void LevelsMap::PlaceCharacter(MapLevel& node) {
  qv::WaypointsMover* mover = WaypointsMover.get();
  const GameObject* pivot = node.PathPivot.get();
  if (mover && pivot) mover->gameObject().SetPosition(pivot->position());
}

// The level is recorded even when there is no mover or pivot to place. A quiet teleport skips
// ReachLevel, so it neither loads the node's scene nor raises LevelReached.
void LevelsMap::Teleport(MapLevel& node, bool quiet) {
  PlaceCharacter(node);
  CharacterLevel = &node;
  lastCharacterLevel_ = node.Number;
  if (!quiet) ReachLevel(node);
}

// Without a mover or a known starting level there is no path, so the node is reached at once.
// Otherwise CharacterLevel stays the old level until the callback runs, and the callback does
// nothing if the map or the node has gone by then.
void LevelsMap::Walk(MapLevel& node) {
  qv::WaypointsMover* mover = WaypointsMover.get();
  MapLevel* from = CharacterLevel.get();
  if (!mover || !from) {
    Teleport(node, false);
    return;
  }
  Ref<MapLevel> target(node);
  Ref<LevelsMap> self(*this);
  mover->Move(from->PathPivot.get(), node.PathPivot.get(), [self, target] {
    LevelsMap* map = self.get();
    MapLevel* reached = target.get();
    if (!map || !reached) return;
    map->ReachLevel(*reached);
    map->CharacterLevel = reached;
    lastCharacterLevel_ = reached->Number;
  });
}

void LevelsMap::ReachLevel(MapLevel& node) {
  if (!node.SceneName.empty()) scene().LoadScene(node.SceneName);
  if (LevelReached.HasSubscribers()) LevelReached.Raise(this, node.Number);
}

// ---- progress ----

void LevelsMap::CompleteLevel(int32_t number, int32_t starsCount) {
  if (IsLevelLocked(number)) {
    LogDebug("Can't complete locked level " + std::to_string(number) + ".");
    return;
  }
  if (starsCount < 1 || starsCount > 3) {
    LogDebug("Can't complete level " + std::to_string(number) + ". Invalid stars count " +
             std::to_string(starsCount) + ".");
    return;
  }
  // The best result is kept: 2 stars after a stored 3 leave 3. The store is written even when no
  // map is present to refresh.
  if (IMapProgressManager* store = ProgressManager())
    store->SaveLevelStarsCount(number, std::max(store->LoadLevelStarsCount(number), starsCount));
  if (LevelsMap* map = Instance.get()) map->RefreshNodes();
}

void LevelsMap::ClearAllProgress() {
  LevelsMap* map = Instance.get();
  if (!map) return;
  // Only levels that have a node on this map are cleared; the refresh must follow, as the nodes
  // still hold their old stars and locks.
  if (IMapProgressManager* store = ProgressManager())
    for (const Ref<MapLevel>& node : map->nodes_)
      if (node) store->ClearLevelProgress(node->Number);
  map->Refresh();
}

// ---- the refresh ----

MapLevel* LevelsMap::Node(int32_t number) const {
  // When the numbers run from 1 without gaps, level 7 sits at index 6. A gap or a duplicate shifts
  // the places, so the number is checked and the whole list searched if it differs.
  if (number >= 1 && static_cast<size_t>(number) <= nodes_.size())
    if (MapLevel* node = nodes_[static_cast<size_t>(number - 1)].get(); node && node->Number == number)
      return node;
  for (const Ref<MapLevel>& node : nodes_)
    if (node && node->Number == number) return node.get();
  return nullptr;
}

void LevelsMap::CollectNodes() {
  std::vector<MapLevel*> found;
  for (GameObject* root : scene().RootObjects()) root->GetComponentsInChildren(found, true);
  // Node's quick lookup and Refresh's search for the highest open level both rely on this order.
  std::stable_sort(found.begin(), found.end(),
                   [](const MapLevel* a, const MapLevel* b) { return a->Number < b->Number; });
  nodes_.assign(found.begin(), found.end());
}

void LevelsMap::RefreshNodes() {
  CollectNodes();
  for (const Ref<MapLevel>& node : nodes_)
    if (node) node->UpdateState(StoredStars(node->Number), IsLevelLocked(node->Number));
}

void LevelsMap::Refresh() {
  RefreshNodes();
  MapLevel* highest = nullptr;
  // The list is in ascending order, so the last open node seen is the highest.
  for (const Ref<MapLevel>& node : nodes_)
    if (node && !node->IsLocked) highest = node.get();
  if (highest) {
    // After a win that opened a level, the character walks on from where the player last saw it.
    MapLevel* before = Node(lastCharacterLevel_);
    // With the character last on 4 and level 5 now open, it is placed on 4 and walks to 5. The
    // remembered number is static, so it outlives the map object.
    const bool walkOn = before && before != highest && before->Number < highest->Number &&
                        !before->IsLocked && TranslationType == TranslationType::Walk && WaypointsMover;
    Teleport(walkOn ? *before : *highest, true);
    if (walkOn) {
      Ref<MapLevel> target(*highest);
      Ref<LevelsMap> self(*this);
      // The walk ends in a quiet teleport, so arriving after a refresh records the level without
      // loading its scene.
      WaypointsMover->Move(before->PathPivot.get(), highest->PathPivot.get(), [self, target] {
        if (self && target) self->Teleport(*target, true);
      });
    }
  }
  LookAtCharacter();
}

void LevelsMap::LookAtCharacter() {
  qv::MapCamera* camera = MapCamera.get();
  const qv::WaypointsMover* mover = WaypointsMover.get();
  if (camera && mover) camera->SetPosition(mover->gameObject().position());
}

// ---- the pointer ----

Camera* LevelsMap::ViewCamera() const {
  const qv::MapCamera* camera = MapCamera.get();
  return camera ? camera->gameObject().GetComponent<Camera>() : nullptr;
}

// The first caller in a frame takes the sample and later ones share it, so they agree even if the
// camera moves in between. The reference is to a member that the next frame's sample overwrites.
const LevelsMap::Pointer& LevelsMap::PointerThisFrame() {
  const uint64_t frame = scene().time().frameCount;
  if (frame == pointerFrame_) return pointer_;
  pointerFrame_ = frame;
  const Input* input = scene().Service<Input>();
  const Camera* camera = ViewCamera();
  pointer_ = {};
  if (input && camera) {
    pointer_.world = camera->ScreenToWorldPoint(input->pointerPosition());
    pointer_.overUi = input->IsPointerOverUI();
  }
  return pointer_;
}

// ---- lifecycle ----

void LevelsMap::Awake() {
  Instance = this;
  // OnEnable's refresh reads stars through this store unless there is an override, so the binding
  // must be in place by then.
  defaultStore_.Bind(scene().Service<Prefs>());
}

void LevelsMap::OnEnable() {
  if (IsGenerated) Refresh();
}

void LevelsMap::OnDestroy() {
  // If another map has become Instance, the store binding is left to it. An Instance that already
  // reads null still unbinds, so the static store does not keep a pointer to this scene's Prefs.
  if (Instance.get() == this || !Instance) {
    Instance = nullptr;
    defaultStore_.Bind(nullptr);
  }
}

}  // namespace qv
