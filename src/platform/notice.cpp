/*
 * Builds one hidden banner on first need and reuses it for later messages. Show finds the
 * persistent root by name or has Make create it, then sets the text, the deadline and the
 * visibility. After that, Update hides the banner when the deadline passes, or a tap does so
 * through the button.
 */
#include "platform/notice.h"

#include "platform/log.h"
#include "platform/ui.h"

namespace qv {
namespace {

constexpr int kDrawnLast = 1 << 20;  // after every scene's canvases
constexpr float kBannerHeight = 230;
constexpr Color kBannerColour{0.08f, 0.1f, 0.16f, 0.92f};

}  // namespace

PlayerNotice& PlayerNotice::Make(Scene& scene) {
  GameObject& root = scene.CreateObject(kObjectName);
  root.AddComponent<Canvas>().sortingOrder = kDrawnLast;
  scene.DontDestroyOnLoad(root);

  GameObject& banner = scene.CreateObject("Banner", &root);
  RectTransform& rect = RectTransform::Of(banner);
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {0, kBannerHeight};
  auto& background = banner.AddComponent<Image>();
  background.color = kBannerColour;
  // A tap on the banner closes it; it also keeps the tap from reaching the game below.
  auto& close = banner.AddComponent<Button>();

  GameObject& message = scene.CreateObject("Message", &banner);
  RectTransform& messageRect = RectTransform::Of(message);
  messageRect.Stretch();
  messageRect.sizeDelta = {-60, -30};
  auto& text = message.AddComponent<Text>();
  text.fontSize = 38;
  text.color = Color::White();
  text.alignment = TextAnchor::MiddleCenter;

  auto& notice = root.AddComponent<PlayerNotice>();
  // Show uses both references without a check, so they must be set before Make returns.
  notice.banner_ = &banner;
  notice.text_ = &text;
  // The capture refers to the component itself, not to this function's local name, so it stays
  // valid after the return while the component lives.
  close.onClick = [&notice] { notice.Hide(); };
  banner.SetActive(false);
  return notice;
}

void PlayerNotice::Show(Scene& scene, std::string message) {
  // Logged first, because the text is moved from below.
  LogInfo("notice: " + message);
  GameObject* root = scene.Find(kObjectName);
  PlayerNotice* notice = root ? root->GetComponent<PlayerNotice>() : nullptr;
  if (!notice) notice = &Make(scene);
  notice->text_->text = std::move(message);
  // A new message restarts the full time: shown at 100 it ends at 108, but another at 105 moves
  // the end to 113.
  notice->hideAt_ = scene.time().time + kShownSeconds;
  notice->banner_->SetActive(true);
}

std::string PlayerNotice::Shown(Scene& scene) {
  GameObject* root = scene.Find(kObjectName);
  PlayerNotice* notice = root ? root->GetComponent<PlayerNotice>() : nullptr;
  if (!notice || !notice->banner_ || !notice->banner_->activeSelf() || !notice->text_) return {};
  return notice->text_->text;
}

void PlayerNotice::Update() {
  // This component sits on the root, not on the banner, so hiding the banner does not deactivate
  // the object that carries it.
  if (banner_ && banner_->activeSelf() && scene().time().time >= hideAt_) Hide();
}

void PlayerNotice::Hide() {
  if (banner_) banner_->SetActive(false);
}

}  // namespace qv
