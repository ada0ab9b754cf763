#pragma once
// A frame written down instead of drawn: every drawing command the scene gave, in order, with the screen area
// each may touch. Two records side by side tell whether a window needs drawing again at all, and where: a
// still screen records the same commands frame after frame and is not drawn again; a frame in which only the
// shot and the aim guide moved is drawn again only around them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/painter.h"

namespace qv {

class FrameRecord : public Painter {
 public:
  // The screen area a text will cover, told by whoever can lay texts out (the target painter).
  using TextMeasure = std::function<Rect(const TextDraw&)>;

  // Sizes are asked of `target`, which the record later replays into.
  FrameRecord(Painter& target, TextMeasure measure);

  // Starts a new frame on a screen of that size, cleared with `background`.
  void Begin(Vec2 screen, Color background);
  size_t size() const { return used_; }
  Color background() const { return background_; }
  Vec2 screen() const { return screen_; }

  // Texts are measured again from now on (the fonts changed).
  void ForgetMeasures();
  // Draws every command whose area meets `area` (all of them without one) into `target`, in order.
  void Replay(Painter& target, const Rect* area = nullptr) const;

  // Painter: each call is written down.
  Vec2 screenSize() const override { return screen_; }
  Vec2 SpriteNativeSize(std::string_view sprite) override { return target_.SpriteNativeSize(sprite); }
  void DrawSprite(const SpriteDraw& draw) override;
  void FillRect(const Rect& screen, Color color) override;
  void FillGeometry(std::span<const GeometryVertex> vertices, std::span<const int> indices) override;
  void DrawText(const TextDraw& draw) override;

 private:
  friend struct FrameDamage;
  enum class Kind : uint8_t { Sprite, Fill, Geometry, Text };
  struct Command {
    Kind kind = Kind::Sprite;
    std::string name;  // the sprite's name or the text; the draws' views point here when replayed
    SpriteDraw sprite;
    TextDraw text;
    Rect fill;
    Color color;
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    Rect bounds;  // screen px, y up
    uint64_t hash = 0;
    // A text's measured area, kept with the slot from frame to frame: the same text laid out alike in the
    // same place of a later frame covers the same area, and measuring it again would cost as much as the
    // rest of the record.
    Rect textArea;
    bool measured = false;
  };
  Command& Next(Kind kind);
  bool Same(const Command& a, const FrameRecord& otherRecord, const Command& b) const;
  void ReplayOne(Painter& target, const Command& c) const;

  Painter& target_;
  TextMeasure measure_;
  Vec2 screen_;
  Color background_;
  std::vector<Command> commands_;
  size_t used_ = 0;  // commands_ keeps its strings' storage from frame to frame; the first used_ count
  std::vector<GeometryVertex> vertices_;
  std::vector<int> indices_;
};

// Where a frame differs from the one before it on screen.
struct FrameDamage {
  bool none = false;        // nothing to draw again
  bool whole = false;       // draw the whole screen again
  std::vector<Rect> areas;  // otherwise: draw again inside these (at most kMaxAreas, within the screen)

  static constexpr size_t kMaxAreas = 6;
  // Compares `before` (the frame on screen) with `now`. Commands that differ damage the areas they covered
  // and cover; commands common to both must keep their order, or the whole screen is drawn again.
  static FrameDamage Between(const FrameRecord& before, const FrameRecord& now);
};

}  // namespace qv
