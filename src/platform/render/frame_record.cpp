/*
 * Stores a frame's drawing commands, replays them, and works out which parts of the screen changed
 * between two stored frames. Begin must come before a frame's drawing calls; each call then fills
 * one slot through Next with its data, screen bounds and hash, and Replay sends the slots on in
 * the same order. FrameDamage::Between pairs the commands of two records by position or by hash,
 * confirms each pair with Same, and gathers the bounds of the rest into a short list of areas.
 * Slots outlive the frame, so a text's measured area can be reused.
 */
#include "platform/render/frame_record.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace qv {
namespace {

// Antialiased edges and the rounding of float rectangles reach a pixel past what a command asked for.
constexpr float kEdgePx = 2;

// Order matters in this hash, and unequal commands may share a value, so it only rules pairs out
// quickly; Same still compares the fields.
struct Hasher {
  uint64_t h = 1469598103934665603ull;
  void Add(uint64_t v) { h = (h ^ v) * 1099511628211ull; }
  // Hashes the bits, so 0 and -0 differ here although they compare equal; that costs a needless
  // redraw, not a missed one.
  void Add(float f) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(f))); }
  void Add(Vec2 v) { Add(v.x), Add(v.y); }
  void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  void Add(const Rect& r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
  void Add(std::string_view s) {
    for (char c : s) Add(static_cast<uint64_t>(static_cast<unsigned char>(c)));
  }
};

Rect Grow(const Rect& r, float by) {
  return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Strict comparisons: rectangles that only share an edge do not meet and stay separate areas.
bool Meet(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

Rect Union(const Rect& a, const Rect& b) {
  return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                          {std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax())});
}

float Area(const Rect& r) {
  return r.width * r.height;
}

// Whole pixels inside the screen; a zero-size rect when nothing is left.
Rect OnScreen(const Rect& r, Vec2 screen) {
  // Rounds outwards so partly covered pixels count: x from 10.3 to 15.3 becomes 10 to 16.
  const float x0 = std::max(0.f, std::floor(r.x)), y0 = std::max(0.f, std::floor(r.y));
  const float x1 = std::min(screen.x, std::ceil(r.xMax())), y1 = std::min(screen.y, std::ceil(r.yMax()));
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// The name is left to the caller, because a stored draw's own view is emptied.
bool SameSprite(const SpriteDraw& a, const SpriteDraw& b) {
  return a.center == b.center && a.size == b.size && a.rotation == b.rotation && a.flipX == b.flipX &&
         a.flipY == b.flipY && a.tint == b.tint && a.source == b.source;
}

bool SameText(const TextDraw& a, const TextDraw& b) {
  return a.pixelSize == b.pixelSize && a.bold == b.bold && a.box == b.box && a.alignment == b.alignment &&
         a.wrap == b.wrap && a.color == b.color && a.outline == b.outline &&
         a.outlineColor == b.outlineColor && a.outlinePixels == b.outlinePixels;
}

// Whether two texts cover the same area: all but their colours (an outline counts only when it shows).
bool SameLayout(const TextDraw& a, const TextDraw& b) {
  return a.pixelSize == b.pixelSize && a.bold == b.bold && a.box == b.box && a.alignment == b.alignment &&
         a.wrap == b.wrap && a.fitWidth == b.fitWidth && a.outline == b.outline &&
         a.outlinePixels == b.outlinePixels && (a.outlineColor.a > 0) == (b.outlineColor.a > 0);
}

// Adds an area to the list, joining it with one it meets, and with the one it grows least once the list is
// full: a few large areas cost less to draw than many overlapping small ones.
void AddArea(std::vector<Rect>& areas, Rect area) {
  // A joined area may reach others the first one missed, so the search starts again: with 0..10
  // and 20..30 listed, adding 5..25 gives 0..25, then 0..30. Each round removes an entry, so it
  // ends, and the listed areas never overlap.
  for (;;) {
    auto met = std::find_if(areas.begin(), areas.end(), [&](const Rect& a) { return Meet(a, area); });
    if (met == areas.end()) break;
    area = Union(area, *met);
    areas.erase(met);
  }
  if (areas.size() < FrameDamage::kMaxAreas) {
    areas.push_back(area);
    return;
  }
  auto cheapest = std::min_element(areas.begin(), areas.end(), [&](const Rect& a, const Rect& b) {
    return Area(Union(a, area)) - Area(a) < Area(Union(b, area)) - Area(b);
  });
  // Joined before the erase, which invalidates the iterator.
  Rect joined = Union(*cheapest, area);
  areas.erase(cheapest);
  // The larger area may now meet others, so it goes through the search again; with one entry fewer
  // there is room for it.
  AddArea(areas, joined);
}

}  // namespace

