#include "engagement/ShareScreenshot.h"

#include "engagement/AdController.h"
#include "platform/i18n.h"
#include "platform/log.h"
#include "platform/share.h"
#include "ui/Toast.h"

namespace qv {
namespace {

constexpr float kFileWait = 1;        // seconds the file is given to appear
constexpr float kMessageSeconds = 4;  // how long the player is told where it is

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
  co_await Seconds(kFileWait);
  if (captured) {
    share->ShareImage(file, "image/png", request.message, request.chooserTitle);
    LogInfo("share: " + file.string());
    Toast::ShowMessage(TrFormat("Screenshot saved to {0} (the path is on the clipboard)", {file.string()}),
                       kMessageSeconds);
  } else {
    Toast::ShowMessage(Tr("The screenshot could not be saved."), kMessageSeconds);
  }
  setProcessing(false);
}

}  // namespace

void RunShare(Scene& scene, std::function<void(bool)> setProcessing, ShareRequest request) {
  AdController& holder = AdController::Ensure(scene);
  holder.StartRoutine(ShareScreenshot(scene, std::move(setProcessing), std::move(request)));
}

}  // namespace qv
