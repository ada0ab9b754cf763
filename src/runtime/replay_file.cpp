/*
 * Turns a Replay into lines of text and back again, and adds the file access around that.
 * WriteReplayText emits the level's starting state, then the events and frames, then a closing
 * line with the frame count and final hash. ReplayReader takes the lines in order: Line splits
 * each into words and picks a handler by the first word, and the handler either stores values in
 * replay_ or returns a message that stops the reading. Event lines wait in pending_ until the next
 * frame line takes them, so events must come before their frame.
 */
#include "runtime/replay_file.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/file_reader.h"
#include "platform/file_writer.h"

namespace qv::runtime {
namespace {

constexpr std::string_view kMagic = "quorvex-replay";
constexpr size_t kMaxPrefs = 1000;
constexpr size_t kMaxWord = 1024;

// Numbers of the game's clock and positions are written as hexadecimal floating point: exact, and read back
// to the same bits on every platform.
std::string Exact(double value) {
  // A float passed in widens to double without loss, so the same form serves both types. The
  // longest result is about 24 characters, well inside the buffer.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%a", value);
  return buffer;
}

std::optional<double> ReadExact(const std::string& word) {
  if (word.empty() || word.size() > 64) return std::nullopt;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an older error would
  // otherwise refuse a good number. The end test refuses trailing characters such as "1.5x", and
  // infinities and NaN are refused too.
  errno = 0;
  double value = std::strtod(word.c_str(), &end);
  if (end != word.c_str() + word.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<float> ReadExactFloat(const std::string& word) {
  auto value = ReadExact(word);
  // The bound lies just under the largest float, so the narrowing cast below cannot go out of
  // range.
  if (!value || std::abs(*value) > 3.4e38) return std::nullopt;
  return static_cast<float>(*value);
}

std::optional<uint64_t> ReadHex64(const std::string& word) {
  uint64_t value = 0;
  // Exactly the width HashText writes; a shortened hash or one with a "0x" prefix is refused.
  if (word.size() != 16) return std::nullopt;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Takes a leading minus but no plus, and refuses trailing characters and values that do not fit in
// 64 bits. Callers narrow the range further before they cast.
std::optional<long long> ReadWhole(const std::string& word) {
  long long value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::string Quote(std::string_view text) {
  // JSON escapes turn line breaks into \n, which keeps a level text of many rows on the single
  // line the reader expects. Invalid UTF-8 is replaced, where the default handler would throw.
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A line's words: blanks between them; a word starting with a quote is a JSON string up to its end.
std::optional<std::vector<std::string>> Words(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    size_t end = i;
    if (line[i] == '"') {
      // Looks for the closing quote, stepping over a backslash together with the character after
      // it. In "a\"b" the scan goes from a to the backslash, jumps past the inner quote to b and
      // stops at the last quote. A backslash at the very end can carry the index past the line,
      // which the size test below catches.
      ++end;
      while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
      if (end >= line.size()) return std::nullopt;
      // Parsing with exceptions off gives a discarded value for a bad escape, and that is not a
      // string, so the whole line is refused.
      auto parsed = nlohmann::json::parse(line.substr(i, end + 1 - i), nullptr, false);
      if (!parsed.is_string()) return std::nullopt;
      words.push_back(parsed.get<std::string>());
      i = end + 1;
      continue;
    }
    while (end < line.size() && line[end] != ' ') ++end;
    words.emplace_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

// Indexed by the value of Key, so the order must follow the enum; the assertion below checks only
// the number of names. The names are also what saved replays contain, so renaming one makes older
// files with that key unreadable.
constexpr const char* kKeyNames[] = {"escape", "W",     "L",  "D",    "M",       "F12",
                                     "left",   "right", "up", "down", "confirm", "swap"};
static_assert(std::size(kKeyNames) == static_cast<size_t>(Key::Count));

std::optional<Key> KeyNamed(const std::string& name) {
  for (size_t k = 0; k < std::size(kKeyNames); ++k)
    if (name == kKeyNames[k]) return static_cast<Key>(k);
  return std::nullopt;
}

void WriteEvent(std::ostringstream& out, const ReplayEvent& e) {
  // A click path takes precedence: the input part of such an event is filler and is not written.
  if (!e.click.empty()) {
    out << "c " << Quote(e.click) << '\n';
    return;
  }
  const InputEvent& in = e.input;
  switch (in.kind) {
    case InputEvent::Down:
    case InputEvent::Move:
    case InputEvent::Up:
      out << (in.kind == InputEvent::Down   ? "d "
              : in.kind == InputEvent::Move ? "m "
                                            : "u ")
          << Exact(in.position.x) << ' ' << Exact(in.position.y) << '\n';
      break;
    case InputEvent::KeyDown:
    case InputEvent::KeyUp:
      out << "k " << kKeyNames[static_cast<int>(in.key)] << (in.kind == InputEvent::KeyDown ? " down" : " up")
          << '\n';
      break;
  }
}

// Reads the text line by line; each line's handler answers what is wrong with it, or nothing.
class ReplayReader {
 public:
  // Needs a fresh reader for each text, because the line number, the pending events and the result
  // all live in members and the result is moved out at the end.
  std::variant<Replay, std::string> Read(std::string_view text) {
    if (!text.starts_with(kMagic))
      return std::string("this is not a Quorvex replay (it does not start with \"quorvex-replay\")");
    size_t from = 0;
    while (from < text.size()) {
      size_t at = text.find('\n', from);
      // A last line without a line break runs to the end of the text; from then becomes size + 1
      // and the loop stops.
      if (at == std::string_view::npos) at = text.size();
      std::string_view line = text.substr(from, at - from);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      // Blank lines are skipped but still counted, so the number in a message matches what a text
      // editor shows.
      ++lineNumber_;
      if (!line.empty()) {
        if (auto problem = Line(line)) return "line " + std::to_string(lineNumber_) + ": " + *problem;
        // Whatever follows the "end" line is not looked at.
        if (ended_) break;
      }
      from = at + 1;
    }
    if (!ended_) return std::string("the replay is cut short (its \"end\" line is missing)");
    return std::move(replay_);
  }

 private:
  std::optional<std::string> Line(std::string_view line) {
    auto words = Words(line);
    if (!words || words->empty()) return "cannot be read";
    const std::vector<std::string>& w = *words;
    // Before version 2 "text" is not a known line, so it falls through to the unknown-line
    // message. The flag also raises the word limit for this one kind of line, from 1024 bytes to
    // 64 KiB.
    const bool levelText = w[0] == "text" && version_ >= 2;
    for (const std::string& word : w)
      if (word.size() > (levelText ? kMaxReplayLevelText : kMaxWord)) return "a word is too long";
    if (lineNumber_ == 1) return Header(w);
    const std::string& what = w[0];
    if (what == "f") return Frame(w);
    if (what == "d" || what == "m" || what == "u") return Pointer(w);
    if (what == "k") return KeyEvent(w);
    if (what == "c") return Click(w);
    if (what == "level") return Level(w);
    if (levelText) return LevelTextLine(w);
    if (what == "random") return RandomState(w);
    if (what == "clock") return ClockValues(w);
    if (what == "input") return InputValues(w);
    if (what == "screen") return Screen(w);
    if (what == "pref") return Pref(w);
    if (what == "end") return End(w);
    return "unknown line \"" + what + "\"";
  }

  std::optional<std::string> Header(const std::vector<std::string>& w) {
    // Compares the whole word, which refuses a longer word that merely begins with the magic and
    // so passed the check in Read.
    auto version = w.size() == 2 && w[0] == kMagic ? ReadWhole(w[1]) : std::nullopt;
    if (!version) return "the first line should be \"quorvex-replay 1\"";
    if (*version < 1 || *version > kReplayVersion)
      return "this replay is of version " + w[1] + "; this game plays versions 1 to " +
             std::to_string(kReplayVersion);
    version_ = static_cast<int>(*version);
    return std::nullopt;
  }

  // The level's own text; it must be the text the level line's hash names.
  std::optional<std::string> LevelTextLine(const std::vector<std::string>& w) {
    if (w.size() != 2 || w[1].empty()) return "usage: text \"LEVEL TEXT\"";
    // Level accepts only numbers from 1 up, so 0 means that no level line has been read and there
    // is no hash to compare with yet.
    if (replay_.level == 0) return "the level's text comes after its level line";
    if (Fnv1a64(w[1]) != replay_.levelHash) return "the level's text does not match its hash";
    replay_.levelText = w[1];
    return std::nullopt;
  }

  std::optional<std::string> Level(const std::vector<std::string>& w) {
    auto number = w.size() == 3 ? ReadWhole(w[1]) : std::nullopt;
    auto hash = w.size() == 3 ? ReadHex64(w[2]) : std::nullopt;
    if (!number || !hash || *number < 1 || *number > INT32_MAX) return "usage: level N HASH";
    replay_.level = static_cast<int32_t>(*number);
    replay_.levelHash = *hash;
    return std::nullopt;
  }

  std::optional<std::string> RandomState(const std::vector<std::string>& w) {
    auto state = w.size() == 3 ? ReadHex64(w[1]) : std::nullopt;
    auto inc = w.size() == 3 ? ReadHex64(w[2]) : std::nullopt;
    if (!state || !inc) return "usage: random STATE INC";
    replay_.random = {*state, *inc};
    return std::nullopt;
  }

  std::optional<std::string> ClockValues(const std::vector<std::string>& w) {
    std::optional<double> v[3];
    // With the wrong number of words the loop does not run and the values stay empty, so the one
    // test below covers both a bad count and a bad number.
    for (int i = 0; i < 3 && w.size() == 4; ++i) v[i] = ReadExact(w[static_cast<size_t>(i) + 1]);
    if (!v[0] || !v[1] || !v[2] || *v[0] < 0 || *v[1] < 0 || *v[2] < 0)
      return "usage: clock TIME FIXED_TIME ACCUMULATOR";
    replay_.time = *v[0];
    replay_.fixedTime = *v[1];
    replay_.accumulator = *v[2];
    return std::nullopt;
  }

  std::optional<std::string> InputValues(const std::vector<std::string>& w) {
    if (w.size() != 9) return "usage: input HELD PRESS RELEASE RX RY X Y KEYS";
    auto flag = [&](size_t i) -> std::optional<bool> {
      if (w[i] == "0" || w[i] == "1") return w[i] == "1";
      return std::nullopt;
    };
    auto held = flag(1), press = flag(2), release = flag(3);
    auto rx = ReadExactFloat(w[4]), ry = ReadExactFloat(w[5]), x = ReadExactFloat(w[6]),
         y = ReadExactFloat(w[7]);
    auto keys = ReadWhole(w[8]);
    // The key mask may use one bit for each Key: with the 12 names above, 0 to 4095 is accepted.
    if (!held || !press || !release || !rx || !ry || !x || !y || !keys || *keys < 0 ||
        *keys >= (1 << static_cast<int>(Key::Count)))
      return "usage: input HELD PRESS RELEASE RX RY X Y KEYS";
    replay_.input = {*held, *press, *release, {*rx, *ry}, {*x, *y}, static_cast<unsigned>(*keys)};
    return std::nullopt;
  }

  std::optional<std::string> Screen(const std::vector<std::string>& w) {
    auto width = w.size() == 3 ? ReadExactFloat(w[1]) : std::nullopt;
    auto height = w.size() == 3 ? ReadExactFloat(w[2]) : std::nullopt;
    // The lower bound of 1 matters twice: playback divides pointer positions by these sizes, and
    // End takes a width of 0 to mean that the screen line was absent.
    if (!width || !height || *width < 1 || *height < 1 || *width > 1e5 || *height > 1e5)
      return "usage: screen WIDTH HEIGHT";
    replay_.screenWidth = *width;
    replay_.screenHeight = *height;
    return std::nullopt;
  }

  std::optional<std::string> Pref(const std::vector<std::string>& w) {
    if (w.size() != 4) return "usage: pref int|float|string KEY VALUE";
    // Checked before the value is stored, so the map never grows past 1000 entries. A key given
    // twice keeps its later value.
    if (replay_.prefs.size() >= kMaxPrefs) return "more profile values than a level reads";
    if (w[1] == "int") {
      auto v = ReadWhole(w[3]);
      if (!v || *v < INT32_MIN || *v > INT32_MAX) return "not a 32-bit whole number: " + w[3];
      replay_.prefs[w[2]] = static_cast<int32_t>(*v);
    } else if (w[1] == "float") {
      auto v = ReadExactFloat(w[3]);
      if (!v) return "not a number: " + w[3];
      replay_.prefs[w[2]] = *v;
    } else if (w[1] == "string") {
      replay_.prefs[w[2]] = w[3];
    } else {
      return "usage: pref int|float|string KEY VALUE";
    }
    return std::nullopt;
  }

  std::optional<std::string> Frame(const std::vector<std::string>& w) {
    auto delta = w.size() == 2 || w.size() == 3 ? ReadExactFloat(w[1]) : std::nullopt;
    std::optional<long long> count = 1;
    // The count is optional and stands for 1 when left out; a third word without the asterisk is
    // refused.
    if (w.size() == 3) count = w[2].starts_with('*') ? ReadWhole(w[2].substr(1)) : std::nullopt;
    if (!delta || *delta < 0 || *delta > 10 || !count || *count < 1) return "usage: f DELTA [*COUNT]";
    if (static_cast<long long>(replay_.frames.size()) + *count > static_cast<long long>(kMaxReplayFrames))
      return "too many frames";
    // Only the first frame of a run receives the waiting events. A "d" line followed by "f 0x1p-6
    // *3" makes three frames of 1/64 second, the press in the first and the other two empty.
    replay_.frames.push_back({*delta, std::move(pending_)});
    // A moved-from vector has no guaranteed contents, so it is emptied before it collects events
    // for the next frame.
    pending_.clear();
    for (long long i = 1; i < *count; ++i) replay_.frames.push_back({*delta, {}});
    return std::nullopt;
  }

  std::optional<std::string> Pointer(const std::vector<std::string>& w) {
    auto x = w.size() == 3 ? ReadExactFloat(w[1]) : std::nullopt;
    auto y = w.size() == 3 ? ReadExactFloat(w[2]) : std::nullopt;
    if (!x || !y) return "usage: " + w[0] + " X Y";
    const InputEvent::Kind kind = w[0] == "d"   ? InputEvent::Down
                                  : w[0] == "m" ? InputEvent::Move
                                                : InputEvent::Up;
    // The key is filler for a pointer event and equals the default in ReplayEvent; WriteEvent does
    // not write it.
    pending_.push_back({{kind, {*x, *y}, Key::Escape}, {}});
    return std::nullopt;
  }

  std::optional<std::string> KeyEvent(const std::vector<std::string>& w) {
    auto key = w.size() == 3 ? KeyNamed(w[1]) : std::nullopt;
    if (!key || (w[2] != "down" && w[2] != "up")) return "usage: k escape|W|L|D|M|F12 down|up";
    pending_.push_back({{w[2] == "down" ? InputEvent::KeyDown : InputEvent::KeyUp, {}, *key}, {}});
    return std::nullopt;
  }

  std::optional<std::string> Click(const std::vector<std::string>& w) {
    // An empty path has to be refused, since an empty click is what marks an event as plain input.
    if (w.size() != 2 || w[1].empty()) return "usage: c \"BUTTON PATH\"";
    pending_.push_back({{InputEvent::Down, {}, Key::Escape}, w[1]});
    return std::nullopt;
  }

  std::optional<std::string> End(const std::vector<std::string>& w) {
    auto frames = w.size() == 3 ? ReadWhole(w[1]) : std::nullopt;
    auto hash = w.size() == 3 ? ReadHex64(w[2]) : std::nullopt;
    if (!frames || !hash) return "usage: end FRAMES HASH";
    // The count is of frames after runs are expanded, so a lost or repeated frame line in the
    // middle of the file shows up here.
    if (*frames != static_cast<long long>(replay_.frames.size()))
      return "the replay says " + w[1] + " frames but holds " + std::to_string(replay_.frames.size());
    // Events belong to the frame line after them; with no such line left they could never be fed.
    if (!pending_.empty()) return "input after the last frame";
    if (replay_.level == 0) return "the replay names no level";
    if (replay_.screenWidth <= 0) return "the replay names no screen";
    replay_.finalHash = *hash;
    ended_ = true;
    return std::nullopt;
  }

  Replay replay_;
  // Events read since the last frame line, in file order.
  std::vector<ReplayEvent> pending_;
  int lineNumber_ = 0;
  int version_ = 1;
  bool ended_ = false;
};

}  // namespace

bool ReplayEvent::operator==(const ReplayEvent& other) const {
  // The defaulted comparison of ReplayFrame relies on this for its events. Positions must be equal
  // exactly, with no tolerance.
  return click == other.click && input.kind == other.input.kind && input.position == other.input.position &&
         input.key == other.input.key;
}

uint64_t Fnv1a64(std::string_view bytes) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  // The bytes are taken as unsigned because a signed char above 0x7f would be sign-extended and
  // alter the upper bits. Hashes are stored in replay files, so any change to this arithmetic
  // makes existing recordings fail their level check.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

std::string HashText(uint64_t hash) {
  // Sixteen digits and the terminating zero. The padding is needed because ReadHex64 insists on
  // full width: 255 becomes 00000000000000ff.
  char buffer[17];
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash));
  return buffer;
}

std::string WriteReplayText(const Replay& r) {
  std::ostringstream out;
  out << kMagic << ' ' << (r.levelText ? kReplayVersion : 1) << '\n';
  out << "level " << r.level << ' ' << HashText(r.levelHash) << '\n';
  // Must follow the level line, whose hash the reader compares this text with.
  if (r.levelText) out << "text " << Quote(*r.levelText) << '\n';
  out << "random " << HashText(r.random.state) << ' ' << HashText(r.random.inc) << '\n';
  out << "clock " << Exact(r.time) << ' ' << Exact(r.fixedTime) << ' ' << Exact(r.accumulator) << '\n';
  const InputCarry& in = r.input;
  // The three flags are bools and stream as 0 or 1, the only forms InputValues accepts for them.
  out << "input " << in.held << ' ' << in.pressForPhysics << ' ' << in.releaseForPhysics << ' '
      << Exact(in.releasePosition.x) << ' ' << Exact(in.releasePosition.y) << ' ' << Exact(in.position.x)
      << ' ' << Exact(in.position.y) << ' ' << in.keysHeld << '\n';
  out << "screen " << Exact(r.screenWidth) << ' ' << Exact(r.screenHeight) << '\n';
  for (const auto& [key, value] : r.prefs) {
    if (const auto* i = std::get_if<int32_t>(&value)) out << "pref int " << Quote(key) << ' ' << *i << '\n';
    if (const auto* f = std::get_if<float>(&value))
      out << "pref float " << Quote(key) << ' ' << Exact(*f) << '\n';
    if (const auto* s = std::get_if<std::string>(&value))
      out << "pref string " << Quote(key) << ' ' << Quote(*s) << '\n';
  }
  // Frames without input that follow one another at the same length are written once with their count.
  for (size_t i = 0; i < r.frames.size();) {
    const ReplayFrame& frame = r.frames[i];
    for (const ReplayEvent& e : frame.events) WriteEvent(out, e);
    // The first frame of a run may have events, the later ones may not, and the lengths must be
    // exactly equal. Three frames of 1/64 second with a tap before the first, then one of 1/32,
    // give the tap's lines, a frame line with *3 and a plain frame line.
    size_t run = 1;
    while (i + run < r.frames.size() && r.frames[i + run].events.empty() &&
           r.frames[i + run].delta == frame.delta)
      ++run;
    out << "f " << Exact(frame.delta);
    if (run > 1) out << " *" << run;
    out << '\n';
    i += run;
  }
  out << "end " << r.frames.size() << ' ' << HashText(r.finalHash) << '\n';
  return out.str();
}

std::variant<Replay, std::string> ReadReplayText(std::string_view text) {
  return ReplayReader().Read(text);
}

std::variant<Replay, std::string> LoadReplayFile(const std::filesystem::path& path) {
  const std::string name = path.string();
  // The size limit is applied while reading the file, before any parsing. Each failure below
  // becomes a message that starts with the path, and a parsing problem adds its line number after
  // that.
  FileRead file = ReadRegularFile(path, kMaxReplayFileBytes);
  switch (file.outcome) {
    case FileRead::Outcome::Missing:
      return name + ": no such replay file";
    case FileRead::Outcome::TooLarge:
      return name + ": far too large to be a replay (" + file.reason + ")";
    case FileRead::Outcome::Unreadable:
      return name + ": cannot be read (" + file.reason + ")";
    case FileRead::Outcome::Text:
      break;
  }
  auto read = ReadReplayText(file.text);
  if (auto* problem = std::get_if<std::string>(&read)) return name + ": " + *problem;
  return read;
}

std::optional<std::string> SaveReplayFile(const std::filesystem::path& path, const Replay& replay) {
  // The whole text is built in memory first and handed over in one piece; the folder is created
  // when it does not exist yet.
  FileWriteResult written = WriteFileSafely(path, WriteReplayText(replay), {.makeFolder = true});
  if (written) return std::nullopt;
  return written.reason;
}

}  // namespace qv::runtime
