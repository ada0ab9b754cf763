#pragma once
// The field builder `creatorBall` on the object "Creator": reads the level, lays out the hexagonal grid of
// cells, creates the bubbles of the level map, and offers the operations every other subsystem uses to make
// bubbles, to switch the cells' colliders and to rebuild the links between cells and bubbles.
//
// Geometry: column c of row r has its centre at origin + (0.67 c + s(r), -0.58 r), s(r) = 0.33 for odd rows,
// where the origin is the position of "Creator" (inside the field container "-Meshes", so the field moves as
// one).
#include <cstdint>
#include <string>
#include <vector>

#include "levels/ball_color.h"
#include "levels/level_enums.h"
#include "platform/scene.h"
#include "platform/vec3.h"

namespace qv {

class creatorBall : public Component {
 public:
  // ---- fields, in declaration order ----
  static Ref<creatorBall> Instance;  // the builder of the current game scene, set when it starts
  Template ball_hd, ball_ld;         // bubble templates; ball_hd is used
  Template bug_hd, bug_ld;           // spider templates; bug_hd is used
  Template thePrefab;                // the cell template
  Template ball;                     // = ball_hd when the builder starts
  Template bug;                      // = bug_hd when the builder starts
  std::vector<std::string> ballsForCatapult, ballsForMatrix, bugs;  // not read
  static constexpr int32_t columns = 11;
  static constexpr int32_t rows = 70;
  static std::vector<Vec2> grid;         // not read
  int32_t lastRow = 0;                   // index of the lowest cell row built so far
  float offsetStep = 0.33f;              // horizontal shift of odd rows
  Ref<GameObject> Meshes;                // the bubble container "-Ball"
  std::vector<Ref<GameObject>> squares;  // every cell: entry row * 11 + column
  std::vector<int32_t> map;              // the level map being built (a copy of the level model's map)
  int32_t maxCols = 0, maxRows = 0;
  LIMIT limitType{};    // not read
  int32_t counter = 0;  // animals counted by the level reader

  static constexpr float kCellWidth = 0.67f;
  static constexpr float kCellHeight = 0.58f;
  static constexpr int kStartRows = rows + 1;  // 71 rows of cells when the scene starts

  // ---- engine steps ----
  // After GamePlay's and mainscript's start steps (the scene creates them first): reads the level, builds the
  // grid and the bubbles, starts the opening scroll (or sets PreTutorial in the Rounded mode).
  void Start() override;
  // When the builder's object is removed: Instance is cleared if it names this builder.
  void OnDestroy() override;

  // ---- reading the level text ----
  // Chooses currentLevel from the profile ("OpenLevel", 0 means 1) and reads its text. False when the text is
  // missing or the reader stopped; the message (level, line, what is wrong) is kept in levelError().
  bool LoadLevel();
  bool LoadDataFromLocal(int32_t currentLevel);
  // Reads one level text into the level model. False when the reader stopped; the error names the line.
  bool ProcessGameDataFromString(const std::string& mapText);
  const std::string& levelError() const { return levelError_; }

  // ---- cells and bubbles of the field ----
  void createMesh();
  void AddMesh();
  // The cell squares[11 * row + col]; null (with an error log) outside the grid built so far.
  GameObject* GetSquare(int32_t row, int32_t col) const;
  void LoadMap(const std::vector<int32_t>& pMap);
  GameObject* createBall(Vec3 vec, BallColor color, bool newball, int32_t row);
  void createRow(int32_t j);
  void EnableGridColliders();
  void OffGridColliders();
  // The builder's field index rebuild: every cell takes the layer-9 bubble within 0.2 units as its Busy.
  Routine getBallsForMesh();
  // The local position of a cell inside "-Meshes", relative to the builder's origin.
  Vec2 CellPosition(int32_t row, int32_t col) const;
  static float RowShift(int32_t row) { return (row % 2 != 0) ? 0.33f : 0.f; }

  // ---- moving the field as it is cleared ----
  Routine MoveUpDownCor(bool inGameCheck);
  void MoveLevelDown();
  // A scroll sequence is under way.
  bool scrolling() const { return scrollsRunning_ > 0; }

  // ---- spiders ----
  void CreateBug(Vec3 pos, int32_t value);
  void ShowBugs();

 private:
  GameObject* MakeCell(int32_t row, int32_t col, bool tagByCode);
  void SetGridColliders(bool on);
  void ShowAnimal(GameObject& bubble);
  // Shows why the level cannot be played on "Canvas"/"LevelError", whose button leads back to the map.
  void RefuseBrokenLevel();
  Ref<GameObject> meshesContainer_;  // "-Meshes"
  std::string levelError_;
  int32_t levelNumber_ = 0;
  int32_t meshCount_ = 0;  // objects tagged "Mesh" so far: the number in each new cell's name
  bool gridCollidersOn_ = false;
  size_t animalsShown_ = 0;
  int scrollsRunning_ = 0;
};

}  // namespace qv
