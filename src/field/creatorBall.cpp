/*
 * Turns a level text into a playing field: it reads the level into LevelData, builds rows of
 * offset cells, places bubbles for the map's colour codes and links the cells to them. The start
 * runs these steps in a fixed order, because the map takes its positions from the cells and the
 * link rebuild searches for bubbles already placed. A level that cannot be read or played ends the
 * start early with a notice. The same helpers also add rows and launcher bubbles later, sharing
 * one cell list indexed by row and column.
 */
#include "field/creatorBall.h"

#include <iterator>
#include <string>

#include "field/ColorBallScript.h"
#include "field/Grid.h"
#include "field/layers.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "levels/level_playable.h"
#include "levels/level_reader.h"
#include "platform/i18n.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "profile/ProfileKeys.h"
#include "shooter/ball.h"

namespace qv {

Ref<creatorBall> creatorBall::Instance;
std::vector<Vec2> creatorBall::grid;

namespace {

constexpr float kBuilderIndexRadius = 0.2f;
constexpr float kBuilderIndexHold = 0.5f;
constexpr int kRoundedRowShift = 6;   // Rounded maps are placed six rows lower
constexpr float kRoundedRaise = 3.f;  // and "-Meshes" three units higher

// A colour drawn uniformly from a colour table keyed 0, 1, 2, ...; `fallback` when the table is empty.
BallColor DrawColor(Random& random, const std::map<int32_t, BallColor>& table, BallColor fallback) {
  // The keys must run from 0 without gaps: three entries draw 0, 1 or 2, and a missing key gives
  // the fallback.
  if (table.empty()) return fallback;
  auto it = table.find(random.Range(0, static_cast<int>(table.size())));
  return it == table.end() ? fallback : it->second;
}

}  // namespace

void creatorBall::OnDestroy() {
  // The check keeps a newer builder's registration when an older one is removed after it.
  if (Instance.get() == this) Instance.Reset();
}

Vec2 creatorBall::CellPosition(int32_t row, int32_t col) const {
  // Row 3, column 2 gives (0.67 * 2 + 0.33, -0.58 * 3) = (1.67, -1.74); rows grow downwards.
  return {kCellWidth * static_cast<float>(col) + RowShift(row), -kCellHeight * static_cast<float>(row)};
}

// ---- builder start ----

void creatorBall::Start() {
  Instance = this;
  ball = ball_hd;
  bug = bug_hd;
  Scene& s = scene();
  Meshes = s.Find("-Ball");
  meshesContainer_ = s.Find("-Meshes");
  // Must come before everything below, which depends on the mode and map it fills in; on failure
  // no cell or bubble is made.
  if (!LoadLevel()) {
    RefuseBrokenLevel();
    return;
  }
  if (LevelData::mode == ModeGame::Rounded) {
    if (GameObject* top = s.Find("TopBorder")) {
      // Detached with its world position kept, so that raising "-Meshes" below does not carry the
      // border along.
      top->SetParent(nullptr, true);
      if (auto* sprite = top->GetComponent<SpriteRenderer>()) sprite->SetEnabled(false);
    }
    if (GameObject* container = meshesContainer_.get())
      container->SetPosition(container->position() + Vec2{0, kRoundedRaise});
    SetCurrentGameState(GameState::PreTutorial);
  } else {
    StartRoutine(MoveUpDownCor(false));
  }
  createMesh();
  LoadMap(std::vector<int32_t>(LevelData::map.begin(), LevelData::map.end()));
  if (mainscript* controller = mainscript::Instance.get()) controller->connectNearBallsGlobal();
  StartRoutine(getBallsForMesh());
  ShowBugs();
}

// ---- level ----

bool creatorBall::LoadLevel() {
  mainscript* controller = mainscript::Instance.get();
  const Prefs* prefs = scene().Service<Prefs>();
  const int32_t level = LevelToOpen(prefs ? ReadInt(*prefs, keys::OpenLevel) : 0);
  if (controller) controller->currentLevel = level;
  return LoadDataFromLocal(level);
}

bool creatorBall::LoadDataFromLocal(int32_t currentLevel) {
  const Resources* resources = scene().Service<Resources>();
  LevelTextLoader loader = [resources](const std::string& name) -> std::optional<std::string> {
    if (!resources) return std::nullopt;
    return resources->LoadText(name);
  };
  std::optional<std::string> text = LoadLevelText(currentLevel, loader);
  if (!text) {
    levelError_ = Describe(LevelReadError{currentLevel, 0, "the level text is missing"});
    LogError(levelError_);
    return false;
  }
  levelNumber_ = currentLevel;
  return ProcessGameDataFromString(*text);
}

bool creatorBall::ProcessGameDataFromString(const std::string& mapText) {
  LevelReadContext context;
  context.levelNumber = levelNumber_;
  context.maxCols = maxCols;
  context.counter = counter;
  // The reader reports the target total through this callback; without a controller the number is
  // dropped.
  context.setTotalTargets = [](int32_t total) {
    if (mainscript* controller = mainscript::Instance.get()) controller->TotalTargets = total;
  };
  LevelReadTrace trace;  // what this text itself holds, for the playability check
  trace.logCaps = true;
  std::optional<LevelReadError> error =
      qv::ProcessGameDataFromString(mapText, context, scene().random(), &trace);
  // Copied back even when the reader stopped with an error.
  maxCols = context.maxCols;
  counter = context.counter;
  // A text read whole can still be one the game cannot play (no bubble, no moves, no animal, no centre):
  // refused like a broken one, as `levels check` reports it, instead of a level won at once or one that
  // hangs.
  if (!error)
    if (std::vector<LevelProblem> unplayable = FindUnplayable(trace, true); !unplayable.empty())
      error = LevelReadError{levelNumber_, unplayable.front().line, unplayable.front().message};
  // Unreadable and unplayable levels end alike here; of several playability problems only the
  // first reaches the message.
  if (error) {
    levelError_ = Describe(*error);
    LogError(levelError_);
    return false;
  }
  levelError_.clear();
  return true;
}

void creatorBall::RefuseBrokenLevel() {
  Scene& s = scene();
  if (GameObject* panel = s.Find("Canvas")) {
    if (GameObject* notice = panel->FindChild("LevelError")) {
      if (GameObject* message = notice->FindChild("Message"))
        if (auto* text = message->GetComponent<Text>())
          text->text = Tr("This level cannot be played.") + "\n" + levelError_;
      notice->SetActive(true);
    }
  }
}

// ---- grid ----

GameObject* creatorBall::MakeCell(int32_t row, int32_t col, bool tagByCode) {
  Scene& s = scene();
  GameObject& builder = gameObject();
  // Created unparented, then scaled and attached with its world transform kept; the final position
  // is set last, so where the template first appears does not matter.
  GameObject* cell = s.Instantiate(thePrefab, builder.position(), nullptr);
  if (!cell) return nullptr;
  cell->SetLocalRotation(builder.rotation());
  cell->SetLocalScale({kCellWidth, kCellHeight});
  GameObject* container = meshesContainer_.get();
  cell->SetParent(container, true);
  if (tagByCode) {
    cell->tag = "Mesh";
    // Inside "-Meshes", relative to the builder's own place there.
    const Vec2 origin = container ? container->InverseTransformPoint(builder.position()) : builder.position();
    cell->SetLocalPosition(origin + CellPosition(row, col));
  } else {
    // A row added during play is placed from the builder's current world position.
    cell->SetPosition(builder.position() + CellPosition(row, col));
  }
  cell->name += std::to_string(++meshCount_);
  if (auto* g = cell->GetComponent<Grid>()) g->offset = RowShift(row);
  // Appending makes call order matter: rows must be built top to bottom and columns left to right
  // for GetSquare's index to find the right cell.
  squares.emplace_back(cell);
  return cell;
}

void creatorBall::createMesh() {
  // Numbering continues after the "Mesh" objects the scene already holds: with 4 of them, the
  // first new cell's name ends in 5.
  meshCount_ = static_cast<int32_t>(scene().FindGameObjectsWithTag("Mesh").size());
  for (int32_t r = 0; r < kStartRows; ++r) {
    for (int32_t c = 0; c < columns; ++c) MakeCell(r, c, true);
    lastRow = r;
  }
  OffGridColliders();
}

void creatorBall::AddMesh() {
  const int32_t r = lastRow + 1;
  for (int32_t c = 0; c < columns; ++c) {
    if (GameObject* cell = MakeCell(r, c, false)) {
      // A new row keeps the cells' colliders in the state the others are in: off unless a shot searches.
      if (auto* box = cell->GetComponent<BoxCollider>()) box->SetEnabled(gridCollidersOn_);
    }
  }
  // Raised only once the row is complete, so GetSquare refuses the new row until then.
  lastRow = r;
}

GameObject* creatorBall::GetSquare(int32_t row, int32_t col) const {
  if (row < 0 || row > lastRow || col < 0 || col >= columns) {
    LogError("creatorBall: no cell at row " + std::to_string(row) + ", column " + std::to_string(col) +
             " (the grid has rows 0 to " + std::to_string(lastRow) + ")");
    return nullptr;
  }
  // Row 2, column 3 is entry 2 * 11 + 3 = 25.
  const size_t index = static_cast<size_t>(row) * columns + static_cast<size_t>(col);
  return index < squares.size() ? squares[index].get() : nullptr;
}

void creatorBall::LoadMap(const std::vector<int32_t>& pMap) {
  map = pMap;
  const bool rounded = LevelData::mode == ModeGame::Rounded;
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      const size_t index = static_cast<size_t>(r) * columns + static_cast<size_t>(c);
      // A map shorter than 70 rows ends the whole build here; the remaining cells stay empty.
      if (index >= map.size()) return;
      const int32_t v = map[index];
      if (IsBubbleCode(v)) {
        // In Rounded mode map row 0 lands on cell row 6. The unshifted map row still goes to
        // createBall, which uses it only to recognise the top row.
        GameObject* cell = GetSquare(rounded ? r + kRoundedRowShift : r, c);
        if (cell) createBall(Vec3(cell->position(), cell->z), static_cast<BallColor>(v), false, r);
      } else if (v != 0) {
        LogError("creatorBall: cell code " + std::to_string(v) + " at map row " + std::to_string(r + 1) +
                 ", column " + std::to_string(c + 1) + " is not a colour; the cell stays empty");
      } else if (v == 0 && LevelData::mode == ModeGame::Vertical && r == 0) {
        // The top row carries the targets in Vertical mode: an empty cell gets a star, while a
        // bubble there is marked by createBall through isTarget.
        if (GameObject* top = GetSquare(0, c))
          scene().InstantiateResource("Prefabs/TargetStar", top->position());
      }
    }
  }
}

