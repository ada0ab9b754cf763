/*
 * Times the level map under scripted finger strokes, on a host that reads generated level files.
 * MapDrag loads the scene, feeds pointer events through the host's input and runs frames between
 * them, up the map first and then back down. One lambda runs and times a frame, then times a
 * separate draw into its own list, so drawing never enters the frame figures.
 */
#include "app/bench_map.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_writer.h"
#include "profile/LevelsMap.h"
#include "runtime/host.h"

namespace qv::app {
namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 400;
constexpr float kFrameTime = 1.f / 60.f;
// 40 frames of 14 px make a 560 px stroke: from 800 to 240 on the way up the map and from 160 to
// 720 on the way down, so the finger stays within the 960 px height.
constexpr int kDragFrames = 40;  // one stroke of the finger
constexpr float kStrokePx = 14;  // screen px the finger moves a frame
constexpr int kFlingFrames = 50;

// 400 level texts: the map lays itself out from how many there are, not from what they hold.
class MapLevelFolder {
 public:
  MapLevelFolder() : dir_(MakePrivateTemporaryFolder("quorvex-bench-map")) {
    if (dir_.empty()) return;  // the bench then finds no level and says so
    for (int n = 1; n <= kLevels; ++n) std::ofstream(dir_ / (std::to_string(n) + ".txt")) << "MODE 0\n";
  }
  ~MapLevelFolder() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::string path() const { return dir_.string(); }

 private:
  fs::path dir_;
};

}  // namespace

BenchResult MapDrag() {
  BenchResult r;
  r.name = "map_drag";
  r.description = "a finger dragging and flinging the map of 400 levels to the top and back (540 x 960)";
  // Declared before the host, so it is destroyed after it and the files outlast their reader.
  MapLevelFolder levels;
  runtime::HostOptions options;
  options.levelsDir = levels.path();
  options.prefs = ":memory:";
  options.fakeClockStart = 0;
  options.drawEveryFrame = false;  // drawing is timed on its own below
  runtime::Host host(options);
  // Taken after the host is constructed: the build time covers the scene load and the first frame.
  const double buildStart = runtime::ThreadCpuSeconds();
  host.LoadScene("map");
  host.RunFrame(kFrameTime);
  r.buildSeconds = runtime::ThreadCpuSeconds() - buildStart;
  const LevelsMap* map = LevelsMap::Instance.get();
  if (!map || !map->MapCamera) {
    r.extra["stopped"] = "the map did not load";
    return r;
  }
  const GameObject& camera = map->MapCamera->gameObject();
  const float top = map->MapCamera->bounds.yMax();
  FrameCpuTimes draws;
  auto frame = [&] {
    const double start = runtime::ThreadCpuSeconds();
    host.RunFrame(kFrameTime);
    r.frames.Add(runtime::ThreadCpuSeconds() - start);
    if (Renderer* renderer = host.renderer()) {
      const double drawStart = runtime::ThreadCpuSeconds();
      renderer->Render();
      draws.Add(runtime::ThreadCpuSeconds() - drawStart);
    }
  };
  // Up the map: the finger strokes down the screen; then down again.
  int strokes = 0;
  bool reachedTop = false;
  for (int direction : {-1, 1}) {
    // The cap ends a direction whose bound is never reached. A stroke costs 1 + 40 + 50 = 91
    // frames.
    for (int stroke = 0; stroke < 400; ++stroke) {
      const float startY = direction < 0 ? 800.f : 160.f;
      Vec2 finger{270, startY};
      host.input().FeedPointerDown(finger);
      frame();
      for (int i = 0; i < kDragFrames; ++i) {
        finger.y += direction * kStrokePx;
        host.input().FeedPointerMove(finger);
        frame();
      }
      host.input().FeedPointerUp(finger);
      for (int i = 0; i < kFlingFrames; ++i) frame();
      ++strokes;
      const float y = camera.position().y;
      if (direction < 0 && y + 7.2f >= top) {
        reachedTop = true;
        break;
      }
      if (direction > 0 && y - 7.2f <= map->MapCamera->bounds.yMin()) break;
    }
  }
  r.peakResidentKiB = runtime::PeakResidentKiB();
  r.extra["nodes"] = map->nodes().size();
  r.extra["objects"] = host.scene().objectCount();
  r.extra["strokes"] = strokes;
  r.extra["reached_top"] = reachedTop;
  // Seconds to ms with two decimals: 0.0012345 s becomes 123.45, rounds to 123 and gives 1.23.
  r.extra["draw_ms_p50"] = std::round(draws.Percentile(50) * 1e5) / 100;
  r.extra["draw_ms_p99"] = std::round(draws.Percentile(99) * 1e5) / 100;
  return r;
}

}  // namespace qv::app
