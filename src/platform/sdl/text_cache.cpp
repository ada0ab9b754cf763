/*
 * Turns strings into SDL textures and keeps them for reuse, along with the font sizes at which
 * strings fit a width. Get looks a request up by a key of all its parameters and, on a miss, opens
 * a font through Font, renders to a surface and uploads it. The two sizing methods share one map
 * of results and measure through ShrunkToWidth. EndFrame evicts by the frame number that Get
 * stamps on entries, so it has to run once per frame, after the drawing. Pointers from Get are
 * therefore good only until EndFrame, SetRenderer or SetFonts.
 */
#include "platform/sdl/text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/log.h"

namespace qv::sdl {
namespace {
constexpr size_t kMaxOpenFonts = 24;
constexpr size_t kMaxFittingSizes = 4096;

void AppendInt(std::string& key, int v) {
  char bytes[sizeof v];
  std::memcpy(bytes, &v, sizeof v);
  key.append(bytes, sizeof v);
}
}  // namespace

TextCache::TextCache(RenderStats& stats)
    : stats_(stats),
      regularPath_("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
      boldPath_("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf") {
  // TTF_Init counts its callers, so every cache may hold the library open.
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) LogError(std::string("fonts: cannot start the font library: ") + TTF_GetError());
}

// The SDL renderer must still exist here, since destroying it also frees its textures. Fonts are
// closed before TTF_Quit, which is called only to match a successful TTF_Init.
TextCache::~TextCache() {
  DropTextures();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  if (ttfReady_) TTF_Quit();
}

// The old textures are destroyed first, so call this while the previous renderer is still alive.
// Fonts and fitting sizes do not depend on the renderer and stay.
void TextCache::SetRenderer(SDL_Renderer* renderer) {
  DropTextures();
  renderer_ = renderer;
}

// No cache key contains a font path, so everything rendered or measured with the old fonts has to
// go. Clearing the failures gives the new paths a fresh try.
void TextCache::SetFonts(std::string regular, std::string bold) {
  DropTextures();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  failedFonts_.clear();
  fittingSizes_.clear();
  regularPath_ = std::move(regular);
  boldPath_ = std::move(bold);
}

void TextCache::DropTextures() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.rendered.texture);
  entries_.clear();
  bytes_ = 0;
}

// Returns a font the cache owns. A later call may close it to make room, so use the pointer before
// asking for another font and do not store it.
TTF_Font* TextCache::Font(bool bold, int pixelSize, int outlinePx) {
  auto key = std::make_tuple(bold, pixelSize, outlinePx);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string& path = bold ? boldPath_ : regularPath_;
  if (!ttfReady_ || failedFonts_.count(path)) return nullptr;
  if (fonts_.size() >= kMaxOpenFonts) {
    // Sizes change with the screen size; the rendered textures do not need their fonts any more.
    for (auto& [k, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
  }
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) {
    // Recorded by path, so one failure stops further attempts at every size and outline until
    // SetFonts.
    failedFonts_.insert(path);
    LogWarning(path + ": cannot open the font (" + TTF_GetError() + "); its texts are not drawn");
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
  fonts_.emplace(key, font);
  return font;
}

const TextCache::Rendered* TextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapPx,
                                          LineAlign align, int outlinePx, SDL_Color color) {
  if (text.empty() || !renderer_ || pixelSize < 1) return nullptr;
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  // The parameters after the text have a fixed total length, so different requests cannot build
  // the same key. Alpha is left out, which is why the rendering below uses 255.
  key_.assign(text);
  key_.push_back('\0');
  AppendInt(key_, pixelSize);
  AppendInt(key_, wrapPx);
  AppendInt(key_, outlinePx);
  key_.push_back(bold ? 'b' : 'r');
  key_.push_back(static_cast<char>('0' + static_cast<int>(align)));
  key_.push_back(static_cast<char>(color.r));
  key_.push_back(static_cast<char>(color.g));
  key_.push_back(static_cast<char>(color.b));
  if (auto it = entries_.find(key_); it != entries_.end()) {
    it->second.lastUse = frame_;
    return &it->second.rendered;
  }
  TTF_Font* font = Font(bold, pixelSize, outlinePx);
  if (!font) return nullptr;
  // Alignment is a setting of the shared font object, which may last have served a text aligned
  // differently, so it is set before each rendering.
  TTF_SetFontWrappedAlign(font, align == LineAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                : align == LineAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                             : TTF_WRAPPED_ALIGN_RIGHT);
  std::string zeroTerminated(text);
  // The outline glyphs are wider by the outline on both sides; wrapping them as much wider keeps the same
  // breaks.
  Uint32 wrap = wrapPx > 0 ? static_cast<Uint32>(wrapPx + 2 * outlinePx) : 0;
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, zeroTerminated.c_str(),
                                                        SDL_Color{color.r, color.g, color.b, 255}, wrap);
  if (!surface) return nullptr;
  Entry entry;
  entry.rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.rendered.width = surface->w;
  entry.rendered.height = surface->h;
  SDL_FreeSurface(surface);
  if (!entry.rendered.texture) return nullptr;
  SDL_SetTextureBlendMode(entry.rendered.texture, SDL_BLENDMODE_BLEND);
  entry.bytes = static_cast<size_t>(entry.rendered.width) * static_cast<size_t>(entry.rendered.height) * 4;
  entry.lastUse = frame_;
  bytes_ += entry.bytes;
  ++stats_.textRenderings;
  // Font does not touch key_, so it still holds this request's key. Map nodes do not move on a
  // rehash, so the pointer survives later insertions.
  return &entries_.emplace(key_, entry).first->second.rendered;
}

