// The public face of the sprite cache.
#include "platform/render/sprite_library.h"

#include "platform/sdl/sprite_cache.h"

namespace qv {

bool SpriteLibrary::Has(std::string_view name) {
  return cache_.Has(name);
}
// The cache's pixel size divided by 100: a picture of 250 x 50 px gives 2.5 x 0.5, and a missing
// sprite, reported as 100 x 100, gives 1 x 1.
Vec2 SpriteLibrary::NativeSize(std::string_view name) {
  return cache_.NativePixelSize(name) / 100.f;
}
Vec2 SpriteLibrary::NativePixelSize(std::string_view name) {
  return cache_.NativePixelSize(name);
}
bool SpriteLibrary::SampleColor(std::string_view name, Vec2 uv, Color& out) {
  return cache_.Sample(name, uv, out);
}
const std::string& SpriteLibrary::artDir() const {
  return cache_.artDir();
}
size_t SpriteLibrary::cachedTextureCount() const {
  return cache_.textureCount();
}
size_t SpriteLibrary::cachedBytes() const {
  return cache_.bytes();
}
// Only stores the new limit; a lower one frees no texture by itself, as the dropping is done in
// the cache's EndFrame.
void SpriteLibrary::SetCacheBudget(size_t bytes) {
  cache_.SetBudget(bytes);
}

}  // namespace qv
