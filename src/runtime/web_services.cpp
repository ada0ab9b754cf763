#include "runtime/web_services.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>

#include "runtime/web_loop.h"

extern "C" {
void qv_web_remind_in(double milliseconds);
void qv_web_show_notification(const char* title, const char* message);
}

namespace qv::runtime {
namespace {

class WebShare : public DesktopShare {
 public:
  using DesktopShare::DesktopShare;
  void ShareImage(const std::filesystem::path& file, std::string_view, std::string_view,
                  std::string_view) override {
    web::OfferDownload(file, file.filename().string());
  }
};

class NoNet : public NetService {
 public:
  NetworkReachability internetReachability() const override { return NetworkReachability::NotReachable; }
  std::unique_ptr<Ping> StartPing(std::string_view) override { return nullptr; }
};

// Reminders kept as on the desktop (in the player's folder; the due ones on the in-game banner at the next
// start). The page wakes when the earliest is due: if the player has allowed the page's notifications and
// the page is hidden then, the browser shows the due ones instead (web/library_quorvex.js decides).
class WebReminders : public NotificationService {
 public:
  WebReminders(FileNotifications& kept, const WallClock& clock) : kept_(kept), clock_(clock) { WakePageAtNext(); }
  int32_t Schedule(const NotificationRecord& record) override {
    const int32_t id = kept_.Schedule(record);
    WakePageAtNext();
    return id;
  }
  std::vector<PendingNotification> pending() const override { return kept_.pending(); }
  std::vector<PendingNotification> TakeDue() override {
    std::vector<PendingNotification> due = kept_.TakeDue();
    WakePageAtNext();
    return due;
  }
  // The due reminders shown by the browser, and so taken out of the file (written back at once: a hidden
  // page runs no frames that would write it).
  void ShowDueInPage() {
    const std::vector<PendingNotification> due = kept_.TakeDue();
    for (const PendingNotification& reminder : due)
      qv_web_show_notification(reminder.title.c_str(), reminder.message.c_str());
    if (!due.empty()) web::SyncProfile();
    WakePageAtNext();
  }

 private:
  void WakePageAtNext() {
    const std::vector<PendingNotification> waiting = kept_.pending();
    if (waiting.empty()) {
      qv_web_remind_in(-1);
      return;
    }
    double next = waiting.front().dueAt;
    for (const PendingNotification& reminder : waiting) next = std::min(next, reminder.dueAt);
    qv_web_remind_in(std::max(0.0, next - clock_.Now()) * 1000.0);
  }

  FileNotifications& kept_;
  const WallClock& clock_;
};

WebReminders* pageReminders = nullptr;

}  // namespace

void UseWebServices(Host& host) {
  static std::unique_ptr<WebShare> share;
  share = std::make_unique<WebShare>(host.renderer(), host.userDataDir());
  host.scene().SetService<ShareService>(share.get());
  host.SetNet(std::make_unique<NoNet>());
  static std::unique_ptr<WebReminders> reminders;
  reminders = std::make_unique<WebReminders>(host.notifications(), host.clock());
  pageReminders = reminders.get();
  host.scene().SetService<NotificationService>(reminders.get());
}

}  // namespace qv::runtime

// Called by the page when a reminder is due and the browser may show it.
extern "C" EMSCRIPTEN_KEEPALIVE void qv_web_show_due_reminders() {
  if (qv::runtime::pageReminders) qv::runtime::pageReminders->ShowDueInPage();
}
