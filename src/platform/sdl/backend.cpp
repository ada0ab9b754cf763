/*
 * Draws sprites, texts, rectangles and triangles through an SDL renderer, either into an offscreen
 * surface or into a window, and reads the pixels back for screenshots. Callers work in y-up pixels
 * measured from the viewport's lower-left corner; the code here turns them into SDL's y-down
 * coordinates. One of the two factories sets up the target, then a frame runs from BeginDraw or
 * BeginArea through the draw calls to EndDraw. The viewport is shared state: it places the
 * drawing, sizes the caches and bounds the read-back. While markingOnly_ is set, sprites and texts
 * are still asked of their caches but nothing is painted.
 */
#include "platform/sdl/backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/file_writer.h"
#include "platform/log.h"
#include "platform/sdl/png_encode.h"
#include "platform/sdl/renderer_choice.h"

namespace qv::sdl {
namespace {

// Clamps first, so out-of-range channels saturate instead of wrapping in the byte, and rounds
// rather than truncates: 0.5 gives 127.5 and so 128.
Uint8 ToByte(float c) {
  return static_cast<Uint8>(std::lround(std::clamp(c, 0.f, 1.f) * 255.f));
}

SDL_Color ToSdl(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Takes the column of the anchor, while VerticalOf takes its row: UpperRight gives Right here and
// Upper there. The default covers the right-hand anchors.
LineAlign HorizontalOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
      return LineAlign::Left;
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
      return LineAlign::Center;
    default:
      return LineAlign::Right;
  }
}

enum class VerticalAlign { Upper, Middle, Lower };
// The default covers the three lower anchors.
VerticalAlign VerticalOf(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
      return VerticalAlign::Upper;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
      return VerticalAlign::Middle;
    default:
      return VerticalAlign::Lower;
  }
}

}  // namespace

// Neither cache has a renderer yet; the factories hand one over once the target exists. Both
// caches report into the same stats_.
Backend::Backend(std::string artDir)
    : sprites_(std::move(artDir), stats_), texts_(stats_), library_(sprites_) {}

Backend::~Backend() {
  ReleaseTarget();
}

// Safe to run again, since each pointer is nulled after its release: a failed MakeOffscreenTarget
// calls it, and the destructor calls it once more. The window is left alone because the backend
// doesn't own it.
void Backend::ReleaseTarget() {
  // The renderer frees its textures with it, so the caches let go of theirs first.
  sprites_.SetRenderer(nullptr);
  texts_.SetRenderer(nullptr);
  // The renderer goes before the surface because the software renderer draws into that surface.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

// Replaces whatever target there was, so earlier pixels are lost and the caches get a new
// renderer. On failure nothing half-made stays behind, and the reason is logged. Sizes below 1
// become 1.
bool Backend::MakeOffscreenTarget(int width, int height) {
  ReleaseTarget();
  width = std::max(width, 1);
  height = std::max(height, 1);
  // RGBA32 means the bytes R, G, B, A in memory order on every platform, which ReadPixel relies on
  // when it copies four bytes straight from the surface.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface_) {
    LogError(std::string("renderer: cannot make an offscreen surface: ") + SDL_GetError());
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    LogError(std::string("renderer: cannot make a software renderer: ") + SDL_GetError());
    ReleaseTarget();
    return false;
  }
  // Offscreen, the viewport is the whole surface at offset 0, so the coordinate arithmetic
  // elsewhere needs no special case.
  viewport_ = {0, 0, width, height};
  SizeCachesToViewport();
  sprites_.SetRenderer(renderer_);
  texts_.SetRenderer(renderer_);
  return true;
}

// Gives null when the target can't be made; MakeOffscreenTarget has logged why by then.
std::unique_ptr<Backend> Backend::CreateOffscreen(int width, int height, std::string artDir) {
  std::unique_ptr<Backend> b(new Backend(std::move(artDir)));
  if (!b->MakeOffscreenTarget(width, height)) return nullptr;
  return b;
}

