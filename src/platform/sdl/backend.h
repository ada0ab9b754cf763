#pragma once
// The SDL_Renderer behind qv::Renderer: its target (an offscreen surface or a window), the painter that draws
// into it, and the sprite and text caches. Internal; game code reaches it only through platform/render.h.
#include <memory>
#include <span>
#include <string>

#include "platform/render.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace qv::sdl {

class Backend : public Painter {
 public:
  static std::unique_ptr<Backend> CreateOffscreen(int width, int height, std::string artDir);
  static std::unique_ptr<Backend> CreateForWindow(SDL_Window* window, std::string artDir);
  ~Backend() override;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  bool offscreen() const { return window_ == nullptr; }
  int width() const { return viewport_.width; }
  int height() const { return viewport_.height; }
  void SetScreenSize(int width, int height);
  void SetViewport(ViewportRect viewport);
  void FitViewport(float minAspect, float maxAspect);
  ViewportRect viewport() const { return viewport_; }
  Vec2 WindowToScreen(Vec2 windowPoint) const;

  // Prepares the target and clears the screen (a window's bars go black).
  void BeginDraw(Color background);
  // Prepares to draw again inside `area` only (screen px, y up, whole pixels): the rest of the last frame
  // stays. Only for targets that keep their pixels between frames (keepsPixels()).
  void BeginArea(Color background, const Rect& area);
  // Whether the target still holds the last frame when the next begins: an offscreen surface and SDL's
  // software renderer into a window do; an OpenGL back buffer does not.
  bool keepsPixels() const { return offscreen() || softwareWindow_; }
  // The screen area a text covers when drawn (empty when it draws nothing).
  Rect TextBounds(const TextDraw& draw);
  // Finishes the drawing commands; a window shows the frame when `present` is set. With `areas` (screen px,
  // y up, whole pixels) a software window sends only those to the display: the rest of it is unchanged.
  void EndDraw(bool present, std::span<const Rect> areas = {});
  // While set, draws only look their pictures and texts up in the caches (marking them drawn) and draw
  // nothing: the renderer marks what stays on screen outside the areas it draws again.
  void SetMarkingOnly(bool on) { markingOnly_ = on; }
  bool SavePng(const std::string& path);
  // Why the last SavePng failed, in words for a sentence; empty after one that wrote its file.
  const std::string& pngProblem() const { return pngProblem_; }
  bool ReadPixel(int x, int y, Color& out);

  SpriteLibrary& library() { return library_; }
  SpriteCache& spriteCache() { return sprites_; }
  const SpriteCache& spriteCache() const { return sprites_; }
  TextCache& textCache() { return texts_; }
  const TextCache& textCache() const { return texts_; }
  RenderStats& stats() { return stats_; }

  // Painter
  Vec2 screenSize() const override;
  Vec2 SpriteNativeSize(std::string_view sprite) override;
  void DrawSprite(const SpriteDraw& draw) override;
  void FillRect(const Rect& screen, Color color) override;
  void FillGeometry(std::span<const GeometryVertex> vertices, std::span<const int> indices) override;
  void DrawText(const TextDraw& draw) override;

 private:
  Backend(std::string artDir);
  bool PngFailed(std::string problem);
  bool MakeOffscreenTarget(int width, int height);
  void ReleaseTarget();
  void RefitIfNeeded();
  void SizeCachesToViewport();
  static constexpr size_t kSpriteScreens = 12, kTextScreens = 4;
  static constexpr size_t kLeastSpriteBudget = 16u << 20, kLeastTextBudget = 8u << 20;
  void DrawPlaceholder(const SpriteDraw& draw);
  struct TextLayout {
    const TextCache::Rendered* body = nullptr;
    const TextCache::Rendered* outline = nullptr;
    float left = 0, bottom = 0;  // the body's lower-left corner, y-up screen px
  };
  TextLayout LayOutText(const TextDraw& draw);
  // Copies the screen into a new RGBA surface (window targets), or the offscreen surface itself.
  SDL_Surface* CaptureScreen(bool& owned);

  RenderStats stats_;
  SpriteCache sprites_;
  TextCache texts_;
  SpriteLibrary library_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // the offscreen target
  SDL_Renderer* renderer_ = nullptr;
  bool softwareWindow_ = false;
  bool markingOnly_ = false;
  ViewportRect viewport_;
  bool autoFit_ = true;  // a window keeps the letterbox as it changes size until the app sets a viewport
  float minAspect_ = Renderer::kGameAspect, maxAspect_ = Renderer::kGameAspect;
  std::string pngProblem_;
};

}  // namespace qv::sdl
