/*
 * Tests whether a host answers by opening a non-blocking TCP connection and polling it. StartPing
 * parses and resolves the target, then hands the connecting socket to a TcpPing, which owns it
 * from there. Targets that fail before that point get a SilentPing, so the caller receives a ping
 * object either way.
 */
#include "platform/net.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/log.h"

namespace qv {
namespace {

class TcpPing : public Ping {
 public:
  explicit TcpPing(int fd) : fd_(fd) {}
  ~TcpPing() override {
    if (fd_ >= 0) ::close(fd_);
  }
  bool isDone() override {
    // Once the socket is closed the stored result is final: a refused connection stays false on
    // later calls.
    if (done_ || fd_ < 0) return done_;
    pollfd p{fd_, POLLOUT, 0};
    // The zero timeout makes this a check, not a wait. A connecting socket turns writable on
    // success and reports an event on failure too, so SO_ERROR must tell them apart.
    if (::poll(&p, 1, 0) <= 0) return false;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) done_ = true;
    ::close(fd_);  // answered or refused: either way nothing more will come
    fd_ = -1;
    return done_;
  }

 private:
  int fd_;
  bool done_ = false;
};

// A ping that never answers: the target could not be reached at all.
class SilentPing : public Ping {
 public:
  bool isDone() override { return false; }
};

}  // namespace

std::unique_ptr<Ping> DesktopNet::StartPing(std::string_view target) {
  // The last colon splits the target, so "::1:80" gives host "::1" and port "80".
  const size_t colon = target.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == target.size()) {
    LogWarning("connectivity: the ping target \"" + std::string(target) + "\" is not host:port");
    return std::make_unique<SilentPing>();
  }
  const std::string host(target.substr(0, colon)), port(target.substr(colon + 1));
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
    LogWarning("connectivity: the ping target \"" + std::string(target) + "\" does not resolve");
    return std::make_unique<SilentPing>();
  }
  const int fd =
      ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
  // EINPROGRESS is the normal result for a non-blocking connect still under way, so it does not
  // count as failure.
  if (fd < 0 || (::connect(fd, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS)) {
    if (fd >= 0) ::close(fd);
    ::freeaddrinfo(found);
    return std::make_unique<SilentPing>();
  }
  ::freeaddrinfo(found);
  return std::make_unique<TcpPing>(fd);
}

}  // namespace qv
