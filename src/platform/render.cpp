#include "platform/render.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/sdl/backend.h"
#include "platform/ui/ui_layout.h"

namespace qv {

Vec2 ScreenSizeOf(const Scene& scene) {
  if (const Renderer* r = scene.Service<Renderer>())
    return {static_cast<float>(r->screenWidth()), static_cast<float>(r->screenHeight())};
  return {1080, 1920};
}

// For a 1920 x 1080 output and both limits at 9:16, the aspect 1.78 is too wide: the width becomes
// 607.5, rounded to 608, and the viewport starts at x = (1920 - 608) / 2 = 656.
ViewportRect LetterboxViewport(int outputWidth, int outputHeight, float minAspect, float maxAspect) {
  // An output without area still gives a viewport of at least 1 x 1, and the division for the
  // aspect below is never reached with a zero height.
  if (outputWidth <= 0 || outputHeight <= 0)
    return {0, 0, std::max(outputWidth, 1), std::max(outputHeight, 1)};
  if (minAspect > maxAspect) std::swap(minAspect, maxAspect);
  int width = outputWidth, height = outputHeight;
  float aspect = static_cast<float>(outputWidth) / static_cast<float>(outputHeight);
  if (aspect > maxAspect)  // too wide: bars left and right
    width = std::max(1, static_cast<int>(std::lround(outputHeight * maxAspect)));
  else if (aspect < minAspect)  // too tall: bars above and below
    height = std::max(1, static_cast<int>(std::lround(outputWidth / minAspect)));
  return {(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
}

std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height, std::string artDir) {
  auto backend = sdl::Backend::CreateOffscreen(width, height, std::move(artDir));
  if (!backend) return nullptr;
  // The constructor is private, so std::make_unique cannot call it.
  return std::unique_ptr<Renderer>(new Renderer(std::move(backend)));
}

std::unique_ptr<Renderer> Renderer::CreateForWindow(void* sdlWindow, std::string artDir) {
  auto backend = sdl::Backend::CreateForWindow(static_cast<SDL_Window*>(sdlWindow), std::move(artDir));
  if (!backend) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(backend)));
}

Renderer::Renderer(std::unique_ptr<sdl::Backend> backend) : backend_(std::move(backend)) {
  SetSortingLayers({"Default"});
  sdl::Backend& b = *backend_;
  // Both records measure texts through the backend that will draw them. The lambda refers to the
  // backend object itself, so the records must not be used once it is gone.
  auto measure = [&b](const TextDraw& draw) { return b.TextBounds(draw); };
  shown_ = std::make_unique<FrameRecord>(b, measure);
  next_ = std::make_unique<FrameRecord>(b, measure);
  if (!b.offscreen()) redraw_ = Redraw::WhenChanged;
}

Renderer::~Renderer() {
  Detach();
}

void Renderer::AttachTo(Scene& scene) {
  // A renderer serves one scene at a time, so the former one is let go first.
  Detach();
  scene_ = &scene;
  scene.SetService<Renderer>(this);
  scene.AddSystem(this);
}

void Renderer::Detach() {
  if (!scene_) return;
  // Another renderer may have become the service since, and that one must stay registered.
  if (scene_->Service<Renderer>() == this) scene_->SetService<Renderer>(nullptr);
  scene_->RemoveSystem(this);
  scene_ = nullptr;
}

bool Renderer::isOffscreen() const {
  return backend_->offscreen();
}
int Renderer::screenWidth() const {
  return backend_->width();
}
int Renderer::screenHeight() const {
  return backend_->height();
}
void Renderer::SetScreenSize(int width, int height) {
  backend_->SetScreenSize(width, height);
}
void Renderer::SetViewport(ViewportRect viewport) {
  backend_->SetViewport(viewport);
}
void Renderer::FitViewport(float minAspect, float maxAspect) {
  backend_->FitViewport(minAspect, maxAspect);
}
ViewportRect Renderer::viewport() const {
  return backend_->viewport();
}
Vec2 Renderer::WindowToScreen(Vec2 windowPoint) const {
  return backend_->WindowToScreen(windowPoint);
}
void Renderer::SetFonts(std::string regularTtf, std::string boldTtf) {
  backend_->textCache().SetFonts(std::move(regularTtf), std::move(boldTtf));
  shown_->ForgetMeasures();
  next_->ForgetMeasures();
}
SpriteLibrary& Renderer::sprites() {
  return backend_->library();
}
const RenderStats& Renderer::stats() const {
  return backend_->stats();
}
Renderer::CacheBytes Renderer::cachedBytes() const {
  return {backend_->spriteCache().bytes(), backend_->textCache().bytes()};
}

void Renderer::SetSortingLayers(std::vector<std::string> backToFront) {
  sortingLayers_ = std::move(backToFront);
  layerIndex_.clear();
  for (size_t i = 0; i < sortingLayers_.size(); ++i)
    layerIndex_.emplace(sortingLayers_[i], static_cast<int>(i));  // the first of a repeated name counts
  auto it = layerIndex_.find("Default");
  // Without "Default" in the list the index is -1, which sorts before the first named layer at 0.
  defaultLayerIndex_ = it != layerIndex_.end() ? it->second : -1;
}