// The caller keeps ownership of the window, which must outlive the backend, as later calls ask it
// for its size. Gives null, with a logged reason, when there is no window or no renderer for it.
std::unique_ptr<Backend> Backend::CreateForWindow(SDL_Window* window, std::string artDir) {
  if (!window) {
    LogError("renderer: no window to draw into");
    return nullptr;
  }
  std::unique_ptr<Backend> b(new Backend(std::move(artDir)));
  b->window_ = window;
  ChosenRenderer chosen = CreateWindowRenderer(window, RendererWishFromEnvironment());
  if (!chosen.renderer) {
    LogError("renderer: cannot draw into the window: " + chosen.why);
    return nullptr;
  }
  LogDebug("renderer: " + chosen.why);
  b->renderer_ = chosen.renderer;
  b->softwareWindow_ = chosen.software;
  b->sprites_.SetRenderer(b->renderer_);
  b->sprites_.SetExactSizes(true);
  b->texts_.SetRenderer(b->renderer_);
  // Must follow the assignment of renderer_, which is asked for its output size.
  b->RefitIfNeeded();
  return b;
}

// Offscreen, a different size rebuilds the target. In a window the size is cut to the renderer's
// output and centred: 1280x720 in a 1920x1080 output lands at 320, 180.
void Backend::SetScreenSize(int width, int height) {
  if (offscreen()) {
    if (width != viewport_.width || height != viewport_.height) MakeOffscreenTarget(width, height);
    return;
  }
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // The inner max keeps the upper bound at 1 or more, since std::clamp needs its bounds in order
  // even when the output size is 0.
  width = std::clamp(width, 1, std::max(outW, 1));
  height = std::clamp(height, 1, std::max(outH, 1));
  SetViewport({(outW - width) / 2, (outH - height) / 2, width, height});
}

// Ends automatic fitting; otherwise the RefitIfNeeded in the next BeginDraw would overwrite this
// rectangle.
void Backend::SetViewport(ViewportRect viewport) {
  if (offscreen()) return;
  autoFit_ = false;
  viewport_ = viewport;
  viewport_.width = std::max(viewport_.width, 1);
  viewport_.height = std::max(viewport_.height, 1);
  SizeCachesToViewport();
}

// The caches hold what some screens' worth of pictures and texts take at this size, within fixed bounds: a
// small window keeps little, and what the scene no longer draws leaves first (least recently drawn).
void Backend::SizeCachesToViewport() {
  // Bytes in one screenful at 4 bytes a pixel: 1280x720 makes 3,686,400. The widening to size_t
  // comes before the multiplication, so a large viewport can't overflow int.
  const size_t screen = static_cast<size_t>(viewport_.width) * static_cast<size_t>(viewport_.height) * 4;
  sprites_.SetBudget(
      std::clamp(kSpriteScreens * screen, kLeastSpriteBudget, SpriteCache::kDefaultBudgetBytes));
  texts_.SetBudget(std::clamp(kTextScreens * screen, kLeastTextBudget, TextCache::kDefaultBudgetBytes));
}

// The aspect limits are kept, not just applied once, because RefitIfNeeded uses them again at each
// BeginDraw to follow a resized window.
void Backend::FitViewport(float minAspect, float maxAspect) {
  if (offscreen()) return;
  autoFit_ = true;
  minAspect_ = minAspect;
  maxAspect_ = maxAspect;
  RefitIfNeeded();
}

void Backend::RefitIfNeeded() {
  if (offscreen() || !autoFit_) return;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  viewport_ = LetterboxViewport(outW, outH, minAspect_, maxAspect_);
  SizeCachesToViewport();
}

// Window sizes may be in points while the renderer counts pixels, so the point is scaled first.
// With an 800x600 window, a 1600x1200 output and a viewport filling it, (100, 50) becomes (200,
// 100), then (200, 1100) with y up. Points over the bars come out negative or beyond the screen
// size.
Vec2 Backend::WindowToScreen(Vec2 p) const {
  if (window_) {
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (winW > 0 && winH > 0) p = {p.x * outW / winW, p.y * outH / winH};
  }
  return {p.x - viewport_.x, viewport_.height - (p.y - viewport_.y)};
}

