#pragma once
// The share sequence of the menu controller: the screenshot goes into the player's data folder, is handed to
// the platform's share service (on the desktop: its path goes on the clipboard) and the player is told where
// it is. A press while a share runs starts nothing.
#include <functional>
#include <string>

#include "platform/routine.h"
#include "platform/scene.h"

namespace qv {

struct ShareRequest {
  std::string screenshotName = "screenshot.png";
  std::string message;  // the text sent with the picture
  std::string chooserTitle = "YO! I Love This Game!";
};

// Starts the sequence unless `isProcessing` (the pressing controller's flag) says one runs; false when it
// started nothing. The sequence runs on the persistent ad holder, so hiding the menu that was pressed does
// not cut it off; it sets and clears the flag while that controller lives.
template <class Controller>
bool StartShare(Controller& pressed, ShareRequest request) {
  if (pressed.isProcessing) return false;
  Ref<Controller> owner(pressed);
  RunShare(
      pressed.scene(),
      [owner](bool running) {
        if (Controller* c = owner.get()) c->isProcessing = running;
      },
      std::move(request));
  return true;
}

// The sequence itself; `setProcessing` is told when it begins and ends.
void RunShare(Scene& scene, std::function<void(bool)> setProcessing, ShareRequest request);

}  // namespace qv
