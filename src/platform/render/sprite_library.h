#pragma once
// Sprites by name, drawn from `<artDir>/<name>.svg`. An SVG's width and height in px give the sprite's native
// size at 100 px per world unit (a 66 x 66 px SVG is 0.66 x 0.66 units). Pictures are rasterised at the size
// they are drawn, rounded up to steps of about 26 % (2^(1/3)), and kept in a cache bounded in bytes that
// drops the least recently drawn first. A missing or broken SVG, or a name that is not a plain relative path,
// logs one warning naming the file and draws as a magenta placeholder of 1 x 1 unit.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace qv {

namespace sdl {
class SpriteCache;
}

class SpriteLibrary {
 public:
  explicit SpriteLibrary(sdl::SpriteCache& cache) : cache_(cache) {}
  SpriteLibrary(const SpriteLibrary&) = delete;
  SpriteLibrary& operator=(const SpriteLibrary&) = delete;

  // Whether the sprite's SVG exists and reads as a picture.
  bool Has(std::string_view name);
  // Native size in world units; 1 x 1 for a missing sprite.
  Vec2 NativeSize(std::string_view name);
  // Native size in SVG px (100 per world unit); 100 x 100 for a missing sprite.
  Vec2 NativePixelSize(std::string_view name);
  // The picture's colour at (u, v) in 0..1 (origin bottom-left), sampled bilinearly from a raster of at most
  // 256 px a side. False (and `out` untouched) for a missing sprite.
  bool SampleColor(std::string_view name, Vec2 uv, Color& out);

  const std::string& artDir() const;
  // Textures in the cache and their bytes (for tests and benchmarks).
  size_t cachedTextureCount() const;
  size_t cachedBytes() const;
  void SetCacheBudget(size_t bytes);

 private:
  sdl::SpriteCache& cache_;
};

}  // namespace qv
