#include "platform/sdl/sprite_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/log.h"

namespace qv::sdl {
namespace {

constexpr int kMaxRasterSide = 4096;
constexpr int kSamplerSide = 256;
// Neighbouring steps differ by a factor of about 1.26 (the cube root of 2), which bounds how much
// larger than needed a step's texture is.
constexpr float kBucketsPerDoubling = 3;
// Exact sizes: a size earns its own texture once asked for in this many frames; keys above the size steps'
// (which stay far below it) say which; a picture that keeps changing size has its sightings forgotten.
constexpr int kFramesBeforeExact = 3;
constexpr int kMaxExactSide = 2048;
constexpr int kExactKeyBase = 1 << 24;
constexpr size_t kMaxSightings = 64;

// An empty file counts as read and gives an empty text; ParseSvgPixelSize is what turns it down
// later.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  out = text.str();
  return !in.bad();
}

// The stream only points into svg, so the text must live until the call returns. A side of 0 is
// worked out from the picture's shape. The caller frees the surface.
SDL_Surface* Rasterise(const std::string& svg, int width, int height) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return s;
}

// A texture's key: the size bucket or exact-size key in the low half, the tint baked in (if any) above it.
uint64_t TextureKey(int sizeKey, uint32_t tint) {
  return (static_cast<uint64_t>(tint) << 32) | static_cast<uint32_t>(sizeKey);
}

// Multiplies the tint (RGBA bytes) into every pixel exactly as the software renderer's colour and alpha
// modulation does (c * m / 255, rounded down), so the picture blends to the same bytes it would have tinted.
// Returns the surface to use (a converted copy replaces `surface`, which is then freed), or null.
SDL_Surface* BakeTint(SDL_Surface* surface, uint32_t tint) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return nullptr;
  const Uint8 mod[4] = {static_cast<Uint8>(tint >> 24), static_cast<Uint8>(tint >> 16),
                        static_cast<Uint8>(tint >> 8), static_cast<Uint8>(tint)};
  if (SDL_LockSurface(rgba) != 0) {
    SDL_FreeSurface(rgba);
    return nullptr;
  }
  for (int y = 0; y < rgba->h; ++y) {
    Uint8* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w * 4; ++x) p[x] = static_cast<Uint8>(p[x] * mod[x % 4] / 255);
  }
  SDL_UnlockSurface(rgba);
  return rgba;
}

// The value of attribute `name` in a tag's text, honouring quotes so a name inside a value does not match.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  size_t i = 0;
  while (i < tag.size()) {
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    size_t nameStart = i;
    while (i < tag.size() && tag[i] != '=' && !std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    std::string_view attr = tag.substr(nameStart, i - nameStart);
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    // A name without '=' has no value to skip, so the scan goes on with the next word.
    if (i >= tag.size() || tag[i] != '=') {
      if (i == nameStart) ++i;  // a stray character
      continue;
    }
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size()) break;
    char quote = tag[i];
    size_t valueStart, valueEnd;
    if (quote == '"' || quote == '\'') {
      valueStart = ++i;
      while (i < tag.size() && tag[i] != quote) ++i;
      valueEnd = i;
      if (i < tag.size()) ++i;
    } else {
      valueStart = i;
      while (i < tag.size() && !std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
      valueEnd = i;
    }
    if (attr == name) return tag.substr(valueStart, valueEnd - valueStart);
  }
  return std::nullopt;
}

// A length in px the way the rasteriser reads it (96 dots per inch). Percentages and font units give nothing.
std::optional<float> ParseLength(std::string_view text) {
  std::string s(text);
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  // Refuses text without a leading number, as well as zero, negative and infinite lengths, so
  // callers may divide by the result.
  if (end == s.c_str() || !std::isfinite(v) || v <= 0) return std::nullopt;
  std::string unit(end);
  unit.erase(std::remove_if(unit.begin(), unit.end(), [](unsigned char c) { return std::isspace(c); }),
             unit.end());
  if (unit.empty() || unit == "px") return v;
  // 72 points make an inch, so "12pt" gives 16 px.
  if (unit == "pt") return v * 96.f / 72.f;
  if (unit == "pc") return v * 16.f;
  if (unit == "mm") return v * 96.f / 25.4f;
  if (unit == "cm") return v * 96.f / 2.54f;
  if (unit == "in") return v * 96.f;
  return std::nullopt;
}

std::optional<Vec2> ViewBoxSize(std::string_view text) {
  std::string s(text);
  // Commas and spaces both separate the numbers: "0,0,24,24" reads like "0 0 24 24". The first two
  // are the origin and do not affect the size.
  std::replace(s.begin(), s.end(), ',', ' ');
  std::istringstream in(s);
  float x, y, w, h;
  if (!(in >> x >> y >> w >> h) || !(w > 0) || !(h > 0)) return std::nullopt;
  return Vec2{w, h};
}

}  // namespace

