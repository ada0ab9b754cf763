// The menu controller's shop and settings handlers: gems, lives, the settings panel and the sound toggles.
#include <charconv>
#include <optional>
#include <string>

#include "engagement/AdController.h"
#include "engagement/free_gems.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "platform/audio_source.h"
#include "platform/i18n.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "ui/AnimationManager.h"
#include "ui/MenuAnimator.h"
#include "ui/SoundBase.h"
#include "ui/Toast.h"
#include "ui/menu_navigation.h"
#include "ui/menu_profile.h"

namespace qv {

namespace mp = menu_profile;

namespace {

constexpr double kErrorShowSeconds = 5;
constexpr float kFullLivesToastSeconds = 2;
constexpr float kVideoNotReadySeconds = 2;

// The whole number at the start of a price text ("30", "30 gems"); nothing when it has none.
std::optional<int32_t> PriceIn(const Text* text) {
  // A label without a text component gives no price, just as an unreadable one does.
  if (!text) return std::nullopt;
  int32_t price = 0;
  const char* begin = text->text.data();
  auto [end, ec] = std::from_chars(begin, begin + text->text.size(), price);
  // The digits must come first: "30 gems" gives 30, while "gems 30", an empty text, a negative
  // number or one too large for 32 bits gives nothing. A price of 0 is accepted.
  if (ec != std::errc() || end == begin || price < 0) return std::nullopt;
  return price;
}

// Sets a volume from a toggle's mark: a shown mark means "off", so pressing turns the sound on and hides it.
int32_t FlipByMark(AudioSource* source, GameObject& off) {
  // Read before the mark changes, since both the volume and the result depend on it. A shown mark
  // gives volume 1, hides the mark and returns 1. With no source the mark still flips, so the
  // caller can store the choice.
  const bool wasOff = off.activeSelf();
  if (source) source->volume = wasOff ? 1.f : 0.f;
  off.SetActive(!wasOff);
  return wasOff ? 1 : 0;
}

}  // namespace

void AnimationManager::BuyGems() {
  PlaySoundButton();
  ShowCanvasMenu(scene(), "GemsShop");
  RequestInterstitial(scene());
}

void AnimationManager::BuyGemsAddFree10Coin() {
  watchadsbool = true;
  LogDebug("Buy");
  PlaySoundButton();
  // The reward travels with the request, so it pays whichever menu controller woke since.
  if (!RequestRewardedVideo(scene(), FreeGemsRequest(scene(), *this)))
    Toast::ShowMessage(Tr("The video is not ready yet. Try again in a moment."), kVideoNotReadySeconds);
}

void AnimationManager::BuyLifeShop() {
  PlaySoundButton();
  if (mp::GetLife(scene()) < mp::CapOfLife())
    ShowCanvasMenu(scene(), "LiveShop");
  else
    Toast::ShowMessage(Tr("Your lives are full."), kFullLivesToastSeconds);
}

void AnimationManager::BuyLife(GameObject& button) {
  Scene& s = scene();
  // A refill at full lives would take the gems for nothing (the button is greyed then; this is the same
  // rule for a press that lands in the frame the last life comes back).
  if (mp::GetLife(s) >= mp::CapOfLife()) return;
  RequestInterstitial(s);
  PlaySoundButton();
  const GameObject* priceObject = button.FindChild("Price");
  const std::optional<int32_t> price = PriceIn(priceObject ? priceObject->GetComponent<Text>() : nullptr);
  if (!price) {
    LogWarning("life shop: the button \"" + button.name + "\" shows no price");
    return;
  }
  if (mp::Gems(s) < *price) {
    OpenGemShopForShortage(s);
    return;
  }
  mp::SpendGems(s, *price);
  mp::RestoreLifes(s);
  CloseMenu();
}

Routine AnimationManager::hideTextCoin() {
  GameObject* image = gameObject().FindChild("Image");
  GameObject* error = image ? image->FindChild("ErrorShow") : nullptr;
  if (!error) co_return;
  error->SetActive(true);
  co_await Seconds(kErrorShowSeconds);
  error->SetActive(false);
}

void AnimationManager::ShowSettings(GameObject& menuSettings) {
  PlaySoundButton();
  Scene& s = scene();
  const bool opening = !MenuOpen(menuSettings);
  if (opening)
    ShowMenu(menuSettings);
  else
    HideMenu(menuSettings);
  // In a level the panel pauses play; closing it resumes through the usual one-second wait.
  if (s.activeSceneName() == "game") {
    if (opening && CurrentGameState() == GameState::Playing) SetCurrentGameState(GameState::Pause);
    if (!opening && CurrentGameState() == GameState::Pause) SetCurrentGameState(GameState::WaitAfterClose);
  }
  SetDescendantText(menuSettings, "LevelTextPause", TrFormat("Level: {0}", {FormatNumber(mp::OpenLevel(s))}));
  SetDescendantText(menuSettings, "Scor", FormatNumber(mainscript::Score));
}

// Unlike ShowSettings this only ever closes, and it resumes a paused level through the same
// WaitAfterClose state.
void AnimationManager::HideSetting(GameObject& menuSettings) {
  HideMenu(menuSettings);
  if (scene().activeSceneName() == "game" && CurrentGameState() == GameState::Pause)
    SetCurrentGameState(GameState::WaitAfterClose);
}

void AnimationManager::SoundOff(GameObject& Off) {
  const SoundBase* bank = SoundBase::Instance.get();
  const int32_t volume = FlipByMark(bank ? bank->source() : nullptr, Off);
  // The flag and the stored value follow the toggle rather than the audio source, so the choice is
  // kept even with no sound bank. AudioSettingsUI reads the same key when the toggle is next
  // shown, and a stored 0 brings the mark back.
  mp::SetSoundFlag(volume != 0);
  mp::WriteInt(scene(), keys::Sound, volume);
}

void AnimationManager::MusicOff(GameObject& Off) {
  // With no "Music" object found, the mark, the flag and the stored value still change; only the
  // volume is left as it was.
  GameObject* music = scene().Find("Music");
  const int32_t volume = FlipByMark(music ? music->GetComponent<AudioSource>() : nullptr, Off);
  mp::SetMusicFlag(volume != 0);
  mp::WriteInt(scene(), keys::Music, volume);
}

}  // namespace qv
