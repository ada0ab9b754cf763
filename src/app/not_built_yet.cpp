// Commands whose subsystems are still being built answer with a clear message.
#include <cstdio>

#include "app/commands.h"

namespace qv::app {
namespace {
int NotYet(const char* name) {
  std::fprintf(stderr, "quorvex %s: not available in this build yet\n", name);
  return 2;
}
}  // namespace
int RunBench(const Args&) { return NotYet("bench"); }
}  // namespace qv::app
