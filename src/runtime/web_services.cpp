#include "runtime/web_services.h"

#include <memory>

#include "runtime/web_loop.h"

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

}  // namespace

void UseWebServices(Host& host) {
  static std::unique_ptr<WebShare> share;
  share = std::make_unique<WebShare>(host.renderer(), host.userDataDir());
  host.scene().SetService<ShareService>(share.get());
  host.SetNet(std::make_unique<NoNet>());
}

}  // namespace qv::runtime
