#include "bot/boost_policy.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bot/game_driver.h"
#include "platform/prefs.h"
#include "platform/ui.h"

namespace qv::bot {
namespace {

constexpr float kAnchorLink = 0.9f;        // bubbles this close hold each other up
constexpr float kAnchorBelowTop = 0.5f;    // a bubble this close under the top border hangs from it
constexpr float kBoxHalf = 0.25f;          // a field bubble's trigger box
constexpr float kBlastReach = 1.f;         // the colour ball's blast
constexpr float kContact = 0.5f;           // the fire ball's box meets a field bubble's box
constexpr float kTopContactBelow = 0.45f;  // the top border's box half-height + the shot box's
constexpr float kFireLowest = -10.f, kFireHighest = 5.f;
constexpr int kFireContacts = 10;  // the tenth stops it
constexpr float kRowHalfHeight = 0.25f;
// A boost is spent only when it beats the best ordinary shot by this much (about a dozen more bubbles).
constexpr double kBoostMargin = 200;

bool Spared(const std::string& tag) {
  return tag == "centerball" || tag.find("animal") != std::string::npos ||
         tag.find("empty") != std::string::npos;
}

// The snapshot's field after some bubbles are removed: what falls, what target that frees, what the shot is
// worth. Links between neighbours are found once.
class FieldAfterRemoval {
 public:
  explicit FieldAfterRemoval(const FieldSnapshot& s) : s_(s), links_(s.bubbles.size()) {
    for (size_t a = 0; a < s.bubbles.size(); ++a)
      for (size_t b = a + 1; b < s.bubbles.size(); ++b)
        if (Distance(s.bubbles[a].position, s.bubbles[b].position) <= kAnchorLink) {
          links_[a].push_back(b);
          links_[b].push_back(a);
        }
  }

  // `removed` marks the bubbles the boost itself takes (the boosted shot not among them).
  double Value(const std::vector<char>& removed) const {
    const size_t n = s_.bubbles.size();
    std::vector<char> held(n, 0);
    std::vector<size_t> todo;
    for (size_t i = 0; i < n; ++i)
      if (!removed[i] && IsAnchor(i)) {
        held[i] = 1;
        todo.push_back(i);
      }
    while (!todo.empty()) {
      const size_t i = todo.back();
      todo.pop_back();
      for (size_t j : links_[i])
        if (!removed[j] && !held[j]) {
          held[j] = 1;
          todo.push_back(j);
        }
    }
    int gone = 1, fell = 0, targets = 0;  // the boosted shot goes too
    bool anyLeft = false;
    for (size_t i = 0; i < n; ++i) {
      const bool isCentre = s_.bubbles[i].tag == "centerball";
      if (removed[i]) ++gone;
      if (!removed[i] && !held[i]) ++fell;
      const bool left = !removed[i] && held[i];
      if (!left && s_.mode == ModeGame::Vertical && IsAnchor(i)) ++targets;
      if (!left && s_.mode == ModeGame::Animals && isCentre && !removed[i]) ++targets;
      if (left && !isCentre) anyLeft = true;
    }
    const bool wins = s_.mode == ModeGame::Rounded ? !anyLeft : s_.targetCounter + targets >= s_.targetTotal;
    return (wins ? 1e6 : 0) + 500.0 * (s_.mode == ModeGame::Rounded ? (wins ? 1 : 0) : targets) +
           10.0 * gone + 14.0 * fell;
  }

  // Every bubble on a burnt light's row falls with it.
  void BlastLightRows(std::vector<char>& removed) const {
    const std::vector<char> burnt = removed;
    for (size_t i = 0; i < burnt.size(); ++i) {
      if (!burnt[i] || s_.bubbles[i].tag != "light") continue;
      for (size_t j = 0; j < s_.bubbles.size(); ++j)
        if (std::fabs(s_.bubbles[j].position.y - s_.bubbles[i].position.y) <= kRowHalfHeight) removed[j] = 1;
    }
  }