// Keeps a reference to the target, which must outlive the record.
FrameRecord::FrameRecord(Painter& target, TextMeasure measure)
    : target_(target), measure_(std::move(measure)) {}

void FrameRecord::Begin(Vec2 screen, Color background) {
  screen_ = screen;
  background_ = background;
  // Only the count is reset: the old slots keep their strings and measured text areas for DrawText
  // to reuse.
  used_ = 0;
  vertices_.clear();
  indices_.clear();
}

// The slot still holds its previous command, so the caller must set every field its kind uses. The
// reference lasts until the next call, since growing the vector may move the slots.
FrameRecord::Command& FrameRecord::Next(Kind kind) {
  if (used_ == commands_.size()) commands_.emplace_back();
  Command& c = commands_[used_++];
  c.kind = kind;
  return c;
}

void FrameRecord::DrawSprite(const SpriteDraw& draw) {
  Command& c = Next(Kind::Sprite);
  c.name.assign(draw.sprite);
  c.sprite = draw;
  // The text behind the caller's view may be gone by the time of the replay; ReplayOne points the
  // view at the stored name instead.
  c.sprite.sprite = {};
  // Whole pixels and half degrees: a body resting on the floor trembles by a tenth of a pixel for ever, which
  // no one can see but would have the screen drawn again every frame.
  c.sprite.center = {std::round(draw.center.x), std::round(draw.center.y)};
  c.sprite.rotation = std::round(draw.rotation * 2) / 2;
  // Half the diagonal covers the sprite at any rotation: a 30 x 40 sprite reaches 25 px from its
  // centre, so its bounds are 50 x 50 before the edge is added.
  const float reach = 0.5f * std::sqrt(draw.size.x * draw.size.x + draw.size.y * draw.size.y);
  c.bounds = Grow({c.sprite.center.x - reach, c.sprite.center.y - reach, 2 * reach, 2 * reach}, kEdgePx);
  Hasher h;
  // Hashes the rounded centre and rotation, as stored, so movement lost in the rounding leaves the
  // hash alone.
  h.Add(c.name), h.Add(c.sprite.center), h.Add(draw.size), h.Add(c.sprite.rotation), h.Add(draw.tint);
  h.Add(draw.source);
  h.Add(static_cast<uint64_t>(draw.flipX) * 2 + draw.flipY);
  c.hash = h.h;
}

void FrameRecord::FillRect(const Rect& screen, Color color) {
  Command& c = Next(Kind::Fill);
  c.fill = screen;
  c.color = color;
  c.bounds = Grow(screen, kEdgePx);
  Hasher h;
  h.Add(uint64_t{1}), h.Add(screen), h.Add(color);
  c.hash = h.h;
}

