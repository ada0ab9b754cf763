#pragma once
// The frame loop of the game in a browser page: one game frame for each of the browser's animation frames
// (emscripten_set_main_loop), never a wait or a sleep. A hidden tab gets no animation frames, so it runs no
// frames, as a minimised window does. The page's visibility is the platform's pause and resume, its focus
// the focus; both reach the game at once, from the browser's own events.
//
// What a page has no place for is turned into what a player there expects: the game never ends (a quit, from
// the exit dialog or Esc on the title, goes back to the title), F12 gives a download of the picture, and the
// player's folder, kept in the browser's storage, is written back after every change and when the page is
// hidden or closed.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/sdl/sdl_input.h"
#include "runtime/host.h"

namespace qv::runtime {

class WebLoop {
 public:
  WebLoop(SDL_Window* window, Host& host);

  // Hands the loop to the browser; does not return (the page lives on, and so do the host and this loop).
  [[noreturn]] void Run();
  // One animation frame: the events, one game frame, the player's folder written back if it changed.
  void Frame();
  // The page was hidden (true) or shown again (false).
  void OnHidden(bool hidden);
  void OnFocus(bool focused);

 private:
  void FitToWindow();
  void FollowCanvasSize();
  void StayInGame();
  void SyncProfileIfChanged();

  SDL_Window* window_;
  Host& host_;
  SdlEventPump pump_;
  double lastFrameMs_ = 0;
  bool hidden_ = false;
  int fittedWidth_ = 0, fittedHeight_ = 0;  // the window's size the viewport and the pump were last fitted to
  std::filesystem::file_time_type profileWritten_{};
};

// The game's canvas as a resizable, high-DPI SDL window filling the page; null with the reason in `error`.
SDL_Window* OpenPageWindow(std::string& error);

// The browser side of the page (web/library_quorvex.js).
namespace web {
// Whether this tab holds the browser's lock on the profile: one tab at a time keeps the player's progress.
bool OwnsProfile();
// Writes the player's folder back to the browser's storage (it finishes on its own, later).
void SyncProfile();
// Offers the file to the player as a download under `name`.
void OfferDownload(const std::filesystem::path& file, const std::string& name);
}  // namespace web

}  // namespace qv::runtime