// Keeps a name below the art folder: "ui/panel" passes, while "/panel", "ui/", "a//b" and
// "../panel" are refused, as are backslashes and colons. Load relies on this before it opens a
// path.
bool IsPlainSpriteName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    std::string_view segment =
        name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment)
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.' && c != ' ')
        return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<Vec2> ParseSvgPixelSize(std::string_view svg) {
  // The root element is the first tag that is not a comment, a declaration or a processing instruction.
  size_t at = 0;
  // Skipping whole comments keeps an "<svg" written inside one from being taken for the root. The
  // comment test must come before the "<!" test, which would match comments too and stop at their
  // first '>'.
  for (;;) {
    at = svg.find('<', at);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view rest = svg.substr(at);
    size_t skipTo = std::string_view::npos;
    if (rest.starts_with("<!--"))
      skipTo = svg.find("-->", at + 4);
    else if (rest.starts_with("<?") || rest.starts_with("<!"))
      skipTo = svg.find('>', at + 2);
    else
      break;
    if (skipTo == std::string_view::npos) return std::nullopt;
    at = skipTo + 1;
  }
  // The character after the name is checked so that a longer tag name beginning with "svg" is not
  // accepted.
  char next = at + 4 < svg.size() ? svg[at + 4] : '\0';
  if (svg.substr(at, 4) != "<svg" ||
      !(std::isspace(static_cast<unsigned char>(next)) || next == '>' || next == '/'))
    return std::nullopt;
  size_t close = svg.find('>', at);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view tag = svg.substr(at + 4, close - at - 4);
  // Zero stands for "not given in px" (GCC cannot follow optionals through this function).
  auto width = Attribute(tag, "width");
  auto height = Attribute(tag, "height");
  float w = width ? ParseLength(*width).value_or(0.f) : 0.f;
  float h = height ? ParseLength(*height).value_or(0.f) : 0.f;
  // With both sides given the view box is not consulted. Otherwise, width 48 with a 24 by 12 view
  // box gives 48 by 24.
  if (w > 0 && h > 0) return Vec2{w, h};
  auto viewBox = Attribute(tag, "viewBox");
  std::optional<Vec2> box = viewBox ? ViewBoxSize(*viewBox) : std::nullopt;
  if (!box) return std::nullopt;
  // One side given: the other follows the view box's aspect.
  if (w > 0) return Vec2{w, w * box->y / box->x};
  if (h > 0) return Vec2{h * box->x / box->y, h};
  return box;
}

// Rounds up, so a step is not smaller than the scale asked for: 1 gives step 0, 1.5 gives 2 (a
// scale of about 1.59) and 2 gives 3. The small subtraction stops rounding noise from pushing an
// exact 2 up to step 4. Zero, negative and NaN scales get a step so low that the picture ends up
// one texel in size.
int SizeBucket(float scale) {
  if (!(scale > 0)) return -60;
  return static_cast<int>(std::ceil(std::log2(scale) * kBucketsPerDoubling - 1e-4f));
}

SpriteCache::SpriteCache(std::string artDir, RenderStats& stats)
    : artDir_(std::move(artDir)), stats_(stats) {}

// The samplers are plain surfaces that do not depend on the renderer, so they are freed only here.
SpriteCache::~SpriteCache() {
  DropTextures();
  for (auto& [name, source] : sources_)
    if (source.sampler) SDL_FreeSurface(source.sampler);
}

void SpriteCache::SetRenderer(SDL_Renderer* renderer) {
  // SDL destroys a renderer's textures together with it, so the cache must be switched while the
  // old renderer still exists, or these pointers would be freed twice.
  DropTextures();
  renderer_ = renderer;
}

void SpriteCache::DropTextures() {
  for (auto& [name, source] : sources_) {
    for (auto& [bucket, entry] : source.textures) SDL_DestroyTexture(entry.texture);
    source.textures.clear();
    source.sightings.clear();
  }
  bytes_ = 0;
}