void FrameRecord::FillGeometry(std::span<const GeometryVertex> vertices, std::span<const int> indices) {
  Command& c = Next(Kind::Geometry);
  // Offsets rather than pointers, because later geometry may reallocate the shared arrays. The
  // indices stay relative to this command's first vertex.
  c.firstVertex = static_cast<uint32_t>(vertices_.size());
  c.vertexCount = static_cast<uint32_t>(vertices.size());
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  c.indexCount = static_cast<uint32_t>(indices.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  indices_.insert(indices_.end(), indices.begin(), indices.end());
  Hasher h;
  h.Add(uint64_t{2});
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const GeometryVertex& v : vertices) {
    h.Add(v.position), h.Add(v.color);
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
  }
  for (int i : indices) h.Add(static_cast<uint64_t>(static_cast<uint32_t>(i)));
  // Without vertices lo and hi keep their inverted start values, so an empty rectangle is used,
  // which adds no damage.
  c.bounds = vertices.empty() ? Rect{} : Grow(Rect::FromMinMax(lo, hi), kEdgePx);
  c.hash = h.h;
}

void FrameRecord::ForgetMeasures() {
  // Goes over all slots, also those past used_, since a later frame may fill them again.
  for (Command& c : commands_) c.measured = false;
}

void FrameRecord::DrawText(const TextDraw& draw) {
  // Must be read before Next, which advances used_ and overwrites the kind. A slot that held a
  // text, then a sprite, still has its measured flag set, and this check keeps that old area from
  // being used.
  const bool slotHeldText = used_ < commands_.size() && commands_[used_].kind == Kind::Text;
  Command& c = Next(Kind::Text);
  // Compares with the slot's previous text, so it has to come before the assignments below.
  const bool measured = slotHeldText && c.measured && c.name == draw.text && SameLayout(c.text, draw);
  c.name.assign(draw.text);
  c.text = draw;
  c.text.text = {};
  if (!measured) {
    c.textArea = measure_(draw);
    c.measured = true;
  }
  c.bounds = Grow(c.textArea, kEdgePx);
  Hasher h;
  h.Add(uint64_t{3}), h.Add(c.name), h.Add(draw.box), h.Add(draw.color), h.Add(draw.outlineColor);
  h.Add(static_cast<uint64_t>(draw.pixelSize) << 8 | static_cast<uint64_t>(draw.outlinePixels));
  h.Add(static_cast<uint64_t>(draw.alignment) << 4 | uint64_t{draw.bold} << 2 | uint64_t{draw.wrap} << 1 |
        uint64_t{draw.outline});
  c.hash = h.h;
}

// `a` belongs to this record and `b` to `other`; geometry needs both, as each record holds its own
// vertices and indices.
bool FrameRecord::Same(const Command& a, const FrameRecord& other, const Command& b) const {
  if (a.hash != b.hash || a.kind != b.kind) return false;
  switch (a.kind) {
    case Kind::Sprite:
      return a.name == b.name && SameSprite(a.sprite, b.sprite);
    case Kind::Fill:
      return a.fill == b.fill && a.color == b.color;
    case Kind::Text:
      return a.name == b.name && SameText(a.text, b.text);
    case Kind::Geometry: {
      // Equal counts keep the loop and the index comparison below inside both commands' ranges.
      if (a.vertexCount != b.vertexCount || a.indexCount != b.indexCount) return false;
      for (uint32_t i = 0; i < a.vertexCount; ++i) {
        const GeometryVertex& va = vertices_[a.firstVertex + i];
        const GeometryVertex& vb = other.vertices_[b.firstVertex + i];
        if (!(va.position == vb.position) || !(va.color == vb.color)) return false;
      }
      return std::equal(indices_.begin() + a.firstIndex, indices_.begin() + a.firstIndex + a.indexCount,
                        other.indices_.begin() + b.firstIndex);
    }
  }
  return false;
}

void FrameRecord::ReplayOne(Painter& target, const Command& c) const {
  switch (c.kind) {
    case Kind::Sprite: {
      // Works on a copy, so the view can be set while the record stays unchanged.
      SpriteDraw draw = c.sprite;
      draw.sprite = c.name;
      target.DrawSprite(draw);
      return;
    }
    case Kind::Fill:
      target.FillRect(c.fill, c.color);
      return;
    case Kind::Text: {
      TextDraw draw = c.text;
      draw.text = c.name;
      target.DrawText(draw);
      return;
    }
    case Kind::Geometry:
      target.FillGeometry({vertices_.data() + c.firstVertex, c.vertexCount},
                          {indices_.data() + c.firstIndex, c.indexCount});
      return;
  }
}

