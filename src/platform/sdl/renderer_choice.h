#pragma once
// Which SDL renderer draws into a window. With a real GPU the accelerated renderer (vsync on) is cheapest;
// where the only OpenGL is a software rasteriser (a virtual display, a machine without a GPU driver), SDL's
// own software renderer into the window surface costs far less: measured on a virtual display it used 2
// threads and about 25 MiB against the rasteriser's 33 threads and 120 MiB, for the same frames.
//
// QUORVEX_RENDERER=software|accelerated forces one; otherwise (auto) a machine with no GPU device goes
// straight to software, so the GL libraries are never loaded, and one with a GPU device tries the
// accelerated renderer and drops it when its OpenGL turns out to be a software rasteriser.
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace qv::sdl {

enum class RendererWish { Auto, Software, Accelerated };

// Reads QUORVEX_RENDERER (unset or unknown: Auto).
RendererWish RendererWishFromEnvironment();
// Whether an OpenGL renderer name ("llvmpipe (LLVM 15.0.6, 256 bits)") is a rasteriser on the CPU.
bool IsSoftwareRasteriser(std::string_view glRenderer);

struct ChosenRenderer {
  SDL_Renderer* renderer = nullptr;
  bool software = false;  // SDL's software renderer: the window surface keeps its pixels between frames
  std::string why;        // one line for the log
};

// Makes the window's renderer as above; null renderer (SDL's error in `why`) when none can be made.
ChosenRenderer CreateWindowRenderer(SDL_Window* window, RendererWish wish);

}  // namespace qv::sdl
