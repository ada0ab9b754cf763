#pragma once
// `LevelEditorBase`: the shared settings object the profile controller loads once from the resource
// "LevelEditorBase". It carries the table of per-state ad events, which has no effect in this game: every
// ad moment is a call of its own (see AdController).
#include <cstdint>
#include <vector>

#include "flow/GameState.h"
#include "platform/scene.h"

namespace qv {

// The kinds of ad a row of the table may name.
enum class AdType : int32_t { Interstitial = 0, RewardedVideo = 1, Banner = 2 };

// One row of the ad-events table.
struct AdEvents {
  GameState gameEvent = GameState::Playing;
  AdType adType = AdType::Interstitial;
  int32_t everyLevel = 0;
};

class LevelEditorBase : public Component {
 public:
  std::vector<AdEvents> adsEvents;  // filled in the resource; empty in ours

  // When first active: survives scene loads, as a shared settings object does.
  void Awake() override;

  // Registers the resource "LevelEditorBase" the profile controller instantiates.
  static void RegisterResource(Scene& scene);
};

}  // namespace qv
