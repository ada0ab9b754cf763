#pragma once
// Sprite sources (SVG text read once per name) and their rasterised textures by size bucket. Internal to the
// SDL renderer; see platform/render/sprite_library.h for the behaviour.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math.h"
#include "platform/render.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace qv::sdl {

// True for a relative path of plain segments ("ball_blue", "ui/panel"): no "..", no absolute path.
bool IsPlainSpriteName(std::string_view name);
// Width and height in px from an SVG's root element (width/height attributes, else its viewBox).
std::optional<Vec2> ParseSvgPixelSize(std::string_view svg);
// The size step a picture drawn at `scale` times its native size is rasterised at: 2^(bucket/3) >= scale.
int SizeBucket(float scale);

class SpriteCache {
 public:
  static constexpr size_t kDefaultBudgetBytes = 64u << 20;

  SpriteCache(std::string artDir, RenderStats& stats);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // Textures belong to one SDL renderer; changing it drops them (the sources stay).
  void SetRenderer(SDL_Renderer* renderer);

  bool Has(std::string_view name);
  Vec2 NativePixelSize(std::string_view name);  // 100 x 100 for a missing sprite

  struct TextureView {
    SDL_Texture* texture;
    int width, height;
    bool exact = false;   // rasterised at the drawn size itself (rounded): drawn without scaling
    bool tinted = false;  // the tint asked for is in the picture: drawn without colour or alpha changes
  };
  // A texture for drawing the whole picture at `drawPx` screen px; nothing for a missing sprite. A picture
  // drawn at one size in several frames (a resting bubble, a panel) gets a texture of exactly that size,
  // which a software renderer copies several times faster than one it must scale; sizes that change from
  // frame to frame (a swelling bubble) are drawn from the nearest size step above instead. Exact sizes are
  // off until SetExactSizes: with them a picture's look depends on the frames before it, which offscreen
  // pictures (tests, `sim` screenshots) must not. Likewise a picture drawn at one exact size with one tint
  // (RGBA bytes, 0xffffffff for none) in several frames gets a texture with the tint multiplied in, the way
  // the renderer would apply it to every pixel: blending it costs what an untinted picture does. Tints
  // that change every frame (a fade) are applied when drawn.
  std::optional<TextureView> Texture(std::string_view name, Vec2 drawPx, uint32_t tint = kNoTint);
  static constexpr uint32_t kNoTint = 0xffffffffu;
  bool Sample(std::string_view name, Vec2 uv, Color& out);

  // Drops least recently drawn textures until the cache fits its budget, and every so often those not drawn
  // for kMaxIdleFrames frames whatever the budget (the renderer marks what is still on screen as drawn
  // before then); textures of the current frame stay.
  void EndFrame();
  static constexpr uint64_t kMaxIdleFrames = 600, kIdleCheckEvery = 120;

  const std::string& artDir() const { return artDir_; }
  size_t textureCount() const;
  size_t bytes() const { return bytes_; }
  void SetBudget(size_t bytes) { budget_ = bytes; }
  void SetExactSizes(bool on) { exactSizes_ = on; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    size_t bytes = 0;
    uint64_t lastUse = 0;
    bool exact = false;
  };
  struct Sighting {
    uint64_t lastFrame = 0;
    int frames = 0;  // frames in which the picture was asked for at this exact size
  };
  struct Source {
    bool ok = false;
    std::string svg;
    Vec2 nativePx{100, 100};
    // By TextureKey: a size bucket, or an exact size (with its tint, if baked in).
    std::map<uint64_t, Entry> textures;
    std::unordered_map<uint64_t, Sighting> sightings;  // by TextureKey, until an exact size has its texture
    SDL_Surface* sampler = nullptr;
    bool samplerTried = false;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  Source& Find(std::string_view name);
  std::optional<TextureView> ExactTexture(Source& source, Vec2 drawPx, uint32_t tint);
  std::optional<TextureView> FindOrWatch(Source& source, uint64_t key, int width, int height, uint32_t tint);
  std::optional<TextureView> MakeTexture(Source& source, uint64_t key, int width, int height, bool exact,
                                         uint32_t tint = kNoTint);
  Source Load(std::string_view name) const;
  void DropTextures();
  void DropIdle();

  std::string artDir_;
  RenderStats& stats_;
  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<std::string, Source, NameHash, std::equal_to<>> sources_;
  size_t bytes_ = 0;
  size_t budget_ = kDefaultBudgetBytes;
  uint64_t frame_ = 1;
  bool exactSizes_ = false;
};

}  // namespace qv::sdl
