#pragma once
// Small value types shared by the engine and the game: 2D vectors and colours; sums that cannot overflow.
#include <cmath>
#include <cstdint>

namespace qv {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares exactly, with no tolerance; a vector holding NaN is unequal even to itself.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float l = Length();
    // A vector too short to have a usable direction gives zero instead of a division by almost
    // nothing, so callers can test the result against Vec2{}.
    return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{};
  }
};

// a + b (a - b) held at the ends of int32's range instead of running past them (gems near the limit plus a
// gift).
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} + int64_t{b};
  return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}
constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
  const int64_t sum = int64_t{a} - int64_t{b};
  return sum > INT32_MAX ? INT32_MAX : sum < INT32_MIN ? INT32_MIN : static_cast<int32_t>(sum);
}

constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
// t is not clamped: from (0,0) to (2,0), 0.5 gives (1,0) and 1.5 overshoots to (3,0).
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
// Rotates counter-clockwise by the given angle in degrees.
inline Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * 3.14159265358979f / 180.f;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Unsigned angle between two vectors in degrees, 0..180.
inline float Angle(Vec2 a, Vec2 b) {
  float d = std::sqrt(a.SqrLength() * b.SqrLength());
  if (d < 1e-15f) return 0.f;
  float c = Dot(a, b) / d;
  // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN.
  c = c < -1.f ? -1.f : (c > 1.f ? 1.f : c);
  return std::acos(c) * 180.f / 3.14159265358979f;
}

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Takes 0xRRGGBB and ignores higher bits: 0xFF8000 gives r = 1, g = 128/255 (about 0.5), b = 0.
  static constexpr Color Rgb(uint32_t hex, float alpha = 1.f) {
    return {((hex >> 16) & 0xFF) / 255.f, ((hex >> 8) & 0xFF) / 255.f, (hex & 0xFF) / 255.f, alpha};
  }
};

}  // namespace qv
