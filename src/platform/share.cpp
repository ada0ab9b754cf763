/*
 * Desktop sharing built on the renderer and SDL: a screenshot is written to a file, and sharing it
 * passes on only the file's path as text. Clipboard and browser are used only while SDL's video
 * subsystem is running.
 */
#include "platform/share.h"

#include <SDL.h>

#include "platform/log.h"
#include "platform/render.h"

namespace qv {

std::optional<std::filesystem::path> DesktopShare::dataFolder() const {
  if (dataFolder_.empty()) return std::nullopt;
  return dataFolder_;
}

// A missing renderer counts as a failed write.
bool DesktopShare::CaptureScreenshot(const std::filesystem::path& file) {
  if (!renderer_ || !renderer_->SaveScreenshot(file.string())) {
    LogWarning("share: could not write the screenshot " + file.string());
    return false;
  }
  return true;
}

// The type, text and chooser title are ignored, as a clipboard path has no use for them.
void DesktopShare::ShareImage(const std::filesystem::path& file, std::string_view, std::string_view,
                              std::string_view) {
  clipboard_ = file.string();
  // Only a desktop with a video session has a clipboard; a headless run keeps the path for the message alone.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(clipboard_.c_str()) != 0)
    LogWarning(std::string("share: the clipboard did not take the path: ") + SDL_GetError());
}

bool DesktopShare::OpenAddress(std::string_view address) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  // The copy supplies the terminating zero that a string_view need not have.
  if (SDL_OpenURL(std::string(address).c_str()) != 0) {
    LogWarning("rate: could not open " + std::string(address) + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace qv
