#include "engagement/ShareScreenshot.h"

#include <cstdlib>
#include <string>

#include "engagement/AdController.h"
#include "platform/i18n.h"
#include "platform/log.h"
#include "platform/share.h"
#include "ui/Toast.h"

namespace qv {
namespace {

constexpr float kFileWait = 1;        // seconds the file is given to appear
constexpr float kMessageSeconds = 4;  // how long the player is told where it is

// A path as the player reads it: the home folder as "~".
std::string ShownPath(const std::filesystem::path& file) {
  const std::string path = file.string();
  const char* home = std::getenv("HOME");
  const std::string prefix = home && *home ? std::string(home) + "/" : std::string();
  if (!prefix.empty() && path.starts_with(prefix)) return "~/" + path.substr(prefix.size());
  return path;
}

Routine ShareScreenshot(Scene& scene, std::function<void(bool)> setProcessing, ShareRequest request) {
  setProcessing(true);
  co_await EndOfFrame();  // the frame is drawn whole before it is captured
  ShareService* share = scene.Service<ShareService>();
  std::optional<std::filesystem::path> folder = share ? share->dataFolder() : std::nullopt;
  if (!folder) {
    Toast::ShowMessage(Tr("The screenshot could not be saved: there is no folder for your files."),
                       kMessageSeconds);
    setProcessing(false);
    co_return;
  }
  const std::filesystem::path file = *folder / request.screenshotName;
  const bool captured = share->CaptureScreenshot(file);
  // Told at once, short enough for the banner, the path whole on a line of its own.
  if (captured)
    Toast::ShowMessage(Tr("Picture saved") + "\n" + ShownPath(file), kMessageSeconds);
  else
    Toast::ShowMessage(Tr("The screenshot could not be saved."), kMessageSeconds);
  co_await Seconds(kFileWait);
  if (captured) {
    share->ShareImage(file, "image/png", request.message, request.chooserTitle);
    LogInfo("share: " + file.string());
  }
  setProcessing(false);
}

}  // namespace

void RunShare(Scene& scene, std::function<void(bool)> setProcessing, ShareRequest request) {
  AdController& holder = AdController::Ensure(scene);
  holder.StartRoutine(ShareScreenshot(scene, std::move(setProcessing), std::move(request)));
}

}  // namespace qv
