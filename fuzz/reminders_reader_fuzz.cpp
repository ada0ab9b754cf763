// libFuzzer target: reminders reader checks of fuzz_checks.h on every input.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_checks.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qv::SetLogToStderr(false);  // the readers log every bad input; libFuzzer's own output is what matters
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem = qv::fuzz::CheckRemindersReader(qv::fuzz::AsText(data, size));
  if (!problem.empty()) {
    std::fprintf(stderr, "reminders_reader_fuzz: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
