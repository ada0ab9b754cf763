#pragma once
// Network reachability and a ping, for the connectivity check of the game scene. Nothing here sends a packet
// unless the game starts a ping to a target it was given.
//
// On the desktop the "ping" is a TCP connection attempt to "host:port" (an ICMP echo needs privileges a game
// should not have): it has answered when the connection is made. Reachability on the desktop is always a
// local-area connection; a device tells mobile data apart, and the game counts that as no connection.
#include <memory>
#include <string>
#include <string_view>

namespace qv {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Ping {
 public:
  virtual ~Ping() = default;
  // The target has answered. Never blocks.
  virtual bool isDone() = 0;
};

class NetService {
 public:
  virtual ~NetService() = default;
  virtual NetworkReachability internetReachability() const = 0;
  // Starts a ping; one that can never answer (a target that is not "host:port", or a name that does not
  // resolve) is never done.
  virtual std::unique_ptr<Ping> StartPing(std::string_view target) = 0;
};

// The desktop's service: TCP connection attempts, numeric addresses or names resolved at start.
class DesktopNet : public NetService {
 public:
  NetworkReachability internetReachability() const override {
    return NetworkReachability::ReachableViaLocalAreaNetwork;
  }
  std::unique_ptr<Ping> StartPing(std::string_view target) override;
};

}  // namespace qv
