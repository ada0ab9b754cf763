#pragma once
// The turn controller `mainscript`, on the main camera: prepares the scene, processes every shot that has
// come to rest (the turn step), keeps the drop timer, and tests every frame whether the level is won or lost.
//
// Its operations belong to several subsystems and are defined in their folders: the launcher queue in
// shooter/, colour groups, falling and scoring in matching/, targets, creatures and the outcome in flow/,
// boosts in boosts/.
#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

#include "levels/ball_color.h"
#include "levels/level_enums.h"
#include "platform/scene.h"
#include "platform/vec3.h"
#include "shooter/ball_list.h"

namespace qv {

class creatorBall;

class mainscript : public Component {
 public:
  // ---- the level and the shot of this turn ----
  static Ref<mainscript> Instance;  // the controller of the current game scene, set by its start step
  int32_t currentLevel = 0;         // the level being played
  Ref<GameObject> checkBall;        // the shot that has come to rest and waits for the turn step
  Ref<GameObject> newBall;          // the shot of the current turn; while set the level cannot be lost
  Ref<GameObject> newBall2;         // the shot in flight (launch guard)
  int32_t bounceCounter = 0;        // settled shots in a row that popped nothing
  float dropDownTime = 0;           // the drop timer: a game time in seconds, or 0 when not armed
  bool arcadeMode = false;          // scene: enables the timed row drop
  float ArcadedropDownTime = 0;     // next time of the timed row drop
  bool noSound = false;             // sounds switched off in the profile
  bool gameOver = false;            // scene: while true, shots do not move
  bool isPaused = false;            // scene: copied by bubbles when they start
  float bottomBorder = 0, topBorder = 0, leftBorder = 0, rightBorder = 0, gameOverBorder = 0;  // scene
  Ref<GameObject> TopBorder;         // scene: the top border object
  Ref<GameObject> Balls;             // scene: the bubble container "-Ball"
  Ref<qv::creatorBall> creatorBall;  // the field builder, found on "Creator" when the controller wakes

 private:
  int32_t TargetCounter = 0;  // target progress; also TargetCounter1

 public:
  int32_t TotalTargets = 0;                  // animals of an Animals level (set by the level reader)
  int32_t stars = 0;                         // stars earned so far in this level
  std::vector<Ref<GameObject>> starsObject;  // the three HUD star pictures
  int32_t bestScoreBeforeWin = 0;            // the level's stored best score as the win began (0: none)
  HitAnimTable animTable;                    // bubbles already playing the hit wave
  static int32_t stage;                      // selects the miss threshold; nothing changes it from 1
  static bool StopControl;                   // blocks launching

  // ---- score, combos and the pots' multiplier ----
  static int32_t Score;  // the level score, 0 when the game scene starts; raised only through PopupScore
  static int32_t doubleScore;  // pot multiplier: 1, or 2 while a combo of 6 or more runs
 private:
  int32_t _ComboCount = 0;  // the store of ComboCount

 public:
  Template popupScore;         // scene: the floating points label
  Ref<GameObject> perfect;     // scene: the praise picture
  Ref<GameObject> FireEffect;  // scene: shown while doubleScore is 2
  int32_t potSounds = 0;       // pot splashes in the last 0.2 s
  int32_t bugSounds = 0;       // spider hits in the last 0.3 s
  static Vec3 lastBall;        // where the last shot came to rest

  // ---- what pops and what no longer hangs from anything ----
  int32_t countOfPreparedToDestroy = 0;           // size of the last group list, repeats included
  BallList controlArray;                          // bubbles known to be anchored in this floating check
  std::unordered_set<uint64_t> controlArrayKeys;  // the same bubbles by object key, for quick lookups
  int32_t arraycounter = 0;                       // recursion steps of the anchor search
  bool destringAloneBall = false;                 // the floating check walks the field
  bool dropingDown = false;
  int32_t floatingChecksRunning = 0;  // floating checks under way, from their first wait to their end

