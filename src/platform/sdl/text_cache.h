#pragma once
// Texts rendered with SDL2_ttf into textures of their own colour, cached by (text, size, style, wrap width,
// alignment, colour), so a text is rendered again only when one of those changes. The colour is in the
// picture rather than applied when drawn: a software renderer blends a texture it need not tint several
// times faster. Only a text's opacity is applied when drawn (a text fading in changes it every frame).
// Internal to the SDL renderer.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "platform/render.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;
typedef struct _TTF_Font TTF_Font;

namespace qv::sdl {

enum class LineAlign { Left, Center, Right };

class TextCache {
 public:
  static constexpr size_t kDefaultBudgetBytes = 32u << 20;
  static constexpr int kMaxPixelSize = 512;

  explicit TextCache(RenderStats& stats);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  void SetRenderer(SDL_Renderer* renderer);  // drops the textures
  void SetFonts(std::string regular, std::string bold);

  struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  // The text in `color` (its alpha is ignored); with outlinePx > 0 the outline glyphs instead (larger by the
  // outline on every side). Null for an empty text or a font that cannot be opened.
  const Rendered* Get(std::string_view text, int pixelSize, bool bold, int wrapPx, LineAlign align,
                      int outlinePx, SDL_Color color);
  // The largest size up to pixelSize at which the text, on one line and with its outline, is at most
  // maxWidth px wide (1 at the least). Remembered per text, size, style and width.
  int FittingPixelSize(std::string_view text, int pixelSize, bool bold, int outlinePx, int maxWidth);
  // The largest size up to pixelSize at which every word of the text fits a line of wrapPx px on its own,
  // so wrapping breaks between words and never inside one (a long word of a translation makes the text
  // smaller instead). Remembered like FittingPixelSize.
  int WrappingPixelSize(std::string_view text, int pixelSize, bool bold, int wrapPx);
  // Drops least recently drawn texts over the budget, and every so often those not drawn for kMaxIdleFrames
  // frames (a score that has changed since, a closed menu's labels) whatever the budget.
  void EndFrame();
  static constexpr uint64_t kMaxIdleFrames = 600, kIdleCheckEvery = 120;
  void SetBudget(size_t bytes) { budget_ = bytes; }
  size_t textureCount() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    Rendered rendered;
    size_t bytes = 0;
    uint64_t lastUse = 0;
  };
  TTF_Font* Font(bool bold, int pixelSize, int outlinePx);
  // The largest size up to pixelSize at which `line` is at most `room` px wide.
  int ShrunkToWidth(const std::string& line, int pixelSize, bool bold, int room);
  void DropTextures();

  RenderStats& stats_;
  SDL_Renderer* renderer_ = nullptr;
  std::string regularPath_, boldPath_;
  std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
  std::unordered_set<std::string> failedFonts_;
  std::unordered_map<std::string, Entry> entries_;
  std::unordered_map<std::string, int> fittingSizes_;
  std::string key_;  // reused to build lookup keys without allocating every frame
  size_t bytes_ = 0;
  size_t budget_ = kDefaultBudgetBytes;
  uint64_t frame_ = 1;
  bool ttfReady_ = false;
};

}  // namespace qv::sdl