int TextCache::FittingPixelSize(std::string_view text, int pixelSize, bool bold, int outlinePx,
                                int maxWidth) {
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  if (text.empty() || pixelSize < 1) return pixelSize;
  key_.assign(text);
  key_.push_back('\0');
  AppendInt(key_, pixelSize);
  AppendInt(key_, outlinePx);
  AppendInt(key_, maxWidth);
  key_.push_back(bold ? 'b' : 'r');
  if (auto it = fittingSizes_.find(key_); it != fittingSizes_.end()) return it->second;
  // ShrunkToWidth measures without an outline, so both sides of it come off the room: 200 px with
  // an outline of 3 leaves 194.
  const int size = ShrunkToWidth(std::string(text), pixelSize, bold, maxWidth - 2 * outlinePx);
  if (fittingSizes_.size() >= kMaxFittingSizes) fittingSizes_.clear();  // texts that change every frame
  fittingSizes_.emplace(key_, size);
  return size;
}

int TextCache::WrappingPixelSize(std::string_view text, int pixelSize, bool bold, int wrapPx) {
  pixelSize = std::min(pixelSize, kMaxPixelSize);
  if (text.empty() || pixelSize < 1 || wrapPx < 1) return pixelSize;
  key_.assign(text);
  key_.push_back('\0');
  AppendInt(key_, pixelSize);
  AppendInt(key_, wrapPx);
  key_.push_back(bold ? 'B' : 'R');  // apart from the one-line sizes, which use 'b' and 'r'
  if (auto it = fittingSizes_.find(key_); it != fittingSizes_.end()) return it->second;
  int size = pixelSize;
  size_t start = 0;
  // Each word starts from the size the previous ones left, so the size can only fall: if the
  // second word needs 30 of 40, the third is tried at 30. Repeated separators give empty words,
  // which are skipped.
  while (start < text.size()) {
    size_t end = text.find_first_of(" \n", start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start)
      size = std::min(size, ShrunkToWidth(std::string(text.substr(start, end - start)), size, bold, wrapPx));
    start = end + 1;
  }
  if (fittingSizes_.size() >= kMaxFittingSizes) fittingSizes_.clear();
  fittingSizes_.emplace(key_, size);
  return size;
}

// Measures, shrinks and measures again until the line fits or the size is 1. If the font cannot be
// opened or measured, the size reached so far is returned.
int TextCache::ShrunkToWidth(const std::string& line, int pixelSize, bool bold, int room) {
  int size = pixelSize;
  for (;;) {
    TTF_Font* font = Font(bold, size, 0);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0 || w <= room || size <= 1) break;
    // Glyph widths do not scale exactly with the size: step down in proportion, at least by one.
    size = std::max(1, std::min(size - 1, size * std::max(room, 1) / w));
  }
  return size;
}

void TextCache::EndFrame() {
  if (bytes_ > budget_) {
    std::vector<std::pair<uint64_t, std::string>> old;
    for (auto& [key, entry] : entries_)
      if (entry.lastUse < frame_) old.emplace_back(entry.lastUse, key);
    std::sort(old.begin(), old.end());
    for (auto& [lastUse, key] : old) {
      if (bytes_ <= budget_) break;
      auto it = entries_.find(key);
      SDL_DestroyTexture(it->second.rendered.texture);
      bytes_ -= it->second.bytes;
      entries_.erase(it);
    }
  }
  if (frame_ % kIdleCheckEvery == 0 && frame_ > kMaxIdleFrames)
    for (auto it = entries_.begin(); it != entries_.end();) {
      // Adding to lastUse avoids an unsigned subtraction. At frame 720 a text last drawn in frame
      // 120 stays (720 >= 720), one from frame 119 goes.
      if (it->second.lastUse + kMaxIdleFrames >= frame_) {
        ++it;
        continue;
      }
      SDL_DestroyTexture(it->second.rendered.texture);
      bytes_ -= it->second.bytes;
      it = entries_.erase(it);
    }
  ++frame_;
}

}  // namespace qv::sdl