void Backend::BeginDraw(Color background) {
  RefitIfNeeded();
  SDL_Color bg = ToSdl(background);
  if (offscreen()) {
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    return;
  }
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Blackens the whole output, bars included, before the viewport narrows to the picture.
  SDL_RenderClear(renderer_);
  SDL_Rect vp{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  SDL_RenderSetViewport(renderer_, &vp);
  // The clip rect is relative to the viewport: nothing spills into the bars.
  SDL_Rect clip{0, 0, viewport_.width, viewport_.height};
  SDL_RenderSetClipRect(renderer_, &clip);
  // Without blending the background replaces what is there. The drawing calls that need blending
  // set their own mode.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, nullptr);
}

// Repaints one part of the screen: the background covers just this area and the clip rect stays
// set, so the draw calls that follow can't touch pixels outside it. In a 720 high viewport an area
// from y 100 to 150 gets a clip starting at 720 - 150 = 570.
void Backend::BeginArea(Color background, const Rect& area) {
  SDL_Color bg = ToSdl(background);
  SDL_Rect vp{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  SDL_RenderSetViewport(renderer_, offscreen() ? nullptr : &vp);
  // The clip rect is relative to the viewport, y down.
  SDL_Rect clip{static_cast<int>(area.x), static_cast<int>(viewport_.height - area.yMax()),
                static_cast<int>(area.width), static_cast<int>(area.height)};
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, nullptr);
}

// Finishes the frame in one of three ways: sending just the changed areas, presenting everything,
// or merely flushing when offscreen or not presenting. Empty areas mean the whole picture is
// presented. The caches are told of the frame's end in each case.
void Backend::EndDraw(bool present, std::span<const Rect> areas) {
  ++stats_.framesDrawn;
  if (present && softwareWindow_ && !areas.empty()) {
    // The software renderer draws into the window's own surface, and presenting it sends the whole of it
    // to the display; the areas drawn again are all that changed.
    SDL_RenderFlush(renderer_);
    // Window rectangles count from the window's top-left corner, so the viewport offset is added:
    // with the viewport at y 180 and 720 high, an area whose top is at 150 starts at 180 + 720 -
    // 150 = 750.
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const Rect& a : areas)
      rects.push_back({viewport_.x + static_cast<int>(a.x),
                       viewport_.y + viewport_.height - static_cast<int>(a.yMax()), static_cast<int>(a.width),
                       static_cast<int>(a.height)});
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
  } else if (present && !offscreen()) {
    SDL_RenderPresent(renderer_);
  } else {
    SDL_RenderFlush(renderer_);
  }
  sprites_.EndFrame();
  texts_.EndFrame();
}

Vec2 Backend::screenSize() const {
  return {static_cast<float>(viewport_.width), static_cast<float>(viewport_.height)};
}

// A picture of 250 by 100 pixels gives 2.5 by 1.
Vec2 Backend::SpriteNativeSize(std::string_view sprite) {
  return sprites_.NativePixelSize(sprite) / 100.f;
}