 private:
  bool IsAnchor(size_t i) const {
    if (s_.mode == ModeGame::Rounded) return s_.bubbles[i].tag == "centerball";
    return s_.topBorderY - s_.bubbles[i].position.y <= kAnchorBelowTop;
  }
  const FieldSnapshot& s_;
  std::vector<std::vector<size_t>> links_;
};

float DistanceToBox(Vec2 p, Vec2 centre) {
  const float dx = std::max(0.f, std::fabs(p.x - centre.x) - kBoxHalf);
  const float dy = std::max(0.f, std::fabs(p.y - centre.y) - kBoxHalf);
  return std::sqrt(dx * dx + dy * dy);
}

std::vector<char> ColourBlast(const FieldSnapshot& s, Vec2 stoppedAt) {
  std::vector<char> removed(s.bubbles.size(), 0);
  for (size_t i = 0; i < s.bubbles.size(); ++i)
    if (!Spared(s.bubbles[i].tag) && DistanceToBox(stoppedAt, s.bubbles[i].position) <= kBlastReach)
      removed[i] = 1;
  return removed;
}

// The bubbles the fire ball burns along its path: every one it touches but what boosts spare, until its
// tenth contact (which stays), the top border of a hanging field, or the edge of the screen.
std::vector<char> FireBurn(const FieldSnapshot& s, float angle, const AimSettings& settings) {
  std::vector<char> touched(s.bubbles.size(), 0), burnt(s.bubbles.size(), 0);
  int contacts = 0;
  for (Vec2 p : ShotPath(PathKeyFor(s, angle, settings))) {
    if (p.y <= kFireLowest || p.y >= kFireHighest) break;
    if (s.mode != ModeGame::Rounded && p.y >= s.topBorderY - kTopContactBelow) break;
    for (size_t i = 0; i < s.bubbles.size(); ++i) {
      const Vec2 b = s.bubbles[i].position;
      if (touched[i] || std::fabs(b.x - p.x) >= kContact || std::fabs(b.y - p.y) >= kContact) continue;
      touched[i] = 1;
      if (Spared(s.bubbles[i].tag)) continue;
      if (++contacts >= kFireContacts) return burnt;
      burnt[i] = 1;
    }
  }
  return burnt;
}

}  // namespace

BoostStock ReadBoostStock(GameDriver& driver) {
  BoostStock stock;
  if (const Prefs* prefs = driver.scene().Service<Prefs>()) {
    stock.fiveBalls = prefs->GetInt(std::string(BoostName(BoostType::FiveBallsBoost)), 0);
    stock.colourBalls = prefs->GetInt(std::string(BoostName(BoostType::ColorBallBoost)), 0);
    stock.fireBalls = prefs->GetInt(std::string(BoostName(BoostType::FireBallBoost)), 0);
  }
  return stock;
}

bool WantsFiveMoreMoves(const FieldSnapshot& snapshot, float movesLeft, const BoostStock& stock) {
  return stock.fiveBalls > 0 && movesLeft <= 1 && !TargetMetOnField(snapshot);
}

std::optional<BoostShot> ChooseBoostShot(const FieldSnapshot& snapshot, const BoostStock& stock,
                                         double ordinaryValue, const AimSettings& settings) {
  if ((stock.colourBalls <= 0 && stock.fireBalls <= 0) || snapshot.shotTag.empty() ||
      snapshot.shotTag == "Ball")
    return std::nullopt;
  FieldAfterRemoval field(snapshot);
  BoostShot best;
  best.value = ordinaryValue + kBoostMargin;
  bool found = false;
  const auto consider = [&](BoostType boost, float angle, std::vector<char> removed) {
    field.BlastLightRows(removed);
    const double v = field.Value(removed);
    if (v > best.value) {
      best = {boost, angle, v};
      found = true;
    }
  };
  if (stock.colourBalls > 0)
    for (const ShotPrediction& p : PredictEveryAngle(snapshot, "Ball", settings))
      if (p.lands) consider(BoostType::ColorBallBoost, p.angle, ColourBlast(snapshot, p.contact));
  if (stock.fireBalls > 0)
    for (float angle = settings.minAngle; angle <= settings.maxAngle + 1e-4f; angle += settings.angleStep)
      consider(BoostType::FireBallBoost, angle, FireBurn(snapshot, angle, settings));
  if (!found) return std::nullopt;
  return best;
}

bool PressBoostButton(GameDriver& driver, BoostType boost) {
  static constexpr const char* kButtons[] = {"HUD/Boosts/FiveBalls", "HUD/Boosts/ColorBall",
                                             "HUD/Boosts/FireBall"};
  GameObject* object = driver.scene().Find(kButtons[static_cast<size_t>(boost)]);
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  if (!button || !button->Click()) return false;
  driver.Frame();
  return true;
}

}  // namespace qv::bot