int Renderer::SortingLayerIndex(std::string_view name) const {
  // Spares the usual name the temporary string that the map lookup needs.
  if (name == "Default") return defaultLayerIndex_;
  auto it = layerIndex_.find(std::string(name));
  return it != layerIndex_.end() ? it->second : defaultLayerIndex_;
}

void Renderer::SetRedraw(Redraw redraw) {
  redraw_ = redraw;
  // DrawFrame records nothing, so after a spell of drawing every frame shown_ may be older than
  // the target. The first frame under the new policy has to be whole.
  invalid_ = true;
}

void Renderer::SetExactSizeSprites(bool on) {
  backend_->spriteCache().SetExactSizes(on);
}

void Renderer::Render() {
  if (redraw_ == Redraw::WhenChanged) return RenderChanges();
  DrawFrame();
  backend_->EndDraw(true);
}

void Renderer::RenderChanges() {
  Camera* camera = scene_ ? Camera::Main(*scene_) : nullptr;
  next_->Begin(backend_->screenSize(), camera ? camera->backgroundColor : Color::Black());
  DrawScene(*next_);
  FrameDamage damage;
  if (invalid_ || !(shownViewport_ == backend_->viewport()) || !backend_->keepsPixels()) damage.whole = true;
  if (!invalid_ && shownViewport_ == backend_->viewport()) {
    FrameDamage found = FrameDamage::Between(*shown_, *next_);
    if (found.none) {
      ++backend_->stats().framesUnchanged;
      return;  // the frame on screen is this one
    }
    if (!damage.whole) damage = found;
  }
  if (damage.whole) {
    backend_->BeginDraw(next_->background());
    next_->Replay(*backend_);
  }
  bool wholeNext = false;
  if (!damage.whole) {
    const auto rasterisedBefore = backend_->stats().spriteRasterisations;
    for (const Rect& area : damage.areas) {
      backend_->BeginArea(next_->background(), area);
      next_->Replay(*backend_, &area);
    }
    ++backend_->stats().framesPartial;
    // A picture rasterised anew in a partial draw (a panel that settled at one size gets a raster of exactly
    // that size) was drawn from it inside the changed areas only, while the old raster still shows around them,
    // a pixel off in a scaled window: the next frame is drawn whole.
    wholeNext = backend_->stats().spriteRasterisations != rasterisedBefore;
  }
  backend_->EndDraw(true, damage.areas);
  std::swap(shown_, next_);
  shownViewport_ = backend_->viewport();
  invalid_ = wholeNext;
  // What stays on screen outside the areas drawn again is not looked up; marking it drawn now and then keeps
  // the caches from dropping it as idle (which they do to what has not been drawn for some seconds).
  if (backend_->stats().framesDrawn % sdl::SpriteCache::kIdleCheckEvery == 0) {
    backend_->SetMarkingOnly(true);
    shown_->Replay(*backend_);
    backend_->SetMarkingOnly(false);
  }
}

bool Renderer::SaveScreenshot(const std::string& pngPath) {
  invalid_ = true;  // this draw does not reach the screen, but a window's target now holds it
  DrawFrame();
  backend_->EndDraw(false);
  return backend_->SavePng(pngPath);
}

const std::string& Renderer::screenshotProblem() const {
  return backend_->pngProblem();
}

// An offscreen target is read as it stands, without drawing, so changes made to the scene since
// the last frame do not show in the result.
bool Renderer::ReadPixel(int x, int y, Color& out) {
  if (!backend_->offscreen()) {
    // A shown window frame cannot be read back, so read a fresh one.
    invalid_ = true;
    DrawFrame();
    backend_->EndDraw(false);
  }
  return backend_->ReadPixel(x, y, out);
}

void Renderer::DrawFrame() {
  Camera* camera = scene_ ? Camera::Main(*scene_) : nullptr;
  backend_->BeginDraw(camera ? camera->backgroundColor : Color::Black());
  DrawScene(*backend_);
}

void Renderer::DrawScene(Painter& painter) {
  if (!scene_) return;
  // Without a main camera there is no view to draw the world with, but the canvases are still
  // drawn.
  if (Camera::Main(*scene_)) DrawWorld(painter);
  DrawCanvases(*scene_, painter);
}

void Renderer::DrawWorld(Painter& painter) {
  using Item = DrawItem;
  std::vector<Item>& items = drawItems_;
  // The drawable pointers serve one pass only; clearing drops the last pass's pointers before any
  // of them could be read.
  items.clear();
  scene_->ForEachListed<Drawable>([&](const Drawable& d) {
    if (d.enabled())
      items.push_back({SortingLayerIndex(d.sortingLayer), d.sortingOrder, d.gameObject().creationRank(), &d});
  });
  // Creation order of the objects breaks ties (a sort that keeps the list's order keeps an object's own
  // drawables in the order they were added).
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    // Layer outranks order: order 100 in layer 0 is drawn before, and so beneath, order -5 in
    // layer 1.
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order != b.order ? a.order < b.order : a.object < b.object;
  });
  // One view is taken for the whole pass, so all items share the same camera position and scale.
  WorldView view = Camera::Main(*scene_)->view();
  for (const Item& item : items) item.drawable->Draw(painter, view);
}

}  // namespace qv
