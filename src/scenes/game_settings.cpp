/*
 * Turns the "game" object of a JSON settings text into a GameSceneSettings that begins with its
 * built-in values. The loader reads a file, or reuses its last result while the file's stamp is
 * unchanged, and hands the text to the parser. The parser gives up on the whole text only when the
 * JSON is broken or has no "game" object; past that point a Reader checks one key at a time, so a
 * bad value costs that setting alone. Absent keys keep their defaults silently, while rejected
 * ones leave a warning.
 */
#include "scenes/game_settings.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/file_reader.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace qv {
namespace {

using nlohmann::json;

// Line (1-based) of a byte offset into the text.
size_t LineOfByte(std::string_view text, size_t byte) {
  size_t line = 1;
  for (size_t i = 0; i < text.size() && i + 1 < byte; ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// Learns where a broken text breaks without throwing: a SAX pass that accepts every event and keeps the
// error.
struct ParseErrorFinder : json::json_sax_t {
  size_t byte = 0;
  std::string what = "not valid JSON";
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    byte = position;
    what = ex.what();
    // Returning false ends the pass, so the first error is the one kept.
    return false;
  }
};

// The values a setting may take. The layout is some 8 x 14 units; anything far outside means a typing
// slip, and would reach Box2D or the sprite cache as an absurd size (1e9 aborts Box2D, a near-zero camera
// asks for sprites of gigapixels).
struct Range {
  double min, max;
  // Both ends are allowed values.
  bool Holds(double v) const { return v >= min && v <= max; }
};
constexpr Range kPosition{-50, 50};

// Stream formatting drops trailing zeros and keeps six significant digits: 0.5 prints as "0.5",
// and 1000000 as "1e+06".
std::string NumberText(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

// Each reading method writes its out parameter only after every check has passed. Until then it
// holds the default, which the range warnings quote. The Reader keeps a reference and a view, so
// the JSON section and the source name must outlive it.
class Reader {
 public:
  Reader(const json& section, std::string_view source) : section_(section), source_(source) {}

  void Number(const char* key, float& out, Range range) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_number()) return WrongKind(key, "a number");
    // The range is tested on the double, before narrowing to float.
    if (InRange(key, v->get<double>(), range, out)) out = v->get<float>();
  }
  void Integer(const char* key, int& out, Range range) const {
    const json* v = Find(key);
    if (!v) return;
    // A number written with a fraction is refused even when whole, such as 6.0. Testing the range
    // before the conversion to int means 5000000000 is rejected rather than cut down to some other
    // number.
    if (!v->is_number_integer()) return WrongKind(key, "a whole number");
    if (InRange(key, v->get<double>(), range, out)) out = v->get<int>();
  }
  void Flag(const char* key, bool& out) const {
    const json* v = Find(key);
    if (!v) return;
    if (v->is_boolean()) {
      out = v->get<bool>();
    } else {
      WrongKind(key, "true or false");
    }
  }
  void Point(const char* key, Vec2& out) const {
    const json* v = Find(key);
    if (!v) return;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
      return WrongKind(key, "a point [x, y]");
    double x = (*v)[0].get<double>(), y = (*v)[1].get<double>();
    // A point is taken whole or not at all: [3, 60] leaves both coordinates at their defaults.
    if (!kPosition.Holds(x) || !kPosition.Holds(y)) {
      OutOfRange(key, "[" + NumberText(x) + ", " + NumberText(y) + "]", kPosition,
                 "[" + NumberText(out.x) + ", " + NumberText(out.y) + "]");
      return;
    }
    out = {static_cast<float>(x), static_cast<float>(y)};
  }
  void Integers(const char* key, std::vector<int>& out, Range count, Range each) const {
    const json* v = Find(key);
    if (!v) return;
    bool ok = v->is_array() && !v->empty();
    if (ok)
      for (const json& e : *v) ok = ok && e.is_number_integer();
    // This has to return before the range check below, because get<double>() throws on an element
    // that is not a number. An empty list ends here too.
    if (!ok) return WrongKind(key, "a list of whole numbers");
    bool fits = count.Holds(static_cast<double>(v->size()));
    for (const json& e : *v) fits = fits && each.Holds(e.get<double>());
    if (!fits) {
      LogWarning(std::string(source_) + ": game." + key + " should hold " + NumberText(count.min) + " to " +
                 NumberText(count.max) + " numbers, each " + NumberText(each.min) + " to " +
                 NumberText(each.max) + "; the built-in value is used");
      return;
    }
    out = v->get<std::vector<int>>();
  }

 private:
  const json* Find(const char* key) const {
    // A key set to null counts as present, so it is reported as the wrong kind instead of being
    // passed over.
    auto it = section_.find(key);
    return it == section_.end() ? nullptr : &*it;
  }
  void WrongKind(const char* key, const char* expected) const {
    LogWarning(std::string(source_) + ": game." + key + " should be " + expected +
               "; the built-in value is used");
  }
  template <class T>
  bool InRange(const char* key, double value, Range range, T builtIn) const {
    if (range.Holds(value)) return true;
    OutOfRange(key, NumberText(value), range, NumberText(static_cast<double>(builtIn)));
    return false;
  }
  void OutOfRange(const char* key, const std::string& value, Range range, const std::string& builtIn) const {
    LogWarning(std::string(source_) + ": game." + key + " = " + value + " is outside " +
               NumberText(range.min) + " to " + NumberText(range.max) + "; the built-in value " + builtIn +
               " is used");
  }
  const json& section_;
  std::string_view source_;
};

}  // namespace

