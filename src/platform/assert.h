#pragma once
// Invariant checks that name the condition, file and line. On in debug and sanitizer builds.
#include <cstdio>
#include <cstdlib>

#if defined(QV_ENABLE_ASSERTS)
#define QV_ASSERT(cond)                                                                      \
  do {                                                                                       \
    if (!(cond)) {                                                                           \
      std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);     \
      std::abort();                                                                          \
    }                                                                                        \
  } while (0)
#else
#define QV_ASSERT(cond) ((void)0)
#endif