void Backend::DrawSprite(const SpriteDraw& draw) {
  if (draw.size.x <= 0 || draw.size.y <= 0 || draw.tint.a <= 0) return;
  if (draw.source.width <= 0 || draw.source.height <= 0) return;
  // Anything wholly off the screen is skipped, whatever its rotation.
  float reach = 0.5f * std::sqrt(draw.size.x * draw.size.x + draw.size.y * draw.size.y);
  // Half the diagonal bounds the sprite at any angle. A 30x40 sprite reaches 25, so it is skipped
  // with its centre at x -26 but kept at -25.
  if (draw.center.x + reach < 0 || draw.center.y + reach < 0 || draw.center.x - reach > viewport_.width ||
      draw.center.y - reach > viewport_.height)
    return;
  // The cache is asked for the size of the whole picture, not of the part shown: half the width
  // drawn 100 pixels wide needs a picture 200 wide.
  Vec2 wholePx{draw.size.x / draw.source.width, draw.size.y / draw.source.height};
  SDL_Color tint = ToSdl(draw.tint);
  const uint32_t tintBytes = static_cast<uint32_t>(tint.r) << 24 | static_cast<uint32_t>(tint.g) << 16 |
                             static_cast<uint32_t>(tint.b) << 8 | tint.a;
  auto texture = sprites_.Texture(draw.sprite, wholePx, tintBytes);
  // Comes after the cache lookup on purpose, so that a marking pass still requests the sprite.
  if (markingOnly_) return;
  if (!texture) {
    DrawPlaceholder(draw);
    return;
  }
  if (texture->tinted) tint = {255, 255, 255, 255};  // the picture holds its tint already
  SDL_SetTextureColorMod(texture->texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture->texture, tint.a);
  const Rect& s = draw.source;
  bool whole = s.x <= 0 && s.y <= 0 && s.width >= 1 && s.height >= 1;
  // Top-left corner in y-down pixels: in a 720 high viewport, a 40 high sprite centred at y 100
  // starts at 720 - 100 - 20 = 600.
  SDL_FRect dst{draw.center.x - draw.size.x / 2, viewport_.height - draw.center.y - draw.size.y / 2,
                draw.size.x, draw.size.y};
  if (texture->exact && whole) {
    // Whole pixels at the texture's own size: the copy needs no scaling.
    dst = {std::round(dst.x), std::round(dst.y), static_cast<float>(texture->width),
           static_cast<float>(texture->height)};
  }
  // The source rect is in fractions of the picture with y up. The bottom quarter of a 64 pixel
  // high texture becomes row 48, height 16. The minimum of 1 keeps a very thin slice from rounding
  // to an empty rect.
  SDL_Rect src{static_cast<int>(std::lround(s.x * texture->width)),
               static_cast<int>(std::lround((1 - s.y - s.height) * texture->height)),
               std::max(1, static_cast<int>(std::lround(s.width * texture->width))),
               std::max(1, static_cast<int>(std::lround(s.height * texture->height)))};
  int flip = (draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0);
  if (draw.rotation == 0 && flip == 0)
    SDL_RenderCopyF(renderer_, texture->texture, whole ? nullptr : &src, &dst);
  else  // SDL turns clockwise on a y-down screen; ours is counter-clockwise on a y-up one
    SDL_RenderCopyExF(renderer_, texture->texture, whole ? nullptr : &src, &dst, -draw.rotation, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
  // Placeholders, skipped sprites and marking passes return earlier and aren't counted.
  ++stats_.spritesDrawn;
}

// Stands in for a sprite without a texture, at the same place, size, rotation and opacity. The
// source rect and flips don't matter for a plain quad.
void Backend::DrawPlaceholder(const SpriteDraw& draw) {
  Color magenta{1, 0, 1, draw.tint.a};
  Vec2 half = draw.size / 2;
  Vec2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
  GeometryVertex quad[4];
  for (int i = 0; i < 4; ++i) quad[i] = {draw.center + Rotate(corners[i], draw.rotation), magenta};
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  FillGeometry(quad, indices);
}

void Backend::FillRect(const Rect& screen, Color color) {
  if (markingOnly_ || color.a <= 0 || screen.width <= 0 || screen.height <= 0) return;
  SDL_Color c = ToSdl(color);
  // Set on each call, because BeginArea and a windowed BeginDraw leave blending off.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_FRect r{screen.x, viewport_.height - screen.y - screen.height, screen.width, screen.height};
  SDL_RenderFillRectF(renderer_, &r);
}

// Draws a triangle list, three indices each. Leftover indices are dropped: 7 of them draw two
// triangles.
void Backend::FillGeometry(std::span<const GeometryVertex> vertices, std::span<const int> indices) {
  if (markingOnly_ || vertices.empty() || indices.size() < 3) return;
  std::vector<SDL_Vertex> out;
  out.reserve(vertices.size());
  for (const GeometryVertex& v : vertices)
    out.push_back({{v.position.x, viewport_.height - v.position.y}, ToSdl(v.color), {0, 0}});
  // One index out of range drops the whole batch, before SDL would read past the vertices.
  for (int i : indices)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, out.data(), static_cast<int>(out.size()), indices.data(),
                     static_cast<int>(indices.size() / 3 * 3));
}

