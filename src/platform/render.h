#pragma once
// Rendering: sprites, lines and world texts seen through the main camera, then the UI canvases on top.
//
// One renderer over SDL_Renderer with two targets:
//  - offscreen: a software renderer on an RGBA surface; needs no display and no SDL video init, and draws the
//  same
//    scene into the same bytes every time (tests, `sim` screenshots);
//  - a window: accelerated with vsync, falling back to software. The game's screen is a viewport inside the
//    window's output, letterboxed to the game's 9:16 with black bars (at the sides of a wider window, above
//    and below a narrower one), so the whole game shows at every window shape.
//
// Screen coordinates everywhere in the game are pixels of that viewport, origin at its bottom-left corner, y
// up. A window point (x, y) from SDL mouse events (window coordinates, origin top-left, y down) maps to the
// screen by WindowToScreen: scale by output size / window size (high-DPI), subtract the viewport's top-left
// corner, then flip: screen.y = viewport.height - y.
//
// Frame: Render() clears the screen with the main camera's background colour (black without a camera), draws
// every active, enabled Drawable back to front by (sorting layer index, sortingOrder, creation order of their
// objects), then every active root Canvas by its sortingOrder (ties by creation order).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/drawable.h"
#include "platform/render/frame_record.h"
#include "platform/render/line_renderer.h"
#include "platform/render/painter.h"
#include "platform/render/rect.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene.h"

namespace qv {

namespace sdl {
class Backend;
}

// The game's screen size in px: the renderer's when the scene has one, else the 1080 x 1920 reference screen
// (so cameras and canvases work in headless logic runs that draw nothing).
Vec2 ScreenSizeOf(const Scene& scene);

// The largest viewport of aspect (width / height) within [minAspect, maxAspect] centred in the output.
ViewportRect LetterboxViewport(int outputWidth, int outputHeight, float minAspect, float maxAspect);

struct RenderStats {
  uint64_t framesDrawn = 0;
  uint64_t spritesDrawn = 0;          // sprite draws that reached the target (culled ones are not counted)
  uint64_t spriteRasterisations = 0;  // SVG rasterisations into textures
  uint64_t textRenderings = 0;        // texts rendered into textures (a cache miss)
  uint64_t framesUnchanged = 0;       // frames not drawn again because nothing on screen changed
  uint64_t framesPartial = 0;         // frames drawn again only where they changed
};

// When Render draws. A window draws a frame only when something in it changed, and only where it changed if
// its target keeps the last frame's pixels; offscreen targets (tests, the render benchmark) draw every frame
// whole unless told otherwise.
enum class Redraw { EveryFrame, WhenChanged };

class Renderer : public FrameSystem {
 public:
  static constexpr float kNarrowestAspect = 9.f / 20.f;
  static constexpr float kWidestAspect = 9.f / 16.f;
  // The game is laid out for 9:16; a window shows all of it at that shape.
  static constexpr float kGameAspect = 9.f / 16.f;

  // An offscreen target of the given size. Null (with a logged error) if SDL cannot make one.
  static std::unique_ptr<Renderer> CreateOffscreen(int width, int height, std::string artDir);
  // A target for an SDL_Window* the app made (SDL video must be initialised). Null (logged) on failure.
  static std::unique_ptr<Renderer> CreateForWindow(void* sdlWindow, std::string artDir);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Becomes the scene's Renderer service and frame system. The renderer must go before the scene does; its
  // destructor detaches it.
  void AttachTo(Scene& scene);
  void Detach();

  bool isOffscreen() const;
  int screenWidth() const;
  int screenHeight() const;
  // Offscreen: resizes the target (the cached pictures are dropped). Window: a centred viewport of that size.
  void SetScreenSize(int width, int height);
  // Window target: the game's screen inside the output, in output px. Offscreen targets ignore it.
  void SetViewport(ViewportRect viewport);
  // Window target: letterbox the current output size (call again when the window changes size).
  void FitViewport(float minAspect = kGameAspect, float maxAspect = kGameAspect);
  ViewportRect viewport() const;
  // A point in window coordinates (as SDL mouse events give them) to screen px; see the top of this file.
  Vec2 WindowToScreen(Vec2 windowPoint) const;

  // Sorting layers, back to front. Names not in the list draw as "Default"; without "Default" in the list it
  // comes before all of them.
  void SetSortingLayers(std::vector<std::string> backToFront);
  int SortingLayerIndex(std::string_view name) const;

  // Fonts for texts (DejaVu Sans by default). A font that cannot be opened logs once; its texts draw nothing.
  void SetFonts(std::string regularTtf, std::string boldTtf);

  // Draws the frame (and shows it on a window) as the redraw policy says. Frame hook: after the late steps.
  void Render() override;
  void SetRedraw(Redraw redraw);
  // Sprites drawn at one size frame after frame get textures of exactly that size, which a software
  // renderer copies without scaling (several times faster). On for windows; offscreen pictures stay
  // independent of the frames before them unless this turns it on.
  void SetExactSizeSprites(bool on);
  Redraw redraw() const { return redraw_; }
  // The next frame is drawn whole (the window was exposed, or something outside the scene drew into it).
  void Invalidate() { invalid_ = true; }
  // Draws the scene as it is now and writes the screen to a PNG (written to a temporary file, then renamed).
  bool SaveScreenshot(const std::string& pngPath);
  // Why the last screenshot was not written ("it is a folder, not a file of the game's"); empty after one
  // that was.
  const std::string& screenshotProblem() const;
  // The colour at screen px (x, y), origin bottom-left, of the last frame drawn. False outside the screen.
  bool ReadPixel(int x, int y, Color& out);

  SpriteLibrary& sprites();
  const RenderStats& stats() const;
  // What the sprite and text caches hold now, in bytes of pixels.
  struct CacheBytes {
    size_t sprites = 0, texts = 0;
  };
  CacheBytes cachedBytes() const;
  Scene* scene() const { return scene_; }

 private:
  explicit Renderer(std::unique_ptr<sdl::Backend> backend);
  void DrawFrame();
  void DrawScene(Painter& painter);
  void DrawWorld(Painter& painter);
  void RenderChanges();

  struct DrawItem {
    int layer, order;
    size_t object;  // the creation rank of its object
    const Drawable* drawable;
  };
  std::vector<DrawItem> drawItems_;  // the world pass's list, kept to spare its memory from frame to frame

  // The frame on screen and the one being recorded; swapped after each frame drawn.
  std::unique_ptr<FrameRecord> shown_, next_;
  ViewportRect shownViewport_;
  Redraw redraw_ = Redraw::EveryFrame;
  bool invalid_ = true;

  std::unique_ptr<sdl::Backend> backend_;
  Scene* scene_ = nullptr;
  std::vector<std::string> sortingLayers_;
  std::unordered_map<std::string, int> layerIndex_;
  int defaultLayerIndex_ = 0;
};

}  // namespace qv
