// The game from the keyboard alone, through `quorvex sim`'s keys: the menus' focus from the title to a level,
// then aiming (the guide and the ghost follow), shooting and swapping. Then the same from a gamepad: SDL's
// virtual joystick, plugged in while the game runs, read by the window's event pump into the sim's input.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "app/sim_protocol.h"
#include "game_harness.h"
#include "platform/sdl/sdl_input.h"
#include "support/sim_line.h"
#include "support/temp_dir.h"

namespace qv::app {
namespace {

using Json = nlohmann::json;

class SimKeys : public ::testing::Test {
 protected:
  SimKeys() {
    const std::string text = testing::LevelText(
        0, {"1 1 2 2 3 3 1 1 2 2 3", "2 2 3 3 1 1 2 2 3 3 1", "3 3 1 1 2 2 3 3 1 1 2"}, 20, 3);
    for (int n = 1; n <= 2; ++n) testing::WriteFile(levels_ / (std::to_string(n) + ".txt"), text);
    options_.levelsDir = levels_.path().string();
  }

  Json Run(const std::string& line) { return testing::RunSimLine(*sim_, line); }
  void Press(const std::string& key) {
    Run("key " + key + " down");
    Run("key " + key + " up");
  }
  GameObject* Object(const char* path) { return sim_->host().scene().Find(path); }

