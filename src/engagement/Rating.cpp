/*
 * Opens the store page from the settings, read afresh on each call, and thanks the player when the
 * page is empty, the share service is absent or opening fails.
 */
#include "engagement/Rating.h"

#include "engagement/engagement_settings.h"
#include "platform/i18n.h"
#include "platform/share.h"
#include "ui/Toast.h"

namespace qv {
namespace {
constexpr float kThanksSeconds = 2.5f;
}  // namespace

void OpenStorePageOrThank(Scene& scene) {
  const std::string page = LoadEngagementSettings(scene).storePage;
  ShareService* share = scene.Service<ShareService>();
  if (!page.empty() && share && share->OpenAddress(page)) return;
  Toast::ShowMessage(Tr("Thank you for rating Quorvex!"), kThanksSeconds);
}

}  // namespace qv