GameObject* creatorBall::createBall(Vec3 vec, BallColor color, bool newball, int32_t row) {
  Scene& s = scene();
  Random& random = s.random();
  // Resolved before the bubble exists, so its picture and tag come from a concrete colour; blue is
  // used when the level's table is empty.
  if (color == BallColor::random) color = DrawColor(random, LevelData::colorsDict, BallColor::blue);
  // For a launcher bubble the draw replaces even an explicitly requested colour. While playing,
  // the census is refreshed first, so colours that have left the field are not dealt; if that
  // empties the table, the earlier colour stands.
  if (newball && !mainscript::colorsDict.empty()) {
    if (CurrentGameState() == GameState::Playing) {
      if (mainscript* controller = mainscript::Instance.get()) controller->GetColorsInGame();
      color = DrawColor(random, mainscript::colorsDict, color);
    } else {
      color = DrawColor(random, LevelData::colorsDict, color);
    }
  }
  GameObject* bubble = s.Instantiate(ball, gameObject().position(), nullptr);
  if (!bubble) return nullptr;
  bubble->SetPosition(vec.xy());
  if (auto* colour = bubble->GetComponent<ColorBallScript>()) colour->SetColor(color);
  if (color == BallColor::centerball && LevelData::mode == ModeGame::Animals) ShowAnimal(*bubble);
  bubble->SetParent(Meshes.get(), true);
  // Set again here because SetColor leaves the tag alone when the colour has no matching picture.
  bubble->tag = std::string(ColorName(color));
  bubble->name += std::to_string(s.objectCount());
  auto* record = bubble->GetComponent<qv::ball>();
  if (newball) {
    bubble->layer = kLauncherLayer;
    if (Camera* camera = Camera::Main(s)) bubble->SetParent(&camera->gameObject(), true);
    // Without gravity the waiting bubble does not fall, and its circle collider starts switched
    // off.
    auto& body = bubble->AddComponent<Rigidbody>();
    body.SetGravityScale(0);
    if (auto* circle = bubble->GetComponent<CircleCollider>()) circle->SetEnabled(false);
    // A launcher bubble created while Playing plays its creation animation once bubbles carry one.
  } else {
    if (record) {
      // A field bubble rests in its cell, so its ball component starts disabled; the record itself
      // stays readable for the target mark and for Grid's placement rule.
      record->SetEnabled(false);
      if (LevelData::mode == ModeGame::Vertical && row == 0) record->isTarget = true;
    }
    if (auto* box = bubble->GetComponent<BoxCollider>()) {
      box->SetOffset({0, 0});
      box->SetSize({0.5f, 0.5f});
    }
  }
  return bubble;
}

