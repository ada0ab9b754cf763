#pragma once
// `LevelsMap`: the level map's controller, one per map scene, reachable through `Instance` while it lives.
//
// Progress is the best stars of each level in the progress store (the preference store by default): level 1
// is always open, any other level is open once the level before it has at least one star. Each time the map
// is enabled (the map scene loads) every node shows its stored stars and lock, the character stands on the
// highest open level (walking there from where it stood last, when a win has just opened a new level) and the
// camera looks at it.
//
// Tapping an open node raises `LevelSelected` (the profile controller turns it into the level-start menu)
// and, on levels 1, 6, 11, ..., asks the ad controller for an interstitial. Locked levels are refused with a
// log line.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene.h"
#include "profile/IMapProgressManager.h"
#include "profile/MapCamera.h"
#include "profile/MapLevel.h"
#include "profile/StoreMapProgressManager.h"
#include "profile/WaypointsMover.h"

namespace qv {

class Camera;
class LevelsMap;

enum class TranslationType { Teleportation = 0, Walk = 1 };

struct LevelReachedEventArgs {
  int32_t Number = 0;
};

// A map event: handlers are called with the map controller and the level, in the order they subscribed.
class LevelEvent {
 public:
  using Handler = std::function<void(LevelsMap* sender, const LevelReachedEventArgs& args)>;
  using Token = uint64_t;
  Token Subscribe(Handler handler);
  void Unsubscribe(Token token);
  bool HasSubscribers() const { return !handlers_.empty(); }
  // Handlers may subscribe or unsubscribe while it runs; the list as it was when raised is called.
  void Raise(LevelsMap* sender, int32_t number) const;

 private:
  std::vector<std::pair<Token, Handler>> handlers_;
  Token next_ = 1;
};

class LevelsMap : public Component {
 public:
  // ---- process-wide ----
  static Ref<LevelsMap> Instance;
  static LevelEvent LevelSelected;
  static LevelEvent LevelReached;

  // ---- settings of the map scene ----
  bool IsGenerated = false;  // the nodes exist; the map refreshes itself only when set
  int32_t Count = 10;        // level nodes the map was laid out with
  Ref<qv::WaypointsMover> WaypointsMover;
  Ref<MapLevel> CharacterLevel;  // where the character stands (runtime)
  qv::TranslationType TranslationType = TranslationType::Walk;
  bool StarsEnabled = true;
  qv::StarsType StarsType = StarsType::Separated;
  bool ScrollingEnabled = true;
  Ref<qv::MapCamera> MapCamera;
  bool IsClickEnabled = true;
  bool IsConfirmationEnabled = false;  // a selection does not move the character by itself

  // ---- operations ----
  static bool IsLevelLocked(int32_t number);
  static void OnLevelSelected(int32_t number);
  // A tap on a node: the menu controller's post-win marker is cleared, then the level is selected.
  static void OnLevelTapped(int32_t number);
  static void GoToLevel(int32_t number);
  static void CompleteLevel(int32_t number, int32_t starsCount = 1);
  static void ClearAllProgress();
  static void OverrideMapProgressManager(std::shared_ptr<IMapProgressManager> manager);
  // The store in use: the override, else the preference store of the map scene; null with neither.
  static IMapProgressManager* ProgressManager();
  static bool IsStarsEnabled();
  static bool GetIsClickEnabled();
  static bool GetIsConfirmationEnabled();
  // Layout aids: a demonstration star count cycling 0..3 along the nodes, shown or hidden.
  static void SetStarsEnabled(bool enabled);
  static void SetStarsType(qv::StarsType type);
  // Forgets where the character stood last, so the next map shown places it without a walk (a new run).
  static void ForgetCharacterLevel() { lastCharacterLevel_ = 0; }

  // Where the pointer is on the map this frame, worked out once a frame for every node: its world point and
  // whether a UI element (the HUD, a menu) is over it there.
  struct Pointer {
    Vec2 world;
    bool overUi = true;
  };
  const Pointer& PointerThisFrame();
  Camera* ViewCamera() const;

  // The nodes in level order (shown or not).
  const std::vector<Ref<MapLevel>>& nodes() const { return nodes_; }
  MapLevel* Node(int32_t number) const;
  // Every node's stars and lock from the store (the first two steps of the refresh).
  void RefreshNodes();
  // The whole refresh: nodes, character, camera.
  void Refresh();

  // When first active: becomes `Instance`, binds the default store to the scene's preferences.
  void Awake() override;
  // Each time the map is enabled: the refresh, when the nodes exist.
  void OnEnable() override;
  // When the map goes: `Instance` is cleared, the default store forgets the scene's preferences.
  void OnDestroy() override;

 private:
  void CollectNodes();
  void PlaceCharacter(MapLevel& node);
  void Teleport(MapLevel& node, bool quiet);
  void Walk(MapLevel& node);
  void ReachLevel(MapLevel& node);
  void LookAtCharacter();

  std::vector<Ref<MapLevel>> nodes_;
  Pointer pointer_;
  uint64_t pointerFrame_ = UINT64_MAX;
  // The level the character stood on when a map was last shown in this run: after a win the character
  // walks on from there to the newly opened level.
  static int32_t lastCharacterLevel_;
  static StoreMapProgressManager defaultStore_;
  static std::shared_ptr<IMapProgressManager> override_;
};

}  // namespace qv