SpriteCache::Source SpriteCache::Load(std::string_view name) const {
  Source source;
  std::string path = artDir_ + "/" + std::string(name) + ".svg";
  // The path is already built at this point, but nothing is opened until the name has passed.
  if (!IsPlainSpriteName(name)) {
    LogWarning("sprite \"" + std::string(name) + "\": not a plain relative name, drawn as a placeholder");
    return source;
  }
  if (!ReadFile(path, source.svg)) {
    LogWarning(path + ": cannot read the sprite \"" + std::string(name) + "\", drawn as a placeholder");
    return source;
  }
  // The size comes first: SDL_image leaks its parsed picture when it finds no size, so text without one never
  // reaches it.
  std::optional<Vec2> size = ParseSvgPixelSize(source.svg);
  if (!size) {
    LogWarning(path +
               ":1: no <svg> root with a width and height in px (or a viewBox), drawn as a placeholder");
    source.svg.clear();
    return source;
  }
  // A small raster proves the text is a picture before the game relies on it.
  SDL_Surface* probe = Rasterise(source.svg, 8, 0);
  if (!probe) {
    LogWarning(path + ":1: not a readable SVG picture (" + SDL_GetError() + "), drawn as a placeholder");
    source.svg.clear();
    return source;
  }
  SDL_FreeSurface(probe);
  source.nativePx = *size;
  source.ok = true;
  return source;
}

// Failed loads are stored as well, so a missing sprite costs one disk access and one warning
// rather than one for each draw.
SpriteCache::Source& SpriteCache::Find(std::string_view name) {
  auto it = sources_.find(name);
  if (it != sources_.end()) return it->second;
  return sources_.emplace(std::string(name), Load(name)).first->second;
}

bool SpriteCache::Has(std::string_view name) {
  return Find(name).ok;
}

Vec2 SpriteCache::NativePixelSize(std::string_view name) {
  return Find(name).nativePx;
}

std::optional<SpriteCache::TextureView> SpriteCache::MakeTexture(Source& source, uint64_t key, int width,
                                                                 int height, bool exact, uint32_t tint) {
  SDL_Surface* surface = Rasterise(source.svg, width, height);
  if (surface && tint != kNoTint) surface = BakeTint(surface, tint);
  if (!surface) return std::nullopt;
  Entry entry;
  entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.width = surface->w;
  entry.height = surface->h;
  entry.exact = exact;
  SDL_FreeSurface(surface);
  if (!entry.texture) return std::nullopt;
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
  entry.bytes = static_cast<size_t>(entry.width) * static_cast<size_t>(entry.height) * 4;
  bytes_ += entry.bytes;
  ++stats_.spriteRasterisations;
  source.textures.emplace(key, entry);
  return TextureView{entry.texture, entry.width, entry.height, exact, tint != kNoTint};
}

std::optional<SpriteCache::TextureView> SpriteCache::ExactTexture(Source& source, Vec2 drawPx,
                                                                  uint32_t tint) {
  const int w = static_cast<int>(std::lround(drawPx.x)), h = static_cast<int>(std::lround(drawPx.y));
  if (w < 1 || h < 1 || w > kMaxExactSide || h > kMaxExactSide) return std::nullopt;
  // The SVG rasteriser keeps the picture's own shape: a picture stretched to another shape (a panel made
  // taller, the menus' shade) would come out at its own shape in the corner of the texture. Those are drawn
  // from a size step and stretched, as offscreen.
  const float heightAtWidth = static_cast<float>(w) * source.nativePx.y / source.nativePx.x;
  if (std::abs(heightAtWidth - static_cast<float>(h)) > 1.5f) return std::nullopt;
  const int sizeKey = kExactKeyBase + w * (kMaxExactSide + 1) + h;
  if (tint != kNoTint)
    if (auto baked = FindOrWatch(source, TextureKey(sizeKey, tint), w, h, tint)) return baked;
  return FindOrWatch(source, TextureKey(sizeKey, kNoTint), w, h, kNoTint);
}

// The texture of that key if it is made; else counts the frames it was asked for, and makes it once a size
// (and tint) has lasted.
std::optional<SpriteCache::TextureView> SpriteCache::FindOrWatch(Source& source, uint64_t key, int w, int h,
                                                                 uint32_t tint) {
  if (auto it = source.textures.find(key); it != source.textures.end()) {
    it->second.lastUse = frame_;
    return TextureView{it->second.texture, it->second.width, it->second.height, true, tint != kNoTint};
  }
  if (source.sightings.size() >= kMaxSightings) source.sightings.clear();  // watch afresh
  Sighting& seen = source.sightings[key];
  if (seen.lastFrame != frame_) {
    seen.lastFrame = frame_;
    ++seen.frames;
  }
  if (seen.frames < kFramesBeforeExact) return std::nullopt;
  source.sightings.erase(key);
  auto made = MakeTexture(source, key, w, h, true, tint);
  if (made) source.textures.at(key).lastUse = frame_;
  return made;
}

