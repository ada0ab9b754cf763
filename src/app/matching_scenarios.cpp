/*
 * Times the game frame by frame while it works through one shot on a tall, generated field. The
 * level text is written to a temporary folder, a host loads it as level 1, and an existing bubble
 * is handed to the controller as if it had just been shot. Frames then run until the turn settles
 * or the time is up; the resting scenario hands over nothing and times idle frames. Bubble counts
 * and score are taken before and after to show what the shot did.
 */
#include "app/matching_scenarios.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "platform/file_writer.h"
#include "profile/ProfileKeys.h"
#include "runtime/host.h"
#include "runtime/sim_probe.h"

namespace qv::app {
namespace {

// Must agree with the "SIZE 11/70" line of the level text.
constexpr int kRows = 70;
constexpr float kFrameTime = 1.f / 60.f;
constexpr int kRestFrames = 300;

std::string Row(const char* pattern) {
  return std::string(pattern) + "\n";
}

// Three colours in a pattern that makes no long runs of one colour.
const char* MixedRow(int r) {
  // Colour 3 is left out, so a block of 3s placed next to these rows forms a group with clear
  // edges.
  static constexpr const char* kRowsOfThree[] = {"1 2 5 1 2 5 1 2 5 1 2", "5 1 2 5 1 2 5 1 2 5 1",
                                                 "2 5 1 2 5 1 2 5 1 2 5"};
  return kRowsOfThree[r % 3];
}

// A folder of its own for the scenario's level text, removed when the scenario ends.
class LevelFolder {
 public:
  explicit LevelFolder(const std::string& text) {
    path_ = MakePrivateTemporaryFolder("quorvex-scenario");
    // The unnamed stream closes at the end of this statement, so the text is written out before
    // the host reads it.
    if (!path_.empty()) std::ofstream(path_ / "1.txt", std::ios::binary) << text;
  }
  ~LevelFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, perhaps while the other still needs it.
  LevelFolder(const LevelFolder&) = delete;
  LevelFolder& operator=(const LevelFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

GameObject* ShotOf(MatchingScenario scenario, mainscript& controller) {
  GameObject* container = controller.Balls.get();
  if (!container || container->children().empty()) return nullptr;
  const std::vector<GameObject*>& bubbles = container->children();
  // Bubbles are made row by row: the second row starts at index 11; the lowest bubble is the last but ten.
  if (scenario == MatchingScenario::CutOffField || scenario == MatchingScenario::AtRest)
    return bubbles.size() > 11 ? bubbles[11] : nullptr;
  // With a full field of 770 bubbles this is index 759, the first bubble of row 69.
  return bubbles[bubbles.size() >= 11 ? bubbles.size() - 11 : 0];
}

}  // namespace

double FrameTimes::Percentile(double p) const {
  if (micros.empty()) return 0;
  std::vector<double> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  // Nearest rank, counted from 1: of 10 values, p = 50 gives rank 5, so index 4, and p = 95 gives
  // rank 10, the largest. p = 0 gives rank 0, which the next line turns into index 0.
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
  const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

double FrameTimes::Max() const {
  return micros.empty() ? 0 : *std::max_element(micros.begin(), micros.end());
}

std::string MatchingScenarioLevel(MatchingScenario scenario) {
  std::string text = "MODE 0\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 4\nSTARS 1000/2000/3000\n";
  for (int r = 0; r < kRows; ++r) {
    if (scenario == MatchingScenario::LargeGroup || scenario == MatchingScenario::HugeGroup) {
      // The group fills every row from here down: rows 60 to 69 make 110 bubbles, rows 30 to 69
      // make 440.
      const int firstOfGroup = scenario == MatchingScenario::LargeGroup ? 60 : 30;
      text += Row(r >= firstOfGroup ? "3 3 3 3 3 3 3 3 3 3 3" : MixedRow(r));
    } else if (scenario == MatchingScenario::AtRest) {
      text += Row(MixedRow(r));
    } else {
      // Row 1 is a single group of 3s, and it parts the top row from the 68 mixed rows under it,
      // 748 bubbles.
      text += Row(r == 0 ? "1 1 1 1 1 1 1 1 1 1 1" : r == 1 ? "3 3 3 3 3 3 3 3 3 3 3" : MixedRow(r));
    }
  }
  return text;
}

FrameTimes RunMatchingScenario(MatchingScenario scenario, uint64_t seed, double maxSeconds) {
  FrameTimes out;
  // Declared before the host, so the folder is removed only after the host is gone.
  LevelFolder levels(MatchingScenarioLevel(scenario));
  runtime::HostOptions options;
  options.seed = seed;
  options.levelsDir = levels.path().string();
  options.prefs = ":memory:";
  options.fakeClockStart = 0;
  options.drawEveryFrame = false;  // the game's own work; drawing is measured by the render benchmark
  // Level data lives outside the host, so it is cleared before and after a run to keep one
  // scenario from leaking into the next.
  LevelData::Reset();
  runtime::Host host(options);
  WriteInt(host.prefs(), keys::OpenLevel, 1);
  if (!host.LoadScene("game")) return out;
  // Waits at most 600 frames, ten seconds of game time, for the level to come up.
  for (int i = 0; i < 600 && CurrentGameState() != GameState::PreTutorial; ++i) host.RunFrame(kFrameTime);
  SetCurrentGameState(GameState::Playing);
  mainscript* controller = mainscript::Instance.get();
  runtime::SimProbe* probe = host.scene().Service<runtime::SimProbe>();
  GameObject* shot = controller ? ShotOf(scenario, *controller) : nullptr;
  if (!shot || !probe) return out;
  // The probe is asked between frames, outside the timing, and does not watch the turn: its counting is the
  // sim's work, not the game's.
  const size_t bubblesBefore = controller->Balls ? controller->Balls->children().size() : 0;
  const long long scoreBefore = mainscript::Score;
  const bool handOver = scenario != MatchingScenario::AtRest;
  if (handOver) controller->checkBall = shot;
  using Clock = std::chrono::steady_clock;
  // maxSeconds is game time, not wall time, so a slow machine gets as many frames as a fast one.
  const int maxFrames = handOver ? static_cast<int>(maxSeconds / kFrameTime) : kRestFrames;
  for (int i = 0; i < maxFrames; ++i) {
    const auto start = Clock::now();
    host.RunFrame(kFrameTime);
    out.micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    // The controller must have let go of the shot as well as the turn being settled. The frame
    // that settles it is already among the timings.
    if (handOver && !controller->checkBall && probe->TurnSettled()) {
      out.settled = true;
      break;
    }
  }
  // Read before the scene is cleared, which takes the bubbles away. removed is the net change in
  // the count.
  out.left = static_cast<int>(controller->Balls ? controller->Balls->children().size() : 0);
  out.removed = static_cast<int>(bubblesBefore) - out.left;
  out.points = mainscript::Score - scoreBefore;
  host.scene().Clear();
  LevelData::Reset();
  return out;
}

}  // namespace qv::app
