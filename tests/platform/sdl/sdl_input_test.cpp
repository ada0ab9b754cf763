/*
 * Feeds hand-made SDL events to the event pump and checks what reaches the game's Input, so most
 * tests need neither a window nor a device. An event goes through Handle, which passes it on to
 * Input or notes it in the PumpResult; Input is asked only after BeginFrame. The last test takes
 * the longer way: it plugs in a virtual pad and lets Pump fetch the events from SDL.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace qv {
namespace {

// Fields not set here stay zero. A which of 0 passes for a real mouse, while SDL_TOUCH_MOUSEID
// marks the mouse events that SDL makes up from touches. The position is in window points with y
// down.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  e.button.which = which;
  return e;
}

// Finger positions are fractions of the window from 0 to 1, not points. SDL_MOUSE_TOUCHID as the
// touch device marks touches that SDL makes up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat;
  return e;
}

class PumpTest : public ::testing::Test {
 protected:
  PumpTest() : pump(input) {
    // As a high-DPI window would map: points to twice as many pixels, y flipped.
    pump.SetWindowSize({540, 960});
    // For example, the window point (100, 900) becomes (200, 2 * (960 - 900)) = (200, 120).
    pump.SetWindowToScreen([](Vec2 p) { return Vec2(2 * p.x, 2 * (960 - p.y)); });
  }
  void Feed(const SDL_Event& e) { pump.Handle(e, result); }
  Input input;
  SdlEventPump pump;
  PumpResult result;
};

// Neither the right button nor the mouse copy of a touch may press the pointer. A touch already
// arrives as a finger event, and taking both would count it twice.
TEST_F(PumpTest, TheLeftMouseButtonIsThePointer) {
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5));
  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 900,
                   SDL_TOUCH_MOUSEID));  // made up from a touch
  input.BeginFrame();
  EXPECT_FALSE(input.PointerPressed());

  Feed(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 900));
  input.BeginFrame();
  EXPECT_TRUE(input.PointerPressed());
  EXPECT_EQ(input.pointerPosition(), Vec2(200, 120));

  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 200;
  move.motion.y = 160;
  Feed(move);
  Feed(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 160));
  input.BeginFrame();
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_EQ(input.pointerPosition(), Vec2(400, 1600));
}

TEST(SdlEventPump, WithoutAMappingTheWindowIsTheScreenWithYFlipped) {
  Input input;
  SdlEventPump pump(input);
  pump.SetWindowSize({300, 500});
  PumpResult result;
  pump.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 100), result);
  input.BeginFrame();
  EXPECT_EQ(input.pointerPosition(), Vec2(10, 400));
}

TEST_F(PumpTest, TheFirstFingerDownDrivesThePointerUntilItLifts) {
  Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
  Feed(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // a second finger is not the pointer
  Feed(Finger(SDL_FINGERDOWN, 9, 0.2f, 0.2f, SDL_MOUSE_TOUCHID));
  input.BeginFrame();
  EXPECT_TRUE(input.PointerPressed());
  EXPECT_EQ(input.pointerPosition(), Vec2(540, 960));

  // Finger 8 was not driving the pointer, so its lift must not release it.
  Feed(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
  Feed(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.75f));
  input.BeginFrame();
  EXPECT_TRUE(input.PointerHeld());
  // The fractions give the point (135, 720); doubled and flipped, that is (270, 2 * (960 - 720)) =
  // (270, 480).
  EXPECT_EQ(input.pointerPosition(), Vec2(270, 480));

  Feed(Finger(SDL_FINGERUP, 7, 0.25f, 0.75f));
  input.BeginFrame();
  EXPECT_TRUE(input.PointerReleased());

  Feed(Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f));  // after the lift any finger may take over
  input.BeginFrame();
  EXPECT_TRUE(input.PointerPressed());
  EXPECT_EQ(input.pointerPosition(), Vec2(0, 0));
}

TEST_F(PumpTest, KeysBackButtonQuitAndResize) {
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK));
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_F12));
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_q));
  input.BeginFrame();
  EXPECT_TRUE(input.KeyPressed(Key::Escape));
  EXPECT_TRUE(input.KeyPressed(Key::F12));

  Feed(KeyEvent(SDL_KEYUP, SDLK_AC_BACK));
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_w));
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_w, 1));
  input.BeginFrame();
  EXPECT_FALSE(input.KeyHeld(Key::Escape));
  EXPECT_TRUE(input.KeyPressed(Key::W));

  EXPECT_FALSE(result.quit || result.resized);
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  Feed(resize);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Feed(quit);
  EXPECT_TRUE(result.resized);
  EXPECT_TRUE(result.quit);
}

// The visible field stays empty when no event speaks of showing or hiding, so a caller can tell no
// news from a hidden window.
TEST(SdlEventPump, TheLastShowOrHideOfAPumpSaysWhetherTheGameIsPaused) {
  struct Case {
    std::vector<SDL_WindowEventID> events;
    std::optional<bool> visible;
  };
  const Case cases[] = {
      {{SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, true},  // a new X11 window
      {{SDL_WINDOWEVENT_MINIMIZED}, false},
      {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED}, true},
      {{SDL_WINDOWEVENT_FOCUS_LOST}, std::nullopt},
  };
  for (const Case& c : cases) {
    Input input;
    SdlEventPump pump(input);
    PumpResult result;
    for (SDL_WindowEventID id : c.events) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = static_cast<Uint8>(id);
      pump.Handle(e, result);
    }
    EXPECT_EQ(result.visible, c.visible);
  }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A pad through SDL's game controller API: SDL's virtual joystick, plugged in while the pump runs.
TEST(PadTest, AHotPluggedPadPressesTheGameKeysAndGoesAwayCleanly) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  Input input;
  {
    // The enclosing block ends the pump's life before SDL_QuitSubSystem, while the controller
    // subsystem still runs.
    SdlEventPump pump(input);
    pump.Pump();
    EXPECT_EQ(pump.padCount(), 0);
    // With as many axes and buttons as a controller has, the controller constants can serve below
    // as the pad's raw axis and button numbers.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    pump.Pump();
    ASSERT_EQ(pump.padCount(), 1) << "the plugged-in pad is opened as a game controller";
    // SDL finds a joystick by instance id only while it is open. Here the pump has opened it, so
    // the pointer is borrowed and must not be used once the pump has closed the pad.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joystick, nullptr);

    struct Case {
      int button;
      Key key;
    };
    // B and Start share Escape, so the release at the end of each round matters: without it the
    // second press would not be a new one.
    for (const Case& c :
         {Case{SDL_CONTROLLER_BUTTON_A, Key::Confirm}, Case{SDL_CONTROLLER_BUTTON_X, Key::Swap},
          Case{SDL_CONTROLLER_BUTTON_B, Key::Escape}, Case{SDL_CONTROLLER_BUTTON_START, Key::Escape},
          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
          Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down}}) {
      SDL_JoystickSetVirtualButton(joystick, c.button, 1);
      pump.Pump();
      input.BeginFrame();
      EXPECT_TRUE(input.KeyPressed(c.key)) << "button " << c.button;
      SDL_JoystickSetVirtualButton(joystick, c.button, 0);
      pump.Pump();
      input.BeginFrame();
      EXPECT_FALSE(input.KeyHeld(c.key)) << "button " << c.button;
    }

    // The stick: held right past half its way, let go near the middle (not at the first small move back).
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    pump.Pump();
    input.BeginFrame();
    EXPECT_TRUE(input.KeyHeld(Key::Right));
    // 14000 of 32767 is about 0.43, under half, but the direction taken at 30000 (about 0.92) is
    // kept, so a stick held near the threshold does not flicker.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 14000);
    pump.Pump();
    input.BeginFrame();
    EXPECT_TRUE(input.KeyHeld(Key::Right));
    // From one side to the other with no stop in the middle: a single pump must both let go of
    // Right and press Left.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    pump.Pump();
    input.BeginFrame();
    EXPECT_FALSE(input.KeyHeld(Key::Right));
    EXPECT_TRUE(input.KeyHeld(Key::Left));
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    pump.Pump();
    input.BeginFrame();
    EXPECT_FALSE(input.KeyHeld(Key::Left));

    SDL_JoystickDetachVirtual(index);
    pump.Pump();
    EXPECT_EQ(pump.padCount(), 0) << "an unplugged pad is closed";
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace qv