// Shared by TextBounds and DrawText, so the measured place and the drawn one agree. The layout has
// no body when the text is empty, the size is below 1 or the cache gives nothing.
Backend::TextLayout Backend::LayOutText(const TextDraw& draw) {
  TextLayout layout;
  if (draw.text.empty() || draw.pixelSize < 1) return layout;
  LineAlign horizontal = HorizontalOf(draw.alignment);
  // Fitting to the width wins over wrapping; 0 means no wrapping, also when the box is narrower
  // than a pixel.
  int wrapPx = draw.wrap && !draw.fitWidth && draw.box.width >= 1 ? static_cast<int>(draw.box.width) : 0;
  const int outlinePx = draw.outline ? draw.outlinePixels : 0;
  const int pixelSize = draw.fitWidth && draw.box.width >= 1
                            ? texts_.FittingPixelSize(draw.text, draw.pixelSize, draw.bold, outlinePx,
                                                      static_cast<int>(draw.box.width))
                        : wrapPx > 0 ? texts_.WrappingPixelSize(draw.text, draw.pixelSize, draw.bold, wrapPx)
                                     : draw.pixelSize;
  layout.body = texts_.Get(draw.text, pixelSize, draw.bold, wrapPx, horizontal, 0, ToSdl(draw.color));
  if (!layout.body) return layout;
  // Lower-left corner of the text block inside the box, in y-up screen px.
  float x = draw.box.x;
  // A 120 wide text in a 200 wide box moves by 40 when centred and by 80 when right-aligned. A
  // text larger than its box gives a negative shift and sticks out.
  if (horizontal == LineAlign::Center) x += (draw.box.width - layout.body->width) / 2;
  if (horizontal == LineAlign::Right) x += draw.box.width - layout.body->width;
  float y = draw.box.y;
  VerticalAlign vertical = VerticalOf(draw.alignment);
  if (vertical == VerticalAlign::Middle) y += (draw.box.height - layout.body->height) / 2;
  if (vertical == VerticalAlign::Upper) y += draw.box.height - layout.body->height;
  // Whole pixels keep glyphs crisp and the result the same from frame to frame.
  layout.left = std::round(x);
  layout.bottom = std::round(y);
  // Uses the body's pixel size, wrap width and alignment, so that the outline's lines match the
  // body's.
  if (draw.outline && draw.outlinePixels > 0 && draw.outlineColor.a > 0)
    layout.outline = texts_.Get(draw.text, pixelSize, draw.bold, wrapPx, horizontal, draw.outlinePixels,
                                ToSdl(draw.outlineColor));
  return layout;
}

Rect Backend::TextBounds(const TextDraw& draw) {
  TextLayout layout = LayOutText(draw);
  if (!layout.body) return {};
  Rect bounds{layout.left, layout.bottom, static_cast<float>(layout.body->width),
              static_cast<float>(layout.body->height)};
  // The outline's texture starts outlinePixels left of and below the body, as in DrawText. A body
  // at x 100, 50 wide, with a 2 pixel outline 54 wide gives bounds from 98 to 152.
  if (layout.outline) {
    float o = static_cast<float>(draw.outlinePixels);
    bounds = Rect::FromMinMax({std::min(bounds.x, layout.left - o), std::min(bounds.y, layout.bottom - o)},
                              {std::max(bounds.xMax(), layout.left - o + layout.outline->width),
                               std::max(bounds.yMax(), layout.bottom - o + layout.outline->height)});
  }
  return bounds;
}

