/*
 * Picks the SDL renderer for a window by trying the cheap tests first. A wish read from the
 * environment can settle the matter at once; the automatic path looks for GPU device files, then
 * makes an accelerated renderer and asks its OpenGL context who does the drawing. Each step that
 * rules acceleration out ends in the same software fallback, and the reason travels along with the
 * result for the log.
 */
#include "platform/sdl/renderer_choice.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace qv::sdl {
namespace {

// Linux GPU drivers show themselves as DRM nodes or NVIDIA's device files.
bool HasGpuDevice() {
  // The error_code overload keeps exists() from throwing, so a path that cannot be examined counts
  // as absent.
  std::error_code ec;
  for (const char* path : {"/dev/dri", "/dev/nvidia0", "/dev/nvidiactl"})
    if (std::filesystem::exists(path, ec)) return true;
  return false;
}

// The GL_RENDERER string of the context an OpenGL renderer made current, or "" for other renderers.
std::string OpenGlRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
  // The prefix takes in SDL's "opengl", "opengles" and "opengles2" drivers alike.
  if (std::string_view(info.name).substr(0, 6) != "opengl") return "";
  using GetString = const unsigned char* (*)(unsigned);
  // Looked up at run time, so nothing here links against an OpenGL library.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

ChosenRenderer Software(SDL_Window* window, std::string why) {
  // Without this SDL backs the window surface with an OpenGL texture, which loads the rasteriser after all.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  ChosenRenderer c;
  c.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  c.software = true;
  c.why = c.renderer ? "software renderer: " + why : std::string("no software renderer: ") + SDL_GetError();
  return c;
}

}  // namespace

RendererWish RendererWishFromEnvironment() {
  const char* value = std::getenv("QUORVEX_RENDERER");
  std::string_view wish = value ? value : "";
  if (wish == "software") return RendererWish::Software;
  if (wish == "accelerated") return RendererWish::Accelerated;
  return RendererWish::Auto;
}

bool IsSoftwareRasteriser(std::string_view glRenderer) {
  static constexpr std::array<std::string_view, 5> kNames = {"llvmpipe", "softpipe", "swrast",
                                                             "Software Rasterizer", "SwiftShader"};
  // Matches anywhere in the name and minds upper and lower case, since drivers add versions and
  // other details around these words.
  for (std::string_view name : kNames)
    if (glRenderer.find(name) != std::string_view::npos) return true;
  return false;
}

ChosenRenderer CreateWindowRenderer(SDL_Window* window, RendererWish wish) {
  if (wish == RendererWish::Software) return Software(window, "asked for by QUORVEX_RENDERER");
  if (wish == RendererWish::Auto && !HasGpuDevice()) return Software(window, "no GPU device on this machine");
  SDL_Renderer* accelerated =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!accelerated) return Software(window, std::string("no accelerated renderer (") + SDL_GetError() + ")");
  const std::string gl = OpenGlRendererName(accelerated);
  if (wish == RendererWish::Auto && IsSoftwareRasteriser(gl)) {
    // This must come before Software(): SDL refuses a second renderer for a window that still has
    // one. The name in gl is a copy and outlives the context.
    SDL_DestroyRenderer(accelerated);
    return Software(window, "the only OpenGL here is a software rasteriser (" + gl + ")");
  }
  ChosenRenderer c;
  c.renderer = accelerated;
  c.why = "accelerated renderer" + (gl.empty() ? std::string() : " (" + gl + ")");
  return c;
}

}  // namespace qv::sdl
