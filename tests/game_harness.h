#pragma once
// Starts the real "game" scene headless through the app host: a seed, an in-memory preference store, a fixed
// frame time, and the level text given by the test as level N.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "field/creatorBall.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "platform/scene.h"
#include "runtime/host.h"
#include "shooter/ball.h"
#include "support/temp_dir.h"

namespace qv::testing {

// A level text of the usual head lines followed by the given map rows; the rest of the 70 rows are empty.
inline std::string LevelText(int mode, const std::vector<std::string>& rows, int moves = 20,
                             int colorLimit = 4) {
  std::string text = "MODE " + std::to_string(mode) + "\nSIZE 11/70\nLIMIT 0/" + std::to_string(moves) +
                     "\nCOLOR LIMIT " + std::to_string(colorLimit) + "\nSTARS 1000/2000/3000\n";
  for (size_t r = 0; r < 70; ++r) text += (r < rows.size() ? rows[r] : "0 0 0 0 0 0 0 0 0 0 0") + "\n";
  return text;
}

struct GameHarnessOptions {
  uint64_t seed = 7;
  int level = 1;
  float frameTime = 1.f / 60.f;
  bool development = false;
  bool writeLevel = true;  // false: the level text is missing
  // The title and the map are left out unless asked for, so a level runs on its own (leaving it reloads
  // the game scene) unless the test registers stand-ins.
  bool titleAndMap = false;
  std::function<void(Scene&)> registerScenes;  // scenes beyond the game's own ("map", "menu" stand-ins)
  std::map<std::string, int32_t> prefs;        // stored before the scene loads
};

class GameHarness {
 public:
  explicit GameHarness(const std::string& levelText, GameHarnessOptions options = {})
      : options_(options), host_(HostOptionsFor(levels_, options)) {
    LevelData::Reset();
    if (options.writeLevel) WriteFile(levels_ / (std::to_string(options.level) + ".txt"), levelText);
    host_.prefs().SetInt("OpenLevel", options.level);
    for (const auto& [key, value] : options.prefs) host_.prefs().SetInt(key, value);
    if (!options.titleAndMap)
      for (const char* name : {"menu", "map"}) scene().UnregisterScene(name);
    if (options.registerScenes) options.registerScenes(scene());
    started_ = host_.LoadScene("game");
    EXPECT_TRUE(started_) << "the game scene is not registered";
    Frames(1);  // wakes have run; this frame runs the start steps
  }
  ~GameHarness() { LevelData::Reset(); }

  runtime::Host& host() { return host_; }
  Scene& scene() { return host_.scene(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) host_.RunFrame(options_.frameTime);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / options_.frameTime + 0.5)); }
  // Runs frames until done() holds; false if it did not within maxSeconds.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10) {
    for (int i = 0; i < static_cast<int>(maxSeconds / options_.frameTime) + 1; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  bool RunUntilState(GameState state, double maxSeconds = 10) {
    return RunUntil([&] { return this->state() == state; }, maxSeconds);
  }

  GameState state() const {
    const GamePlay* holder = GamePlay::Instance.get();
    return holder ? holder->GameStatus() : GameState::BlockedGame;
  }
  creatorBall& builder() const { return *creatorBall::Instance.get(); }
  mainscript& controller() const { return *mainscript::Instance.get(); }
  GameObject& Object(std::string_view path) {
    GameObject* o = FindAny(path);
    EXPECT_NE(o, nullptr) << "no object " << path;
    return *o;
  }
  // Finds an object by name or path whether it is active or not.
  GameObject* FindAny(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : scene().RootObjects())
      if (root->name == rootName)
        return slash == std::string_view::npos ? root : root->FindChild(path.substr(slash + 1));
    return nullptr;
  }
  // The bubbles under "-Ball", in child order.
  std::vector<GameObject*> FieldBubbles() {
    GameObject* container = FindAny("-Meshes/-Ball");
    return container ? container->children() : std::vector<GameObject*>{};
  }

 private:
  static runtime::HostOptions HostOptionsFor(const TempDir& levels, const GameHarnessOptions& options) {
    runtime::HostOptions host;
    host.seed = options.seed;
    host.levelsDir = levels.path().string();
    host.prefs = ":memory:";
    host.fakeClockStart = 0;
    host.development = options.development;
    host.drawEveryFrame = false;  // headless logic; screenshots still draw on demand
    return host;
  }

  GameHarnessOptions options_;
  TempDir levels_;
  runtime::Host host_;
  bool started_ = false;
};

}  // namespace qv::testing