void Backend::DrawText(const TextDraw& draw) {
  TextLayout layout = LayOutText(draw);
  if (!layout.body || markingOnly_) return;
  // The textures hold the texts' colours; only the opacity is applied here (none at all for an opaque text).
  auto blit = [&](const TextCache::Rendered& r, float left, float bottom, float alpha) {
    SDL_SetTextureAlphaMod(r.texture, ToByte(alpha));
    SDL_FRect dst{left, viewport_.height - bottom - r.height, static_cast<float>(r.width),
                  static_cast<float>(r.height)};
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
  };
  // The outline goes first so the body lies on top of it. Its opacity is multiplied by the text's,
  // so both fade together: 0.5 and 0.5 give 0.25.
  if (layout.outline) {
    float o = static_cast<float>(draw.outlinePixels);
    blit(*layout.outline, layout.left - o, layout.bottom - o, draw.outlineColor.a * draw.color.a);
  }
  blit(*layout.body, layout.left, layout.bottom, draw.color.a);
}

// Sets owned to tell the caller whether to free the result. Offscreen it is the live surface
// itself, which must not be freed; for a window it is a fresh copy of the viewport without the
// bars. Null means the read failed.
SDL_Surface* Backend::CaptureScreen(bool& owned) {
  SDL_RenderFlush(renderer_);
  if (offscreen()) {
    owned = false;
    return surface_;
  }
  owned = true;
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, viewport_.width, viewport_.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return nullptr;
  // Read with the whole target as the viewport, so the rectangle means the same on every SDL version.
  SDL_Rect area{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  SDL_RenderSetViewport(renderer_, nullptr);
  int rc = SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
  // Put back before the result is checked, so a failed read doesn't leave later drawing with the
  // wrong viewport.
  SDL_RenderSetViewport(renderer_, &area);
  if (rc != 0) {
    SDL_FreeSurface(shot);
    return nullptr;
  }
  return shot;
}

// Logs and keeps the problem, then returns false so that SavePng can report and leave in one
// statement. The log call comes first because the string is moved away after it.
bool Backend::PngFailed(std::string problem) {
  LogError(problem);
  pngProblem_ = std::move(problem);
  return false;
}

bool Backend::SavePng(const std::string& path) {
  pngProblem_.clear();
  bool owned = false;
  SDL_Surface* shot = CaptureScreen(owned);
  if (!shot) return PngFailed(path + ": cannot read the screen back (" + SDL_GetError() + ")");
  std::string error;
  std::optional<std::string> png = EncodePng(shot, error);
  // The encoded bytes stand on their own by now, so the copy can go before either outcome is
  // handled.
  if (owned) SDL_FreeSurface(shot);
  if (!png) return PngFailed(path + ": cannot make the screenshot (" + error + ")");
  FileWriteResult written = WriteFileSafely(path, *png);  // the writer logs what went wrong
  pngProblem_ = written.reason;
  return written.ok;
}

// Takes y-up viewport coordinates and returns false, leaving out untouched, when the point is
// outside or the read fails.
bool Backend::ReadPixel(int x, int y, Color& out) {
  if (x < 0 || y < 0 || x >= viewport_.width || y >= viewport_.height) return false;
  Uint8 rgba[4];
  // Rows run from the top: in a 720 high viewport y 0 is row 719.
  int row = viewport_.height - 1 - y;
  if (offscreen()) {
    SDL_RenderFlush(renderer_);
    // Steps by pitch, the bytes in a row, which may be more than width * 4.
    const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + row * surface_->pitch + x * 4;
    std::copy(p, p + 4, rgba);
  } else {
    SDL_Rect one{viewport_.x + x, viewport_.y + row, 1, 1};
    SDL_Rect vp{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
    SDL_RenderSetViewport(renderer_, nullptr);
    int rc = SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    SDL_RenderSetViewport(renderer_, &vp);
    if (rc != 0) return false;
  }
  out = {rgba[0] / 255.f, rgba[1] / 255.f, rgba[2] / 255.f, rgba[3] / 255.f};
  return true;
}

}  // namespace qv::sdl
