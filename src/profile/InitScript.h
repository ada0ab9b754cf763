#pragma once
// `InitScript`, the profile controller: everything the game remembers between runs (lives, gems, boosts, the
// life timer and the moment the game was last left) lives in the preference store under the keys of the
// profile key table. The controller loads the process-wide fields when its scene wakes, changes them through
// the operations below (each writes its key and saves the store at once), writes the volatile values back
// when the application is paused or the controller goes away, and turns a click on a map level into the
// level-start menu.
//
// Every scene that plays or picks levels has one; the game scene adds one to its camera when there is none.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "boosts/BoostType.h"
#include "levels/level_enums.h"
#include "platform/application.h"
#include "platform/scene.h"
#include "profile/ProfileKeys.h"

namespace qv {

class Prefs;

// What the map's level-selected event carries.
struct LevelSelectedArgs {
  int32_t Number = 0;
};

class InitScript : public Component, public ApplicationListener {
 public:
  // ---- process-wide: one copy for the whole run, surviving scene changes ----
  static Ref<InitScript> Instance;  // the controller that woke last
  static int32_t Lifes;
  static constexpr int32_t CapOfLife = kCapOfLife;
  static int32_t Gems;
  static float RestLifeTimer;     // seconds left to the next life; 0 or less: not started
  static std::string DateOfExit;  // local date-time text of the last exit; empty: unknown
  static int32_t openLevel;       // the level last clicked on the map
  static bool sound;              // set by the sound toggles
  static bool music;              // set by the music toggle
  static bool boostPurchased;     // cleared at every wake
  // The wall moment (seconds since the epoch) up to which a running life counter has counted the lives;
  // negative while none counts. The exit time is this moment rather than "now" while it is set, so wall time
  // that no counter saw (a minimised window, then a close) is credited at the next activation.
  static double livesCountedTo;
  // The moment the exit time stands for: the one the lives were counted to, else `now`.
  static double ExitMoment(double now) { return livesCountedTo >= 0 ? livesCountedTo : now; }

  // ---- this controller ----
  int32_t FiveBallsBoost = 0;
  int32_t ColorBallBoost = 0;
  int32_t FireBallBoost = 0;
  bool BoostActivated = false;  // a boost was spent; the next launch clears it
  std::vector<Target> targets;  // target kind per level number (entry 0 unused), filled by the scene
  Target currentTarget = Target::Top;
  int32_t counterForSetPowerOnceTime = 0;
  int32_t ol = 0;  // the number of the level clicked last

  // Stock of a fresh install and of the one-time boost grant.
  static constexpr int32_t kFirstGems = 100;
  static constexpr int32_t kGrantedBoosts = 3;

  // ---- operations: each writes its key and saves the store ----
  void AddGems(int32_t count);
  // Plays `coins`; no balance check (callers compare Gems with the price first).
  void SpendGems(int32_t count);
  void RestoreLifes();
  void AddLife(int32_t count);
  // The lives, clamped to the cap (a larger stored value is written back clamped).
  int32_t GetLife();
  // Nothing when no life is left.
  void SpendLife(int32_t count);
  // Pays the price and stores `count` as the owned number of that boost.
  void BuyBoost(BoostType boostType, int32_t count, int32_t price);
  // Sets BoostActivated, applies the boost (five more moves, or the launcher bubble becomes the boost) and
  // takes one from the stored count.
  void SpendBoost(BoostType boostType);
  void ReloadBoosts();
  // The map's level-selected event: stores the level and opens the level-start menu.
  void OnLevelClicked(const void* sender, const LevelSelectedArgs& args);
  // The owned count of a boost as this controller holds it.
  int32_t BoostCount(BoostType boostType) const;

  // When the scene starts: becomes Instance, loads the profile (the fresh-install stock on a first launch),
  // applies the sound settings and reloads the boosts.
  void Awake() override;
  // Once, after every wake of the scene: the shared settings object "LevelEditorBase" and the persistent ad
  // controllers when they are missing, the one-time boost grant (the counts are reloaded with it) and the
  // start counter.
  void Start() override;
  // Each enabled frame: while the back key is held the exit panel shows.
  void Update() override;
  // Subscribes to the map's level-selected event.
  void OnEnable() override;
  // The scene unloads or the game ends: the volatile values go to the store.
  void OnDisable() override;
  // The window was minimised or hidden (paused) or came back (resumed).
  void OnApplicationPause(bool paused) override;
  // When its object is removed: Instance is cleared if it names this controller.
  void OnDestroy() override;
  // The window gained or lost the focus: the music starts again.
  void OnApplicationFocus(bool focused) override;
  // The local date-time text of the exit time to store now (see ExitMoment).
  std::string ExitTimeText() const;

 private:
  Prefs* prefs() const;
  void Save() const;
  void WriteVolatile(bool withTimerAlways, bool withExitTime);
  void OneTimeBoostGrant();
  uint64_t levelSelectedToken_ = 0;
};

// The level-selected event the profile controller listens to while it is enabled: the map's
// LevelsMap::LevelSelected, raised with the tapped node's number, seen through the profile's own types.
class LevelSelectedEvent {
 public:
  using Handler = std::function<void(const void* sender, const LevelSelectedArgs&)>;
  static uint64_t Subscribe(Handler handler);
  static void Unsubscribe(uint64_t token);
  // Calls the handlers subscribed when it is raised, in the order they subscribed.
  static void Raise(const void* sender, const LevelSelectedArgs& args);
  static bool HasSubscribers();
};

}  // namespace qv