  // ---- the launcher and the boosts ----
  Ref<GameObject> boxCatapult, boxFirst, boxSecond;         // launcher cells
  Ref<GameObject> boosts;                                   // the boost panel of the HUD
  std::vector<Ref<GameObject>> locksBoosts;                 // lock pictures of the boost buttons
  Ref<GameObject> arrows;                                   // the swap hint
  Ref<GameObject> five_Power, Color_Power, fireBust_Power;  // the three boost buttons
  Ref<GameObject> finger;                                   // the tutorial finger
  bool BoostChanging = false;
  static std::map<int32_t, BallColor> colorsDict;  // colours present in the field, keys 0, 1, 2, ...
  Ref<GameObject> ElectricLiana;
  Template BonusLiana, BonusScore;  // bonus templates
  int32_t BonusLianaCounter = 0;
  static bool ElectricBoost;

  // ---- butterflies ----
  int32_t revertButterFly = 1;  // direction switch of the butterfly spawner

  // ---- engine steps ----
  // When the game scene is built, before any start step: counts the level, reads the profile values, finds
  // the field builder on "Creator", starts the arrow hint.
  void Awake() override;
  // After GamePlay's start step and before creatorBall's: Instance, score reset, sound flag, state
  // BlockedGame.
  void Start() override;
  // Every frame: volume, turn step, timed row drop, drop timer, outcome checks, star step.
  void Update() override;
  // When the controller's object is removed: Instance is cleared if it names this controller.
  void OnDestroy() override;

  // ---- the turn step and winning or losing ----
  void TurnStep();
  // The outcome checks in their order; true when one of them switched the state.
  bool CheckOutcome();
  // The miss threshold of the turn step: 1 at stages 1, 2 and from 9; 2 at stages 3 to 8.
  static int32_t MissThreshold(int32_t stage);
  int32_t TargetCounter1() const { return TargetCounter; }
  void SetTargetCounter1(int32_t value) { TargetCounter = value; }

  // ---- the stars the score has reached (flow/) ----
  void StarStep();
  // Keeps the level's stored best score as it was before this play's win writes over it; the result screen
  // shows it as "Best".
  void RememberBestBeforeWin();

  // ---- points, popups and the combo (matching/) ----
  void PopupScore(int32_t value, Vec3 pos);
  int32_t ComboCount() const { return _ComboCount; }
  void SetComboCount(int32_t value);

  // ---- the bubbles waiting in the launcher and their colours (shooter/) ----
  GameObject* createFirstBall(Vec3 vector3);
  void GetColorsInGame();
  void SetColorsForNewBall();
  void ChangeBoost();
  Routine CheckColors();
  Routine ShowArrows();

  // ---- what pops and what falls after a shot (matching/) ----
  void connectNearBallsGlobal();
  Routine destroyAloneBall();
  void destroy(const BallList& b);  // drops every bubble of b
  void destroy(GameObject* b);      // the silent burst
  void destroyAllballs();
  static bool findInArray(const BallList& b, const GameObject* obj) { return ListHolds(b, obj); }
  void explode(GameObject*) {}  // no effect
  void playPop() {}             // no effect

  // ---- the level's target, its animals, spiders and butterflies (flow/) ----
  void CheckFreeChicken();
  Routine CheckFreeChickenCor();
  void DestroyBugs();
  Routine startButterfly();

  // ---- the liana and score pick-ups (boosts/) ----
  void SwitchLianaBoost();
  Routine startBonusLiana();
  Routine startBonusScore();

  // ---- moving the field as it is cleared (field/) ----
  void dropDown();
  void CheckBallsBorderCross();

  // ---- which bubble sits in which cell (field/) ----
  // The turn controller's rebuild: radius 0.1, copies the cell's offset into the bubble's bouncer, then 0.2
  // s.
  Routine getBallsForMesh();
};

}  // namespace qv
