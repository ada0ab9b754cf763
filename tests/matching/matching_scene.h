#pragma once
// A small scene for the matching rules: physics with the layer "Ball", the state holder and the turn
// controller, the bubble container "-Ball" and a top border, a praise picture, recorded sounds, and bubbles
// placed wherever a test wants them (a trigger box of 0.5 on the layer "Ball", as in the game).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "field/layers.h"
#include "flow/GamePlay.h"
#include "flow/mainscript.h"
#include "levels/level_data.h"
#include "matching/BubbleExplosion.h"
#include "matching/Perfect.h"
#include "platform/audio.h"
#include "platform/audio_source.h"
#include "platform/headless/recording_audio.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "shooter/ball.h"
#include "ui/SoundBase.h"

namespace qv::testing {

class MatchingScene {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  explicit MatchingScene(ModeGame mode = ModeGame::Vertical) {
    LevelData::Reset();
    LevelData::mode = mode;
    mainscript::doubleScore = 1;
    physics.Install(scene);
    physics.SetLayerName(kBallLayer, "Ball");
    auto backend = std::make_unique<RecordingAudioBackend>();
    recording = backend.get();
    audio = std::make_unique<Audio>(std::move(backend), std::string(QV_SOURCE_DIR) + "/data/sounds",
                                    scene.time());
    scene.SetService<Audio>(audio.get());
    scene.RegisterResource("Particles/BubbleExplosion", BubbleExplosion::Make);
    scene.RegisterResource("Prefabs/TargetStar",
                           [](Scene& s) -> GameObject& { return s.CreateObject("TargetStar"); });
    scene.Build([&] {
      holder = &scene.CreateObject("GamePlay").AddComponent<GamePlay>();
      controller = &scene.CreateObject("Main Camera").AddComponent<mainscript>();
      balls = &scene.CreateObject("-Ball");
      top = &scene.CreateObject("TopBorder");
      praise = &scene.CreateObject("Perfect");
      praise->AddComponent<Perfect>().images = {"praise_good", "praise_perfect", "praise_wonderful"};
      praise->SetActive(false);
      GameObject& bank = scene.CreateObject("SoundBase");
      bank.AddComponent<AudioSource>();
      bank.AddComponent<SoundBase>();
    });
    top->SetPosition({0, 5.5f});
    controller->TopBorder = top;
    controller->Balls = balls;
    controller->perfect = praise;
    Frame();  // the start steps
    holder->SetGameStatus(GameState::Playing);
  }
  ~MatchingScene() {
    scene.Clear();
    LevelData::Reset();
    mainscript::doubleScore = 1;
  }

  // A settled field bubble named "ball<n>" (or `name`) under "-Ball".
  GameObject& Bubble(const std::string& tag, Vec2 at, const std::string& name = "") {
    GameObject& o = scene.CreateObject(name.empty() ? "ball" + std::to_string(++made_) : name, balls);
    o.tag = tag;
    o.layer = kBallLayer;
    o.SetPosition(at);
    o.AddComponent<ball>().SetEnabled(false);
    o.AddComponent<SpriteRenderer>("ball_" + tag);
    o.AddComponent<CircleCollider>(0.3f).SetEnabled(false);
    o.AddComponent<BoxCollider>(Vec2{0.5f, 0.5f}).SetTrigger(true);
    return o;
  }
  // A row of bubbles of one colour from `from`, 0.67 apart to the right.
  BallList Row(const std::string& tag, Vec2 from, int count) {
    BallList out;
    for (int i = 0; i < count; ++i)
      out.emplace_back(&Bubble(tag, from + Vec2{0.67f * static_cast<float>(i), 0}));
    return out;
  }

  void Frame() { loop.RunFrame(kFrame); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Marked burst, or already removed (a popped bubble goes a second after its burst).
  static bool Popped(const Ref<GameObject>& o) {
    if (!o) return true;
    const ball* record = o->GetComponent<ball>();
    return record && record->Destroyed();
  }
  static int CountPopped(const BallList& bubbles) {
    int n = 0;
    for (const Ref<GameObject>& b : bubbles) n += Popped(b) ? 1 : 0;
    return n;
  }
  int CountPlayed(const std::string& clip) const {
    int n = 0;
    for (const PlayedClip& p : recording->played()) n += p.clip == clip ? 1 : 0;
    return n;
  }

  Scene scene;
  FrameLoop loop{scene};
  PhysicsWorld physics;
  std::unique_ptr<Audio> audio;
  RecordingAudioBackend* recording = nullptr;
  GamePlay* holder = nullptr;
  mainscript* controller = nullptr;
  GameObject* balls = nullptr;
  GameObject* top = nullptr;
  GameObject* praise = nullptr;

 private:
  int made_ = 0;
};

}  // namespace qv::testing
