#pragma once
// The bubble record `ball`: one per bubble, whether it hangs in the field, waits in the launcher or flies. It
// holds the flight, placement, burst and fall state. Field bubbles carry it disabled (they never run the
// flight logic); launcher bubbles run it until they settle.
//
// Behaviour lives with the subsystem that owns it: flight in shooter/ball_flight.cpp, snapping in
// shooter/ball_snap.cpp, colour groups and bursts in matching/ball_groups.cpp, falling in
// matching/ball_fall.cpp.
#include <string>
#include <vector>

#include "boosts/BoostType.h"
#include "platform/scene.h"
#include "platform/vec3.h"
#include "shooter/ball_list.h"

namespace qv {

class mainscript;

// A ray hit kept by the record; the record never reads or writes these (kept for its layout).
struct BallRayHit {
  Vec2 point;
  Vec2 normal;
  float distance = 0;
};

class ball final : public Component {
 public:
  // ---- fields, in declaration order ----
  std::vector<std::string> sprites;  // editor; not read (colour pictures come from ColorBallScript)
  std::vector<std::string> boosts;   // editor; [0] the colour-ball look, [1] the fire-ball look
  bool isTarget = false;             // counts towards the top target of a Vertical level
  Vec2 speed{250, 250};              // set to the unit aim direction at launch
  Vec3 target;                       // release point while flying; (0, 0, 0) once stopped
  Vec2 worldPos;                     // release point in world coordinates
  Vec3 forceVect;                    // not used
  bool setTarget = false;            // in flight
  float startTime = 0;               // game time of launch
  float duration = 1;                // not read
  Ref<GameObject> mesh;              // the cell this bubble occupies (set by Grid::SetBusy)
  std::vector<Vec2> meshArray;       // not used
  bool findMesh = false;             // stopped and searching for a free cell
  Vec3 dropTarget;                   // position when started, refreshed at launch and during the search
  float row = 0;                     // not used
  std::string str;                   // not used
  bool newBall = false;              // ready in the catapult, may be launched
  float mTouchOffsetX = 0, mTouchOffsetY = 0;
  float xOffset = 0, yOffset = 0;
  Vec3 targetPosition;      // not used
  bool stopedBall = false;  // a free cell has been chosen; the next physics step jumps there

 private:
  bool destroyed = false;  // burst; read and written through Destroyed

 public:
  bool NotSorting = false;  // when false, the cell sets the drawing order from its height
  BallList fireballArray;   // a fire ball holds itself here; burst as a group when it stops
  BallList nearBalls;       // neighbour list, at most 8 entries
  Ref<GameObject> Meshes;   // the bubble container "-Ball"
  int countNEarBalls = 0;   // entries in nearBalls
  float bottomBorder = 0, topBorder = 0, leftBorder = 0, rightBorder = 0, gameOverBorder = 0;
  bool gameOver = false;          // copy at start; the live flag of the turn controller is read instead
  bool isPaused = false;          // copy of the turn controller's pause flag at start
  std::string swish, pops, join;  // editor audio clips; not played
  Vec3 meshPos;                   // position of the chosen cell; (-1000, -1000, -10) once started
  bool dropedDown = false;        // copy of the turn controller's dropingDown at start; not read
  bool rayTarget = false;         // not used
  std::vector<BallRayHit> bugHits, bugHits2, bugHits3;  // not used
  bool falling = false;                                 // released to fall under gravity
  std::string character;                                // editor animation; not read

 private:
  int HitBug = 0;  // spiders hit while falling; read and written through HitBug1

 public:
  bool fireBall = false;     // carries the fire boost
  bool touchedTop = false;   // a rounded-level shot has been reflected off the top border
  bool touchedSide = false;  // side-reflection latch
  int fireBallLimit = 10;    // contacts left for a fire ball
  bool launched = false;
  bool animStarted = false;  // playing the hit animation

  // Class-wide: fireworks shown so far (ShowFirework).
  static int fireworks;

  // ---- burst state and spider hits, read and written through these ----
  bool Destroyed() const { return destroyed; }
  // Writing true also disables the bubble's box collider and its sprite renderer; false only stores the
  // value.
  void SetDestroyed(bool value);
  int HitBug1() const { return HitBug; }
  // Stores the value only if it is below 3, so the count stops at 2.
  void SetHitBug1(int value);

  // ---- engine steps (defined with the flight, shooter/) ----
  // Runs before the bubble's first physics step (launcher bubbles only; field bubbles are disabled): copies
  // the borders and flags from the turn controller, sets meshPos, dropTarget and Meshes.
  void Start() override;
  // Every physics step while enabled: placement jump, launch on release, speed band, border rules, and the
  // end of a shot that has left the play area.
  void FixedUpdate() override;
  // After the physics step that found the contact: the contact rules (solid and trigger alike).
  void OnCollisionEnter(const Collision& collision) override;
  // After the physics step in which a trigger overlap began: the same contact rules as a solid contact.
  void OnTriggerEnter(Collider& other) override;

