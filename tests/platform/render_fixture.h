#pragma once
// Test helpers for drawing: a temporary art folder with small SVGs, colour checks, and a scene with an
// offscreen renderer and a camera.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/render.h"
#include "platform/scene.h"

namespace qv::drawtest {

// A folder under the system temp dir, removed with the object.
class TempArtDir {
 public:
  TempArtDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv_art_XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    path_ = pattern;
  }
  ~TempArtDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempArtDir(const TempArtDir&) = delete;
  TempArtDir& operator=(const TempArtDir&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& fileName, const std::string& text) const {
    std::ofstream(File(fileName), std::ios::binary) << text;
  }
  // A rectangle of one colour filling a w x h px picture, e.g. Solid("red", 100, 100, "#ff0000").
  void Solid(const std::string& name, int w, int h, const std::string& fill) const {
    Write(name + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) +
                             "' height='" + std::to_string(h) + "'><rect width='" + std::to_string(w) +
                             "' height='" + std::to_string(h) + "' fill='" + fill + "'/></svg>");
  }
  // Left half one colour, right half another: shows flips and rotations.
  void LeftRight(const std::string& name, int w, int h, const std::string& left,
                 const std::string& right) const {
    std::string sw = std::to_string(w), sh = std::to_string(h), half = std::to_string(w / 2);
    Write(name + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' width='" + sw + "' height='" + sh +
                             "'><rect width='" + half + "' height='" + sh + "' fill='" + left +
                             "'/><rect x='" + half + "' width='" + half + "' height='" + sh + "' fill='" +
                             right + "'/></svg>");
  }
  // Top half one colour, bottom half another.
  void TopBottom(const std::string& name, int w, int h, const std::string& top,
                 const std::string& bottom) const {
    std::string sw = std::to_string(w), sh = std::to_string(h), half = std::to_string(h / 2);
    Write(name + ".svg", "<svg xmlns='http://www.w3.org/2000/svg' width='" + sw + "' height='" + sh +
                             "'><rect width='" + sw + "' height='" + half + "' fill='" + top +
                             "'/><rect y='" + half + "' width='" + sw + "' height='" + half + "' fill='" +
                             bottom + "'/></svg>");
  }

 private:
  std::string path_;
};

inline bool Near(Color actual, Color expected, float tolerance = 0.04f) {
  return std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
         std::fabs(actual.b - expected.b) <= tolerance;
}

inline std::string Describe(Color c) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
  return text;
}

// Reads a pixel and checks its colour, naming the pixel on failure.
#define EXPECT_PIXEL(renderer, x, y, expected)                                                           \
  do {                                                                                                   \
    ::qv::Color actual_;                                                                                 \
    ASSERT_TRUE((renderer).ReadPixel((x), (y), actual_)) << "pixel " << (x) << "," << (y);               \
    EXPECT_TRUE(::qv::drawtest::Near(actual_, (expected)))                                               \
        << "pixel " << (x) << "," << (y) << " is " << ::qv::drawtest::Describe(actual_) << ", expected " \
        << ::qv::drawtest::Describe(expected);                                                           \
  } while (0)

// Pixels in a screen rect (x0 <= x < x1, y0 <= y < y1) whose colour is near `color`.
inline int CountNear(Renderer& renderer, int x0, int y0, int x1, int y1, Color color,
                     float tolerance = 0.1f) {
  int n = 0;
  Color c;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (renderer.ReadPixel(x, y, c) && Near(c, color, tolerance)) ++n;
  return n;
}

inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kBlue{0, 0, 1, 1};
inline constexpr Color kYellow{1, 1, 0, 1};
inline constexpr Color kMagenta{1, 0, 1, 1};
inline constexpr Color kBackground{0.125f, 0.125f, 0.125f, 1};

// A scene drawn offscreen through a camera at the origin with half-height 5 (200 x 400 px: 40 px per unit).
struct DrawnScene {
  explicit DrawnScene(const std::string& artDir, int width = 200, int height = 400) {
    renderer = Renderer::CreateOffscreen(width, height, artDir);
    EXPECT_NE(renderer, nullptr);
    renderer->AttachTo(scene);
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = kBackground;
  }
  GameObject& Sprite(const std::string& sprite, Vec2 at, const std::string& name = "sprite") {
    GameObject& o = scene.CreateObject(name);
    o.SetPosition(at);
    o.AddComponent<SpriteRenderer>(sprite);
    return o;
  }
  // Screen px of a world point.
  Vec2 Px(Vec2 world) const { return camera->WorldToScreenPoint(world); }

  Scene scene;  // declared first, so the renderer (which detaches from it) goes first
  std::unique_ptr<Renderer> renderer;
  Camera* camera = nullptr;
};

}  // namespace qv::drawtest
