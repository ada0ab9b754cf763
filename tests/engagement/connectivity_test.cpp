// The connectivity check against servers of the test's own on loopback: one that answers, one that never
// does, and no target at all.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engagement/ChangePOT_PosInPLAYScr.h"
#include "platform/log.h"
#include "runtime/host.h"

namespace qv {
namespace {

// A listening socket on 127.0.0.1. With `answers` false its backlog is already full, so a connection attempt
// waits and is never accepted within the check's time.
class LoopbackServer {
 public:
  explicit LoopbackServer(bool answers) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    EXPECT_EQ(::listen(fd_, answers ? 8 : 0), 0);
    if (!answers) FillBacklog();
  }
  ~LoopbackServer() {
    for (int fd : fillers_) ::close(fd);
    ::close(fd_);
  }
  std::string target() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  void FillBacklog() {
    // Unaccepted connections until a new one no longer completes at once.
    for (int i = 0; i < 4; ++i) {
      int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(port_);
      ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
      fillers_.push_back(fd);
    }
  }
  int fd_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
};

// A network that is only reachable over mobile data.
class CarrierOnlyNet : public DesktopNet {
 public:
  NetworkReachability internetReachability() const override {
    return NetworkReachability::ReachableViaCarrierDataNetwork;
  }
};

struct CheckResult {
  float potsY;
  bool answered;
  bool noInternet;
};

CheckResult RunCheck(const std::string& target, std::unique_ptr<NetService> net = nullptr) {
  runtime::HostOptions options;
  options.prefs = ":memory:";
  options.drawEveryFrame = false;
  runtime::Host host(options);
  if (net) host.SetNet(std::move(net));
  LogCapture log;
  host.scene().RegisterScene("check", [&target](Scene& scene) {
    scene.CreateObject("PotGroup").SetPosition({0, -6.4f});
    scene.CreateObject("Connectivity").AddComponent<ChangePOT_PosInPLAYScr>().pingTarget = target;
  });
  host.LoadScene("check");
  for (int i = 0; i < 150; ++i) host.RunFrame(1.f / 60);  // 2.5 s
  return {host.scene().Find("PotGroup")->position().y, log.Contains("Internet is available! ;)"),
          log.Contains("No Internet :(")};
}

TEST(Connectivity, AnAnswerRaisesThePotsAndSilenceLeavesThem) {
  LoopbackServer answering(true), silent(false);
  struct Case {
    const char* what;
    std::string target;
    bool carrierOnly;
    float potsY;
    bool answered, noInternet;
  };
  const Case cases[] = {
      {"a server that answers", answering.target(), false, -5.9f, true, false},
      {"a server that never answers", silent.target(), false, -6.4f, false, true},
      {"no target: nothing is sent", "", false, -6.4f, false, false},
      {"mobile data counts as none", answering.target(), true, -6.4f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CheckResult r = RunCheck(c.target, c.carrierOnly ? std::make_unique<CarrierOnlyNet>() : nullptr);
    EXPECT_NEAR(r.potsY, c.potsY, 1e-4);
    EXPECT_EQ(r.answered, c.answered);
    EXPECT_EQ(r.noInternet, c.noInternet);
  }
}

}  // namespace
}  // namespace qv
