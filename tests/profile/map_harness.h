#pragma once
// Loads the real "map" scene headless through the app host, laid out for a given number of level texts, with
// best stars stored before it loads.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "flow/level_results.h"
#include "platform/headless/scripted_input.h"
#include "profile/LevelsMap.h"
#include "runtime/host.h"
#include "support/temp_dir.h"

namespace qv::testing {

class MapHarness {
 public:
  // `stars`: level -> best stars stored before the map loads.
  explicit MapHarness(int levels, const std::map<int, int>& stars = {}) : host_(Options(levels_)) {
    for (int n = 1; n <= levels; ++n) WriteFile(levels_ / (std::to_string(n) + ".txt"), "MODE 0\n");
    for (const auto& [level, count] : stars) host_.prefs().SetInt(StarsCountKey(level), count);
    LevelsMap::ForgetCharacterLevel();
    Reload();
  }
  ~MapHarness() { LevelsMap::OverrideMapProgressManager(nullptr); }

  void Reload() {
    EXPECT_TRUE(host_.LoadScene("map"));
    Frames(1);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) host_.RunFrame(1.f / 60.f);
  }
  runtime::Host& host() { return host_; }
  Scene& scene() { return host_.scene(); }
  LevelsMap& map() { return *LevelsMap::Instance; }
  MapLevel& node(int level) { return *map().Node(level); }
  GameObject& character() { return map().WaypointsMover->gameObject(); }
  MapCamera& camera() { return *map().MapCamera; }
  ScriptedInput finger() { return ScriptedInput(scene(), host_.input()); }

 private:
  static runtime::HostOptions Options(const TempDir& levels) {
    runtime::HostOptions o;
    o.levelsDir = levels.path().string();
    o.prefs = ":memory:";
    o.fakeClockStart = 0;
    o.drawEveryFrame = false;
    return o;
  }
  TempDir levels_;
  runtime::Host host_;
};

}  // namespace qv::testing