void creatorBall::ShowAnimal(GameObject& bubble) {
  // An animal keeps the centre bubble's colour and tag; only its picture shows which creature is trapped.
  static constexpr const char* kAnimals[] = {"animal_chick", "animal_bunny", "animal_panda"};
  // The pictures repeat in turn: the fourth animal is a chick again.
  if (auto* sprite = bubble.GetComponent<SpriteRenderer>())
    sprite->sprite = kAnimals[animalsShown_++ % std::size(kAnimals)];
}

void creatorBall::createRow(int32_t j) {
  // Positions come from the formula, not from cells, so the row needs no cells, and no cell learns
  // of these bubbles here. The fixed row argument 1 keeps them from being marked as Vertical
  // targets, whatever j is.
  const Vec2 origin = gameObject().position();
  for (int32_t c = 0; c < columns; ++c)
    createBall(Vec3(origin + CellPosition(j, c), gameObject().z), BallColor::random, false, 1);
}

void creatorBall::EnableGridColliders() {
  SetGridColliders(true);
}

void creatorBall::OffGridColliders() {
  SetGridColliders(false);
}

void creatorBall::SetGridColliders(bool on) {
  // Remembered so that a row added later by AddMesh starts in the same state as the existing
  // cells.
  gridCollidersOn_ = on;
  for (const Ref<GameObject>& cell : squares)
    if (GameObject* o = cell.get())
      if (auto* box = o->GetComponent<BoxCollider>()) box->SetEnabled(on);
}

// Fills cells by a physics search around each centre. A neighbour's 0.5-wide box, 0.67 away
// sideways, begins 0.42 from the centre at scale 1, outside the 0.2 radius. If several colliders
// are found, the last one stays; a cell that finds none keeps its earlier bubble, as nothing is
// cleared here.
Routine creatorBall::getBallsForMesh() {
  if (PhysicsWorld* physics = scene().Service<PhysicsWorld>()) {
    const uint32_t ballLayer = LayerMask(kBallLayer);
    for (GameObject* cellObject : scene().FindGameObjectsWithTag("Mesh")) {
      Grid* cell = cellObject->GetComponent<Grid>();
      if (!cell) continue;
      for (Collider* found :
           physics->OverlapCircleAll(cellObject->position(), kBuilderIndexRadius, ballLayer))
        cell->SetBusy(&found->gameObject());
    }
  }
  // The cells are already filled at this point; the wait only keeps the routine running for
  // another half second.
  co_await Seconds(kBuilderIndexHold);
}

}  // namespace qv