GameSceneSettings ParseGameSceneSettings(std::string_view text, std::string_view source) {
  GameSceneSettings s;
  // Without exceptions a broken text gives only a discarded value, with no position, hence the
  // second pass below for the line number.
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    ParseErrorFinder finder;
    json::sax_parse(text, &finder);
    LogWarning(std::string(source) + ":" + std::to_string(LineOfByte(text, finder.byte)) + ": " +
               finder.what + "; the built-in game layout is used");
    return s;
  }
  if (!root.is_object() || !root.contains("game")) {
    LogWarning(std::string(source) + ": no \"game\" section; the built-in game layout is used");
    return s;
  }
  // On a non-const object operator[] inserts a null for an absent key, so the contains() test must
  // come first. The reference points into root, which has to live as long as the Reader.
  const json& game = root["game"];
  if (!game.is_object()) {
    LogWarning(std::string(source) + ": \"game\" should be an object; the built-in game layout is used");
    return s;
  }
  Reader r(game, source);
  r.Number("cameraHalfHeight", s.cameraHalfHeight, {2, 50});
  r.Point("creator", s.creator);
  r.Number("topBorderAbove", s.topBorderAbove, {0, 5});
  r.Number("wallInnerX", s.wallInnerX, {1, 20});
  r.Number("wallThickness", s.wallThickness, {0.1, 20});
  r.Number("wallHeight", s.wallHeight, {1, 1000});
  // The two ranges meet at 0, so the left border can't end up to the right of the right one.
  r.Number("leftBorder", s.leftBorder, {-20, 0});
  r.Number("rightBorder", s.rightBorder, {0, 20});
  r.Number("bottomBorder", s.bottomBorder, kPosition);
  r.Number("topBorder", s.topBorder, kPosition);
  r.Number("gameOverBorder", s.gameOverBorder, kPosition);
  r.Point("boxCatapult", s.boxCatapult);
  r.Point("boxSecond", s.boxSecond);
  r.Point("boxFirst", s.boxFirst);
  r.Point("change", s.change);
  r.Point("arrows", s.arrows);
  r.Number("spidersY", s.spidersY, kPosition);
  // Combos summon up to six spiders, so there are at least six perches.
  r.Integer("spiderPerches", s.spiderPerches, {6, 64});
  r.Number("spidersHalfSpread", s.spidersHalfSpread, {0, 20});
  r.Number("potsY", s.potsY, kPosition);
  // BuildPots divides the width between the walls by the length of this list, so it must hold at
  // least one score.
  r.Integers("potScores", s.potScores, {1, 20}, {0, 1000000});
  r.Flag("arcadeMode", s.arcadeMode);
  // One gem price for each boost type.
  r.Integers("boostPrices", s.boostPrices, {3, 3}, {0, 1000000});
  r.Flag("bonusPickups", s.bonusPickups);
  return s;
}

GameSceneSettings LoadGameSceneSettings(const std::string& path) {
  // Read again only when the file changed: the bot asks before every shot, and a large file (or its
  // warnings) would cost every time.
  struct Cached {
    std::string path;
    std::filesystem::file_time_type written;
    uintmax_t size = 0;
    GameSceneSettings settings;
  };
  static Cached cached;
  std::error_code ec;
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, ec);
  // A successful file_size would clear the error left by last_write_time, so it is called only
  // when the first call worked.
  const uintmax_t size = ec ? 0 : std::filesystem::file_size(path, ec);
  // The stamp is taken before the read. If the file changes in between, the new text is stored
  // under the old stamp, and the next call normally sees a difference and reads again.
  if (!ec && cached.path == path && cached.written == written && cached.size == size) return cached.settings;

  FileRead read = ReadRegularFile(path, Resources::kMaxTextBytes);
  GameSceneSettings settings;
  if (read.outcome == FileRead::Outcome::Missing)
    LogWarning(path + ": settings file not found; the built-in game layout is used");
  else if (read.outcome != FileRead::Outcome::Text)
    LogWarning(path + ": settings file cannot be read (" + read.reason +
               "); the built-in game layout is used");
  else
    settings = ParseGameSceneSettings(read.text, path);
  // Defaults from a broken or unreadable file are remembered too, so its warnings come once per
  // change. With no stamp, as for a missing file, nothing is stored and each call tries again.
  if (!ec) cached = {path, written, size, settings};
  return settings;
}

}  // namespace qv
