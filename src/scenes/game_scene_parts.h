#pragma once
// Parts of the "game" scene built beside the field and the canvases of game_scene.cpp: the HUD, the panels at
// the end of a level, the sound bank, and the creatures (spiders and butterflies) with their templates.
#include <string>

#include "flow/mainscript.h"
#include "platform/scene.h"

namespace qv {
class Camera;
class Text;
}  // namespace qv

namespace qv::scenes {

// A UI element under parent: a named object with a rect of the given size at the given anchored position.
GameObject& UiElement(Scene& scene, GameObject& parent, const std::string& name, Vec2 size, Vec2 position);

// The dark blue the HUD's white labels are outlined with.
inline constexpr Color kHudOutline = Color::Rgb(0x173A66);
// A bold label centred in its box under parent (white unless told), outlined with kHudOutline when asked.
Text& HudText(Scene& scene, GameObject& parent, const std::string& name, std::string content, float size,
              Vec2 box, Vec2 position, Color color = Color::White(), bool outlined = false);

// The HUD canvas "HUD" (drawn over the scene's menus canvas) and its top bar "TopBar", a strip of the given
// height across the top with the "hud_bar" picture, which takes the pointer: a press on it is interface.
GameObject& HudCanvas(Scene& scene);
GameObject& HudTopBar(Scene& scene, GameObject& hud, float height);

// The scene's "Main Camera" (tagged "MainCamera", behind everything) with its audio source.
Camera& BuildMainCamera(Scene& scene, float halfHeight, Color background);

// The sound bank "SoundBase" with its effects source.
void BuildSoundBank(Scene& scene);

// The HUD canvas "HUD": the top bar with the moves, the level, the score, the star bar and the target, and
// the boost counts and the lives display at the bottom. Sets the controller's HUD star pictures and boost
// buttons.
void BuildHud(Scene& scene, mainscript& controller);

// The spider and butterfly templates on the builder "Creator", the butterfly maker, and the spiders' layer.
void SetUpCreatures(Scene& scene, GameObject& creator);

// The boost effects "Particles/Rainbow" and "Particles/Fireball" as named resources.
void RegisterBoostResources(Scene& scene);

// The electric liana (shown while the liana bonus is on), the two bonus pick-up templates on the controller,
// and the starter of their spawners.
void BuildBonuses(Scene& scene, mainscript& controller);

// Where the HUD's target counter sits in the world: the target stars fly there. A fixed point near the top
// right when the scene has no HUD.
Vec2 HudTargetWorldPosition(const Scene& scene);

}  // namespace qv::scenes