  testing::TempDir levels_;
  SimOptions options_;
  std::unique_ptr<SimSession> sim_;
};

TEST_F(SimKeys, FromTheTitleIntoALevelByTheMenusFocus) {
  sim_ = std::make_unique<SimSession>(options_);
  Run("scene menu");
  Press("down");  // shows the focus on the first button, Play, which grows a little
  GameObject* play = Object("Canvas/PlayMain/Play");
  ASSERT_NE(play, nullptr);
  EXPECT_GT(play->localScale().x, 1.05f);
  Press("down");  // on to the language button below it
  EXPECT_FLOAT_EQ(play->localScale().x, 1.f);
  Press("up");
  Press("enter");
  Run("frames 30");
  EXPECT_EQ(Run("state")["scene"], "map");

  Press("enter");  // nothing focused on the map: the chick's level opens its level-start menu
  Run("frames 60");
  ASSERT_NE(Object("Canvas/MenuPlay"), nullptr) << "the level-start menu is shown";
  Press("enter");  // focus on Play (not the close button)
  Press("enter");
  Run("frames 60");
  Json state = Run("state");
  EXPECT_EQ(state["scene"], "game");
  EXPECT_EQ(state["state"], "PreTutorial");
  Press("enter");
  Press("enter");  // the goal panel's Play
  Run("frames 30");
  EXPECT_EQ(Run("state")["state"], "Playing");
}

TEST_F(SimKeys, TheArrowsAimSpaceShootsAndTabSwaps) {
  sim_ = std::make_unique<SimSession>(options_);
  Run("scene game");
  Run("frames 60");
  Run("click Canvas/PreTutorial/Close");
  Run("until Playing 5");
  Json before = Run("state");

  Press("tab");
  Run("frames 30");
  Json swapped = Run("state");
  EXPECT_EQ(swapped["launcher"]["catapult"]["tag"], before["launcher"]["second"]["tag"]);
  EXPECT_EQ(swapped["moves"], before["moves"]) << "a swap is no move";

  Run("key left down");
  Run("frames 40");
  GameObject* ghost = Object("GhostBubble");
  ASSERT_NE(ghost, nullptr);
  EXPECT_TRUE(ghost->activeSelf()) << "the ghost shows while the keys aim";
  EXPECT_LT(ghost->position().x, -0.3f) << "the aim turned left";
  Run("key left up");
  Run("frames 1");
  EXPECT_TRUE(ghost->activeSelf()) << "the aim holds when the key is let go";
  Press("space");
  Run("frames 240");
  EXPECT_EQ(Run("state")["moves"].get<double>(), before["moves"].get<double>() - 1) << "one shot";

  Press("space");  // a shot straight along the last line, without turning first
  Run("frames 240");
  EXPECT_EQ(Run("state")["moves"].get<double>(), before["moves"].get<double>() - 2);
}

TEST_F(SimKeys, AWonLevelGoesBackToTheMapWithEnter) {
  sim_ = std::make_unique<SimSession>(options_);
  Run("scene game");
  Run("frames 60");
  Press("enter");
  Press("enter");
  Run("frames 30");
  Press("w");  // the development key wins the level
  Run("seconds 20");
  ASSERT_NE(Object("Canvas/MenuComplete"), nullptr);
  Press("enter");  // the focus starts on Next, the result screen's main action
  Press("enter");
  Run("seconds 3");
  EXPECT_EQ(Run("state")["scene"], "map");
}

// A pad plugged in after the game started: every button and stick move goes through SDL's game controller
// API and the window's event pump, then one frame of the sim runs, as in a window.
class SimPad : public SimKeys {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    sim_ = std::make_unique<SimSession>(options_);
    pump_ = std::make_unique<SdlEventPump>(sim_->host().input());
    Run("scene menu");
    pump_->Pump();
    ASSERT_EQ(pump_->padCount(), 0);
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    pump_->Pump();
    ASSERT_EQ(pump_->padCount(), 1) << "the pad plugged in while the game runs is opened";
    joystick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_));
    ASSERT_NE(joystick_, nullptr);
  }
  void TearDown() override {
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    pump_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  void Frame() {
    pump_->Pump();
    Run("frames 1");
  }
  void Button(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick_, button, 1);
    Frame();
    SDL_JoystickSetVirtualButton(joystick_, button, 0);
    Frame();
  }
  void Stick(int x) {
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x));
    Frame();
  }

  std::unique_ptr<SdlEventPump> pump_;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(SimPad, TheMenusTheAimTheShotTheSwapAndThePauseFromAPad) {
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // shows the focus on Play
  GameObject* play = Object("Canvas/PlayMain/Play");
  ASSERT_NE(play, nullptr);
  EXPECT_GT(play->localScale().x, 1.05f);
  Button(SDL_CONTROLLER_BUTTON_A);
  Run("frames 30");
  ASSERT_EQ(Run("state")["scene"], "map");
  Button(SDL_CONTROLLER_BUTTON_A);  // the chick's level: its level-start menu
  Run("frames 60");
  ASSERT_NE(Object("Canvas/MenuPlay"), nullptr);
  Button(SDL_CONTROLLER_BUTTON_A);
  Button(SDL_CONTROLLER_BUTTON_A);
  Run("frames 60");
  ASSERT_EQ(Run("state")["state"], "PreTutorial");
  Button(SDL_CONTROLLER_BUTTON_A);
  Button(SDL_CONTROLLER_BUTTON_A);
  Run("frames 30");
  Json before = Run("state");
  ASSERT_EQ(before["state"], "Playing");

  Button(SDL_CONTROLLER_BUTTON_X);
  Run("frames 30");
  Json swapped = Run("state");
  EXPECT_EQ(swapped["launcher"]["catapult"]["tag"], before["launcher"]["second"]["tag"]);

  Stick(-30000);  // the stick held left turns the aim while it is held
  for (int i = 0; i < 40; ++i) Frame();
  GameObject* ghost = Object("GhostBubble");
  ASSERT_NE(ghost, nullptr);
  EXPECT_TRUE(ghost->activeSelf());
  EXPECT_LT(ghost->position().x, -0.3f) << "the aim turned left";
  const float heldAt = ghost->position().x;
  Stick(0);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FLOAT_EQ(ghost->position().x, heldAt) << "a stick let go holds the aim";
  Button(SDL_CONTROLLER_BUTTON_A);
  Run("frames 240");
  EXPECT_EQ(Run("state")["moves"].get<double>(), before["moves"].get<double>() - 1) << "one shot";

  Button(SDL_CONTROLLER_BUTTON_B);  // pauses: the settings panel
  Run("frames 60");
  EXPECT_NE(Object("Canvas/MenuSettings"), nullptr);
  Button(SDL_CONTROLLER_BUTTON_START);  // and back into the level
  Run("frames 60");
  EXPECT_EQ(Object("Canvas/MenuSettings"), nullptr);
  EXPECT_EQ(Run("state")["state"], "Playing");
}

}  // namespace
}  // namespace qv::app