// A command that meets the area is passed on whole, not cut to it.
void FrameRecord::Replay(Painter& target, const Rect* area) const {
  for (size_t i = 0; i < used_; ++i)
    if (!area || Meet(commands_[i].bounds, *area)) ReplayOne(target, commands_[i]);
}

FrameDamage FrameDamage::Between(const FrameRecord& before, const FrameRecord& now) {
  FrameDamage damage;
  if (!(before.screen_ == now.screen_) || !(before.background_ == now.background_)) {
    damage.whole = true;
    return damage;
  }
  using Command = FrameRecord::Command;
  std::vector<const Rect*> changed;
  auto differs = [&](const Command& a, const Command& b) { return !before.Same(a, now, b); };
  if (before.used_ == now.used_) {
    // The usual frame: the same commands with a few moved; pairs in place keep their order.
    for (size_t i = 0; i < now.used_; ++i)
      if (differs(before.commands_[i], now.commands_[i])) {
        // Both places are damaged: the old one to show what lay behind, the new one to show the
        // command.
        changed.push_back(&before.commands_[i].bounds);
        changed.push_back(&now.commands_[i].bounds);
      }
  } else {
    // Commands came or went: match the rest by content, and insist they kept their order.
    std::vector<size_t> byHash(before.used_);
    for (size_t i = 0; i < byHash.size(); ++i) byHash[i] = i;
    // Ties go by index, so identical commands are matched in drawing order: of equal ones at 2 and
    // 5, the first takes 2 and the next takes 5.
    std::sort(byHash.begin(), byHash.end(), [&](size_t a, size_t b) {
      return before.commands_[a].hash != before.commands_[b].hash
                 ? before.commands_[a].hash < before.commands_[b].hash
                 : a < b;
    });
    std::vector<bool> matched(before.used_, false);
    size_t lastMatch = 0;
    bool anyMatch = false;
    for (size_t j = 0; j < now.used_; ++j) {
      const Command& c = now.commands_[j];
      auto first = std::lower_bound(byHash.begin(), byHash.end(), c.hash,
                                    [&](size_t i, uint64_t h) { return before.commands_[i].hash < h; });
      auto found = byHash.end();
      for (auto it = first; it != byHash.end() && before.commands_[*it].hash == c.hash; ++it)
        if (!matched[*it] && !differs(before.commands_[*it], c)) {
          found = it;
          break;
        }
      if (found == byHash.end()) {
        changed.push_back(&c.bounds);
        continue;
      }
      // A match further back means two kept commands swapped: A B becoming B A C matches 1, then
      // 0. Their overlap may look different although neither is listed as changed, so everything
      // is drawn again.
      if (anyMatch && *found < lastMatch) {
        damage.whole = true;
        return damage;
      }
      matched[*found] = true;
      lastMatch = *found;
      anyMatch = true;
    }
    // What is left unmatched has gone from the frame, and its old place must be repainted.
    for (size_t i = 0; i < before.used_; ++i)
      if (!matched[i]) changed.push_back(&before.commands_[i].bounds);
  }
  float total = 0;
  for (const Rect* r : changed) {
    Rect area = OnScreen(*r, now.screen_);
    // Changes wholly off screen are dropped, so commands can differ and `none` still be true.
    if (Area(area) > 0) AddArea(damage.areas, area);
  }
  // The areas do not overlap, so no pixel is counted twice. On an 800 x 600 screen a total above
  // 240000 px redraws everything.
  for (const Rect& a : damage.areas) total += Area(a);
  damage.none = damage.areas.empty();
  // Past about half the screen, one pass over everything costs less than several clipped ones.
  if (total > 0.5f * Area({0, 0, now.screen_.x, now.screen_.y})) {
    damage.whole = true;
    damage.areas.clear();
  }
  return damage;
}

}  // namespace qv
