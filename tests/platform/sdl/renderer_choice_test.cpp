/*
 * Table-driven checks of two decisions: whether a GL renderer string names a CPU rasteriser, and
 * which renderer an environment variable asks for.
 */
#include "platform/sdl/renderer_choice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace qv::sdl {
namespace {

TEST(RendererChoice, TellsCpuRasterisersFromGpuDrivers) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  // The radeonsi row mentions LLVM just as the llvmpipe row does, yet expects false, so that word
  // alone cannot decide.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RendererChoice, TheEnvironmentCanForceEitherRenderer) {
  struct Case {
    const char* value;
    RendererWish wish;
  };
  const Case cases[] = {{"software", RendererWish::Software},
                        {"accelerated", RendererWish::Accelerated},
                        {"", RendererWish::Auto},
                        {"fast please", RendererWish::Auto}};
  for (const Case& c : cases) {
    // The final 1 overwrites the previous row's value; with 0 the first row's would stay.
    setenv("QUORVEX_RENDERER", c.value, 1);
    EXPECT_EQ(RendererWishFromEnvironment(), c.wish) << c.value;
  }
  // Covers the unset case and keeps the process-wide variable from reaching later tests.
  unsetenv("QUORVEX_RENDERER");
  EXPECT_EQ(RendererWishFromEnvironment(), RendererWish::Auto);
}

}  // namespace
}  // namespace qv::sdl
