#include "scenes/game_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"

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
    return false;
  }
};

class Reader {
 public:
  Reader(const json& section, std::string_view source) : section_(section), source_(source) {}

  void Number(const char* key, float& out) const {
    const json* v = Find(key);
    if (!v) return;
    if (v->is_number()) {
      out = v->get<float>();
    } else {
      WrongKind(key, "a number");
    }
  }
  void Integer(const char* key, int& out) const {
    const json* v = Find(key);
    if (!v) return;
    if (v->is_number_integer()) {
      out = v->get<int>();
    } else {
      WrongKind(key, "a whole number");
    }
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
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
      out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    } else {
      WrongKind(key, "a point [x, y]");
    }
  }
  void Integers(const char* key, std::vector<int>& out) const {
    const json* v = Find(key);
    if (!v) return;
    bool ok = v->is_array() && !v->empty();
    if (ok)
      for (const json& e : *v) ok = ok && e.is_number_integer();
    if (!ok) {
      WrongKind(key, "a list of whole numbers");
      return;
    }
    out = v->get<std::vector<int>>();
  }

 private:
  const json* Find(const char* key) const {
    auto it = section_.find(key);
    return it == section_.end() ? nullptr : &*it;
  }
  void WrongKind(const char* key, const char* expected) const {
    LogWarning(std::string(source_) + ": game." + key + " should be " + expected +
               "; the built-in value is used");
  }
  const json& section_;
  std::string_view source_;
};

}  // namespace

GameSceneSettings ParseGameSceneSettings(std::string_view text, std::string_view source) {
  GameSceneSettings s;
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
  const json& game = root["game"];
  if (!game.is_object()) {
    LogWarning(std::string(source) + ": \"game\" should be an object; the built-in game layout is used");
    return s;
  }
  Reader r(game, source);
  r.Number("cameraHalfHeight", s.cameraHalfHeight);
  r.Point("creator", s.creator);
  r.Number("topBorderAbove", s.topBorderAbove);
  r.Number("wallInnerX", s.wallInnerX);
  r.Number("wallThickness", s.wallThickness);
  r.Number("wallHeight", s.wallHeight);
  r.Number("leftBorder", s.leftBorder);
  r.Number("rightBorder", s.rightBorder);
  r.Number("bottomBorder", s.bottomBorder);
  r.Number("topBorder", s.topBorder);
  r.Number("gameOverBorder", s.gameOverBorder);
  r.Point("boxCatapult", s.boxCatapult);
  r.Point("boxSecond", s.boxSecond);
  r.Point("boxFirst", s.boxFirst);
  r.Point("change", s.change);
  r.Point("arrows", s.arrows);
  r.Number("spidersY", s.spidersY);
  r.Integer("spiderPerches", s.spiderPerches);
  r.Number("spidersHalfSpread", s.spidersHalfSpread);
  r.Number("potsY", s.potsY);
  r.Integers("potScores", s.potScores);
  r.Flag("arcadeMode", s.arcadeMode);
  r.Integers("boostPrices", s.boostPrices);
  r.Flag("bonusPickups", s.bonusPickups);
  if (s.spiderPerches < 6) {
    LogWarning(std::string(source) +
               ": game.spiderPerches must be at least 6 (combos summon up to six spiders); 6 is used");
    s.spiderPerches = 6;
  }
  return s;
}

GameSceneSettings LoadGameSceneSettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogWarning(path + ": settings file not found; the built-in game layout is used");
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseGameSceneSettings(text.str(), path);
}

}  // namespace qv