  // ---- flight (shooter/) ----
  void triggerEnter();  // the border rules
  void CanceltouchedSide();
  void PushBallAFterWin();
  void CheckBallCrossedBorder();
  Routine AllowLaunchBall();
  // Holds the shot's velocity inside the 15..20 units per second band.
  void ApplySpeedRule();
  // Handles contact with the object touched, whatever kind of contact reported it.
  void OnContactWith(GameObject& other);

  // ---- snapping (shooter/) ----
  void StopBall(bool pulltoMesh, GameObject* otherBall);
  // The cell search. It takes the shot's body out of the world by disabling its Rigidbody: a settled shot
  // keeps that component (disabled) and its circle collider off, so dropping it later means enabling them.
  Routine pullToMesh(GameObject* otherBall);
  void PlayHitAnim(Vec3 newBallPos, HitAnimTable& animTable);
  void PlayHitAnimCorStart(Vec3 newBallPos, float force, HitAnimTable& animTable);
  Routine PlayHitAnimCor(Vec3 newBallPos, float force, HitAnimTable& animTable);

  // ---- colour groups and bursts (matching/) ----
  void checkNearestColor();
  void checkNextNearestColor(BallList& b, int counter);
  Routine DestroyCor(BallList b, float speed);
  void destroy(BallList b, float speed);
  void DestroySingle(GameObject* obj, float speed);
  Routine explode();
  void growUp();
  void growUpDelayed();
  Routine SoundDiffrent();
  static bool findInArray(const BallList& b, const GameObject* obj) { return ListHolds(b, obj); }
  static BallList& addFrom(const BallList& b, BallList& b2) { return MergeWithoutRepeats(b, b2); }
  void playPop() {}
  void destroy();
  void destroy(GameObject* obj);
  void ShowFirework();
  void changeNearestColor();

  // ---- floating clusters and falling (matching/) ----
  void connectNearBalls();
  bool checkNearestBall(BallList& b);
  void StartFall();
  void SplashDestroy();

  // ---- boosts and special bubbles (boosts/) ----
  // Turns this launcher bubble into a colour ball or a fire ball: tag "Ball", the boost's look and its
  // particle effect; a fire ball also loses its solid circle and holds itself in fireballArray. The
  // five-balls boost is no look and changes nothing here.
  void SetBoost(BoostType type);
  // The colour-ball blast around a colour ball that has stopped (started by StopBall): it and every field
  // bubble within 1 unit but animals, markers and the centre pop as one group, and the combo rises by one.
  void DestroyAround();
  // After a shot's colour check: a light bubble touching the shot bursts with it and blasts its row; a cloud
  // touching it takes a colour of the field.
  void FindLight(GameObject* activatedBy);
  // A light bubble's row blast: every field bubble on its height across the field falls, the combo rises by
  // one, and the floating check runs.
  void DestroyLine();
  // After this bubble popped: the clouds next to it take a colour of the field.
  void CheckNearCloud();

  // Speed band of a shot in flight, units per second, and the lift that keeps near-horizontal shots climbing.
  static constexpr float kMinSpeed = 15.f, kMaxSpeed = 20.f;
  static constexpr float kLiftBelow = 1.5f, kLift = 1.7f;
  // A release at or below this world height does not launch (it is the launcher's own area).
  static constexpr float kLaunchLine = -2.5f;
  // The cell search: first radius, growth per pass, and the fixed radius of the first query of each pass.
  static constexpr float kFirstSearchRadius = 0.2f, kSearchGrowth = 0.2f, kCellReach = 0.1f;
  // A shot this far beyond a side border, under the bottom border or over the top of the field has left the
  // play area: no wall, cell or border rule can bring it back.
  static constexpr float kOutOfPlayMargin = 2.f;
  // The hit wave: neighbours within this reach, at most this many bubbles, start force of a neighbour.
  static constexpr float kHitReach = 0.5f;
  static constexpr size_t kHitWaveLimit = 50;
  static constexpr float kHitForce = 0.15f;

 private:
  void Launch(mainscript& controller);
  // The placement jump of the step after a cell was chosen; true when the bubble settled (component off).
  bool JumpIntoCell(mainscript* controller);
  // One query of a search pass: free cells within the radius; the highest (the later among equals) wins.
  void SearchCells(Vec2 p, float radius, Ref<GameObject>& chosen);
  // Ends a search that found no free cell anywhere in the grid: the shot bursts and the turn ends.
  void GiveUpSearch();
  // Whether a shot in flight at p has left the play area (kOutOfPlayMargin beyond its borders).
  bool LeftThePlayArea(Vec2 p, const mainscript* controller) const;
  // Ends a shot that has left the play area as a shot lost at the bottom ends: it bursts where it is and
  // costs nothing; the next bubble may be shot once it is gone.
  void EndShotOutOfPlay();
};

}  // namespace qv
