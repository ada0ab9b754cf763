#include "runtime/process_stats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <ctime>
#include <fstream>

#ifdef __EMSCRIPTEN__
#include <emscripten/heap.h>
#endif

namespace qv::runtime {

double ThreadCpuSeconds() {
  timespec now{};
  // WebAssembly has no CPU clock: there the one thread's own time is told by the monotonic clock, which is
  // the same while it runs without waiting (as the bench does).
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0 || (now.tv_sec == 0 && now.tv_nsec == 0))
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return 0;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

long PeakResidentKiB() {
#ifdef __EMSCRIPTEN__
  // The WebAssembly memory only ever grows, so its size is its high-water mark.
  return static_cast<long>(emscripten_get_heap_size() / 1024);
#else
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return usage.ru_maxrss;  // KiB on Linux
#endif
}

long CurrentResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace qv::runtime
