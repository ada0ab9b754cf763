#include "profile/InitScript.h"

#include <algorithm>
#include <utility>

#include "engagement/AdController.h"
#include "engagement/AdsEvents.h"
#include "engagement/Gameuit.h"
#include "field/Grid.h"
#include "levels/level_data.h"
#include "platform/audio_source.h"
#include "platform/datetime.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "profile/LevelsMap.h"
#include "shooter/ball.h"
#include "ui/BackKey.h"
#include "ui/CanvasMenus.h"
#include "ui/SoundBase.h"

namespace qv {

Ref<InitScript> InitScript::Instance;
int32_t InitScript::Lifes = 0;
int32_t InitScript::Gems = 0;
float InitScript::RestLifeTimer = 0;
std::string InitScript::DateOfExit;
int32_t InitScript::openLevel = 0;
bool InitScript::sound = false;
bool InitScript::music = false;
bool InitScript::boostPurchased = false;
double InitScript::livesCountedTo = -1;

namespace {

constexpr int32_t kFiveMoreMoves = 5;
constexpr const char* kGameScene = "game";

// A fresh install has never stored its first-launch marker. A marker that cannot be read (a text in its
// place) or reads out of range ("Lauched 2", read as 1) belongs to a profile that has been played: its gems
// and lives must not be replaced by the starting stock.
bool IsFreshInstall(const Prefs& prefs) {
  return !HoldsOtherType(prefs, keys::Lauched) && ReadInt(prefs, keys::Lauched) == 0;
}

}  // namespace

// ---- the level-selected event: the map's own, LevelsMap::LevelSelected ----

uint64_t LevelSelectedEvent::Subscribe(Handler handler) {
  return LevelsMap::LevelSelected.Subscribe(
      [handler = std::move(handler)](LevelsMap* sender, const LevelReachedEventArgs& args) {
        handler(sender, LevelSelectedArgs{args.Number});
      });
}

void LevelSelectedEvent::Unsubscribe(uint64_t token) {
  LevelsMap::LevelSelected.Unsubscribe(token);
}

void LevelSelectedEvent::Raise(const void* sender, const LevelSelectedArgs& args) {
  LevelsMap::LevelSelected.Raise(static_cast<LevelsMap*>(const_cast<void*>(sender)), args.Number);
}

bool LevelSelectedEvent::HasSubscribers() {
  return LevelsMap::LevelSelected.HasSubscribers();
}

// ---- store access ----

Prefs* InitScript::prefs() const {
  return scene().Service<Prefs>();
}

void InitScript::Save() const {
  if (Prefs* p = prefs()) p->Save();
}

std::string InitScript::ExitTimeText() const {
  const WallClock* clock = scene().Service<WallClock>();
  return FormatLocalDateTime(ExitMoment(clock ? clock->Now() : SystemClock().Now()));
}

// ---- operations ----

void InitScript::AddGems(int32_t count) {
  Gems = SaturatingAdd(Gems, count);
  if (Prefs* p = prefs()) WriteInt(*p, keys::Gems, Gems);
  Save();
}

void InitScript::SpendGems(int32_t count) {
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->coins);
  Gems = SaturatingSub(Gems, count);
  if (Prefs* p = prefs()) WriteInt(*p, keys::Gems, Gems);
  Save();
}

void InitScript::RestoreLifes() {
  Lifes = CapOfLife;
  if (Prefs* p = prefs()) WriteInt(*p, keys::Lifes, Lifes);
  Save();
}

void InitScript::AddLife(int32_t count) {
  Lifes = std::min(SaturatingAdd(Lifes, count), CapOfLife);
  if (Prefs* p = prefs()) WriteInt(*p, keys::Lifes, Lifes);
  Save();
}

int32_t InitScript::GetLife() {
  if (Lifes > CapOfLife) {
    Lifes = CapOfLife;
    if (Prefs* p = prefs()) WriteInt(*p, keys::Lifes, Lifes);
    Save();
  }
  return Lifes;
}

void InitScript::SpendLife(int32_t count) {
  if (Lifes < 1) return;
  Lifes -= count;
  if (Prefs* p = prefs()) WriteInt(*p, keys::Lifes, Lifes);
  Save();
}

void InitScript::BuyBoost(BoostType boostType, int32_t count, int32_t price) {
  SpendGems(price);
  if (Prefs* p = prefs()) WriteInt(*p, BoostKey(boostType), count);
  Save();
  ReloadBoosts();
}

void InitScript::SpendBoost(BoostType boostType) {
  BoostActivated = true;
  if (boostType == BoostType::FiveBallsBoost) {
    LevelData::SetLimitAmount(LevelData::LimitAmount() + kFiveMoreMoves);
  } else if (GameObject* slot = scene().Find("boxCatapult")) {
    // The bubble the launcher cell holds becomes the boost.
    if (auto* cell = slot->GetComponent<Grid>())
      if (GameObject* waiting = cell->Busy())
        if (auto* record = waiting->GetComponent<ball>()) record->SetBoost(boostType);
  }
  if (Prefs* p = prefs()) {
    const ProfileKey& key = BoostKey(boostType);
    WriteInt(*p, key, ReadInt(*p, key) - 1);
  }
  Save();
  ReloadBoosts();
}

void InitScript::ReloadBoosts() {
  const Prefs* p = prefs();
  if (!p) return;
  FiveBallsBoost = ReadInt(*p, keys::FiveBallsBoost);
  ColorBallBoost = ReadInt(*p, keys::ColorBallBoost);
  FireBallBoost = ReadInt(*p, keys::FireBallBoost);
}

