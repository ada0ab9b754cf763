#pragma once
// The scoring objects of the "game" scene: the pots ("PotGroup" with a solid collider and a Pot per pot;
// their pictures, dividers and value labels on "CanvasPots"), the fire effect of a doubled combo, the score
// popup template and the praise picture on "CanvasScore", and the effects they make (the burst of a popped
// bubble, the pot splash).
#include "platform/scene.h"
#include "scenes/game_settings.h"

namespace qv {
class mainscript;
}

namespace qv::scenes {

// Inside the scene build, after the canvases "CanvasScore" and "CanvasPots" exist.
void BuildScoringObjects(Scene& scene, const GameSceneSettings& settings, mainscript& controller);

// The named resources of the scoring objects ("Particles/BubbleExplosion").
void RegisterScoringResources(Scene& scene);

// The template of the floating points label.
GameObject& MakeScorePopup(Scene& scene);

}  // namespace qv::scenes
