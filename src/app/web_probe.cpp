#include "app/web_probe.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "app/sim_map.h"
#include "app/sim_ui.h"
#include "bot/aim_policy.h"
#include "bot/field_snapshot.h"
#include "bot/game_driver.h"
#include "platform/notice.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "profile/InitScript.h"
#include "profile/LevelsMap.h"
#include "runtime/sim_probe.h"
#include "runtime/web_loop.h"

namespace qv::app {
namespace {

runtime::Host* probed = nullptr;

// The renderer maps page points to screen pixels by a scale and an offset on each axis; this undoes it.
Vec2 ScreenToPage(Renderer& renderer, Vec2 screen) {
  const Vec2 origin = renderer.WindowToScreen({0, 0});
  const Vec2 unit = renderer.WindowToScreen({1, 1});
  const Vec2 scale{unit.x - origin.x, unit.y - origin.y};
  return {(screen.x - origin.x) / scale.x, (screen.y - origin.y) / scale.y};
}

nlohmann::json PagePoint(Renderer& renderer, Vec2 screen) {
  const Vec2 page = ScreenToPage(renderer, screen);
  return {{"x", page.x}, {"y", page.y}};
}

nlohmann::json ButtonsOnPage(const Scene& scene, Renderer& renderer) {
  nlohmann::json buttons = nlohmann::json::array();
  for (const auto& path : PressableButtonPaths(scene)) {
    const Button* button = FindPressableButton(scene, path.get<std::string>());
    const RectTransform* rect = button ? button->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect) continue;
    const Rect r = rect->ScreenRect();
    nlohmann::json entry = PagePoint(renderer, {r.x + r.width / 2, r.y + r.height / 2});
    entry["path"] = path;
    buttons.push_back(std::move(entry));
  }
  return buttons;
}

// The map's nodes where the camera shows them now.
void AddMapNodesOnPage(const Scene& scene, Renderer& renderer, nlohmann::json& state) {
  const LevelsMap* map = LevelsMap::Instance.get();
  const Camera* camera = Camera::Main(scene);
  if (!map || &map->scene() != &scene || !camera || !state.contains("map")) return;
  nlohmann::json& nodes = state["map"]["nodes"];
  size_t i = 0;
  for (const Ref<MapLevel>& ref : map->nodes()) {
    const MapLevel* node = ref.get();
    if (!node || i >= nodes.size()) continue;
    nodes[i++]["page"] = PagePoint(renderer, camera->WorldToScreenPoint(node->gameObject().position()));
  }
}

// Where world points of the main camera land on the page: world (0, 0) and (1, 1), which give the scale and
// offset of both axes.
void AddWorldOnPage(const Scene& scene, Renderer& renderer, nlohmann::json& state) {
  if (const Camera* camera = Camera::Main(scene))
    state["world"] = {{"origin", PagePoint(renderer, camera->WorldToScreenPoint({0, 0}))},
                      {"unit", PagePoint(renderer, camera->WorldToScreenPoint({1, 1}))}};
}

}  // namespace

std::string WebProbeJson(runtime::Host& host) {
  Scene& scene = host.scene();
  nlohmann::json state = {{"scene", scene.activeSceneName()}, {"frame", scene.time().frameCount}};
  state["menus"] = OpenMenuNames(scene);
  state["profileOwned"] = runtime::web::OwnsProfile();
  state["notice"] = PlayerNotice::Shown(scene);
  state["pointer"] = {{"held", host.input().PointerHeld()}, {"overUi", host.input().IsPointerOverUI()}};
  if (Renderer* renderer = host.renderer())
    state["pointer"]["page"] = PagePoint(*renderer, host.input().pointerPosition());
  AddMapState(scene, state);
  if (Renderer* renderer = host.renderer()) {
    state["buttons"] = ButtonsOnPage(scene, *renderer);
    AddMapNodesOnPage(scene, *renderer, state);
    AddWorldOnPage(scene, *renderer, state);
  }
  if (auto* probe = scene.Service<runtime::SimProbe>()) {
    state["state"] = probe->GameStateName();
    probe->AddStateFields(state);
  }
  if (InitScript::Instance.get())
    state["profile"] = {{"lives", InitScript::Lifes}, {"gems", InitScript::Gems}};
  return state.dump();
}

std::string WebBotAimJson(runtime::Host& host) {
  Scene& scene = host.scene();
  const Camera* camera = Camera::Main(scene);
  Renderer* renderer = host.renderer();
  if (scene.activeSceneName() != "game" || !camera || !renderer) return "null";
  const bot::FieldSnapshot snapshot = bot::TakeSnapshot(scene);
  bot::AimSettings settings;
  settings.considerSwap = false;  // a tap is one shot; the swap would be another gesture
  const bot::AimChoice choice = bot::ChooseAim(snapshot, settings);
  const Vec2 release = bot::ReleasePointFor(snapshot, choice.angle);
  nlohmann::json aim = PagePoint(*renderer, camera->WorldToScreenPoint(release));
  aim["angle"] = choice.angle;
  // Whether the bot would shoot now: a bubble ready, the last turn settled, and the field as it was at the
  // last call (the caller asks again a few frames later until it holds, as the bot waits for a still field).
  static double lastField = -1;
  const double field = bot::RestingFieldSignature();
  const runtime::SimProbe* probe = scene.Service<runtime::SimProbe>();
  aim["ready"] = probe && probe->ShooterReady() && probe->TurnSettled() && field == lastField;
  lastField = field;
  return aim.dump();
}

void ServeWebProbe(runtime::Host& host) {
  probed = &host;
}

}  // namespace qv::app

extern "C" EMSCRIPTEN_KEEPALIVE const char* qv_web_probe() {
  static std::string text;
  text = qv::app::probed ? qv::app::WebProbeJson(*qv::app::probed) : "{}";
  return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* qv_web_bot_aim() {
  static std::string text;
  text = qv::app::probed ? qv::app::WebBotAimJson(*qv::app::probed) : "null";
  return text.c_str();
}