int32_t InitScript::BoostCount(BoostType boostType) const {
  switch (boostType) {
    case BoostType::FiveBallsBoost:
      return FiveBallsBoost;
    case BoostType::ColorBallBoost:
      return ColorBallBoost;
    case BoostType::FireBallBoost:
      return FireBallBoost;
  }
  return 0;
}

void InitScript::OnLevelClicked(const void*, const LevelSelectedArgs& args) {
  ol = args.Number;
  LogDebug("current Click===" + std::to_string(args.Number));
  const Input* input = scene().Service<Input>();
  if ((input && input->IsPointerOverUI()) || MenuShown(scene(), "MenuPlay")) return;
  if (Prefs* p = prefs()) WriteInt(*p, keys::OpenLevel, args.Number);
  Save();
  openLevel = args.Number;
  const Resources* resources = scene().Service<Resources>();
  LevelTextLoader loader = [resources](const std::string& name) -> std::optional<std::string> {
    if (!resources) return std::nullopt;
    return resources->LoadText(name);
  };
  currentTarget = LevelData::GetTarget(args.Number, loader);
  SetMenuActive(scene(), "MenuPlay", true);
}

// ---- lifecycle ----

void InitScript::Awake() {
  Instance = this;
  Scene& s = scene();
  if (s.activeSceneName() == "map" && MenuShown(s, "MenuPlay")) SetMenuActive(s, "MenuPlay", false);

  Prefs* p = prefs();
  if (p) {
    RestLifeTimer = ReadFloat(*p, keys::RestLifeTimer);
    DateOfExit = ReadString(*p, keys::DateOfExit);
    Gems = ReadInt(*p, keys::Gems);
    Lifes = ReadInt(*p, keys::Lifes);
    if (IsFreshInstall(*p)) {
      Lifes = CapOfLife;
      Gems = kFirstGems;
      WriteInt(*p, keys::Gems, Gems);
      WriteInt(*p, keys::Lifes, Lifes);
      WriteInt(*p, keys::Lauched, 1);
      WriteInt(*p, keys::Music, 1);
      WriteInt(*p, keys::Sound, 1);
      p->Save();
    }
  }
  ApplySoundSettings(s);
  ReloadBoosts();
  boostPurchased = false;
  livesCountedTo = -1;  // this scene's counter has counted nothing yet
}

void InitScript::OneTimeBoostGrant() {
  Prefs* p = prefs();
  if (!p || ReadInt(*p, keys::OnTimeSetPower) != 0) return;
  for (const ProfileKey* key : {&keys::ColorBallBoost, &keys::FireBallBoost, &keys::FiveBallsBoost})
    if (ReadInt(*p, *key) == 0) WriteInt(*p, *key, kGrantedBoosts);
  // The counts take the grant at once: a first level would otherwise show no boosts and send the player to
  // the shop for the ones just given.
  ReloadBoosts();
}

void InitScript::Start() {
  // The shared settings object and the persistent ad controllers are made here rather than in the wake: an
  // object made during the scene's wakes would wake the scene's other objects (the music among them) before
  // the sound settings reach them. The first ad is loading before anything asks for one.
  Scene& s = scene();
  if (!s.Find("LevelEditorBase") && s.HasResource("LevelEditorBase"))
    if (GameObject* settings = s.InstantiateResource("LevelEditorBase", {}))
      settings->name = "LevelEditorBase";
  AdController::Ensure(s);
  AdsEvents::Ensure(s);
  Gameuit::Ensure(s);
  OneTimeBoostGrant();
  counterForSetPowerOnceTime += 1;
  if (Prefs* p = prefs()) WriteInt(*p, keys::OnTimeSetPower, counterForSetPowerOnceTime);
  // Saved at once, so the grant and its marker reach the file together.
  Save();
}

void InitScript::Update() {
  // A scene with the menus' back key handler leaves the key to it (a press opens and closes its panels).
  if (BackKey::Instance) return;
  const Input* input = scene().Service<Input>();
  if (input && input->KeyHeld(Key::Escape)) SetMenuActive(scene(), "ExitGame", true);
}

void InitScript::OnEnable() {
  Ref<InitScript> self(this);
  levelSelectedToken_ =
      LevelSelectedEvent::Subscribe([self](const void* sender, const LevelSelectedArgs& args) {
        if (InitScript* profile = self.get()) profile->OnLevelClicked(sender, args);
      });
}

void InitScript::WriteVolatile(bool withTimerAlways, bool withExitTime) {
  Prefs* p = prefs();
  if (!p) return;
  if (withTimerAlways || RestLifeTimer > 0) WriteFloat(*p, keys::RestLifeTimer, RestLifeTimer);
  WriteInt(*p, keys::Lifes, Lifes);
  if (withExitTime) {
    DateOfExit = ExitTimeText();
    WriteString(*p, keys::DateOfExit, DateOfExit);
  }
  WriteInt(*p, keys::Gems, Gems);
  p->Save();
}

void InitScript::OnDisable() {
  LevelSelectedEvent::Unsubscribe(levelSelectedToken_);
  levelSelectedToken_ = 0;
  // Leaving a level keeps the exit time of the map, so the time spent in the level is credited on the map;
  // when a life counter of this scene counts the lives, the exit time moves on to the moment it counted to
  // instead, so the same minutes are not counted twice.
  const bool inLevel = scene().activeSceneName() == kGameScene;
  WriteVolatile(true, !inLevel || livesCountedTo >= 0);
}

void InitScript::OnDestroy() {
  if (Instance.get() == this) Instance.Reset();
}

void InitScript::OnApplicationPause(bool paused) {
  if (paused) WriteVolatile(false, true);
}

void InitScript::OnApplicationFocus(bool) {
  if (GameObject* musicObject = scene().Find("Music"))
    if (auto* source = musicObject->GetComponent<AudioSource>()) source->Play();
}

}  // namespace qv