std::optional<SpriteCache::TextureView> SpriteCache::Texture(std::string_view name, Vec2 drawPx,
                                                             uint32_t tint) {
  Source& source = Find(name);
  if (!source.ok || !renderer_) return std::nullopt;
  if (exactSizes_)
    if (auto exact = ExactTexture(source, drawPx, tint)) return exact;
  float scale = std::max(drawPx.x / source.nativePx.x, drawPx.y / source.nativePx.y);
  float largestSide = std::max(source.nativePx.x, source.nativePx.y);
  int bucket = std::min(SizeBucket(scale), SizeBucket(kMaxRasterSide / largestSide) - 1);
  const uint64_t key = TextureKey(bucket, kNoTint);
  auto it = source.textures.find(key);
  if (it == source.textures.end()) {
    float bucketScale = std::exp2(bucket / kBucketsPerDoubling);
    int w =
        std::clamp(static_cast<int>(std::ceil(source.nativePx.x * bucketScale - 1e-3f)), 1, kMaxRasterSide);
    int h =
        std::clamp(static_cast<int>(std::ceil(source.nativePx.y * bucketScale - 1e-3f)), 1, kMaxRasterSide);
    if (!MakeTexture(source, key, w, h, false)) return std::nullopt;
    it = source.textures.find(key);
  }
  it->second.lastUse = frame_;
  return TextureView{it->second.texture, it->second.width, it->second.height, false};
}

// Needs no renderer. When it returns false, out is left untouched.
bool SpriteCache::Sample(std::string_view name, Vec2 uv, Color& out) {
  Source& source = Find(name);
  if (!source.ok) return false;
  if (!source.samplerTried) {
    // Set before the attempt, so a failed raster is not tried again on each call.
    source.samplerTried = true;
    // Only shrinks: 512 by 128 becomes 256 by 64, and smaller pictures keep their size.
    float shrink = std::min(1.f, kSamplerSide / std::max(source.nativePx.x, source.nativePx.y));
    SDL_Surface* raster =
        Rasterise(source.svg, std::max(1, static_cast<int>(std::lround(source.nativePx.x * shrink))),
                  std::max(1, static_cast<int>(std::lround(source.nativePx.y * shrink))));
    if (raster) {
      // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any machine, which the
      // reads below rely on.
      source.sampler = SDL_ConvertSurfaceFormat(raster, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raster);
    }
  }
  SDL_Surface* s = source.sampler;
  if (!s) return false;
  auto pixel = [&](int x, int y) {
    // The blend reaches one pixel past the border at the edges; clamping repeats the edge pixel
    // there.
    x = std::clamp(x, 0, s->w - 1);
    y = std::clamp(y, 0, s->h - 1);
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return Color{p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
  };
  // Texel centres sit at half-pixel offsets; v counts from the bottom row.
  float fx = std::clamp(uv.x, 0.f, 1.f) * s->w - 0.5f;
  float fy = (1 - std::clamp(uv.y, 0.f, 1.f)) * s->h - 0.5f;
  // Uses floor rather than a cast because fx is -0.5 at the left edge: a cast would give 0 and a
  // negative blend weight.
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - x0, ty = fy - y0;
  Color a = pixel(x0, y0), b = pixel(x0 + 1, y0), c = pixel(x0, y0 + 1), d = pixel(x0 + 1, y0 + 1);
  auto mix = [&](float p, float q, float r, float t) {
    return (p * (1 - tx) + q * tx) * (1 - ty) + (r * (1 - tx) + t * tx) * ty;
  };
  out = {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
  return true;
}

void SpriteCache::EndFrame() {
  if (bytes_ > budget_) {
    struct Candidate {
      uint64_t lastUse;
      Source* source;
      uint64_t key;
    };
    std::vector<Candidate> old;
    for (auto& [name, source] : sources_)
      for (auto& [key, entry] : source.textures)
        if (entry.lastUse < frame_) old.push_back({entry.lastUse, &source, key});
    std::sort(old.begin(), old.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastUse < b.lastUse; });
    for (const Candidate& c : old) {
      if (bytes_ <= budget_) break;
      auto it = c.source->textures.find(c.key);
      SDL_DestroyTexture(it->second.texture);
      bytes_ -= it->second.bytes;
      c.source->textures.erase(it);
    }
  }
  if (frame_ % kIdleCheckEvery == 0) DropIdle();
  ++frame_;
}

// A long session draws many pictures it never shows again (the sizes of a field that scrolled away, a
// menu's art): kept until the budget is full they would make the memory grow with the time played.
void SpriteCache::DropIdle() {
  if (frame_ <= kMaxIdleFrames) return;
  for (auto& [name, source] : sources_)
    for (auto it = source.textures.begin(); it != source.textures.end();) {
      if (it->second.lastUse + kMaxIdleFrames >= frame_) {
        ++it;
        continue;
      }
      SDL_DestroyTexture(it->second.texture);
      bytes_ -= it->second.bytes;
      it = source.textures.erase(it);
    }
}

size_t SpriteCache::textureCount() const {
  size_t n = 0;
  for (const auto& [name, source] : sources_) n += source.textures.size();
  return n;
}

}  // namespace qv::sdl
