/*
 * Keeps typed preference values in memory, stores them on demand as one escaped, line-based text
 * file, and finds a folder for the player's data. Prefs loads the whole map from its backing once,
 * when constructed; reads and writes then touch memory until Save hands the map back.
 * FilePrefsBacking tries for the file's lock before it reads or writes, and a lasting reason not
 * to save stays in savesRefused_, which Save checks before writing. Failures travel as text: the
 * backing leaves them in problem_, and Prefs passes them to a listener or holds the newest until
 * there is one.
 */
#include "platform/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/file_reader.h"
#include "platform/file_writer.h"
#include "platform/i18n.h"
#include "platform/log.h"
#include "platform/prefs_lock.h"

namespace qv {
namespace {

constexpr std::string_view kHeader = "quorvex-prefs 1";
// Compared apart from the number, so that a file of another format version gets its own message
// instead of passing for a foreign file.
constexpr std::string_view kHeaderName = "quorvex-prefs";
constexpr std::string_view kEnd = "end";
constexpr int kMaxDamagedCopies = 10000;

// Writes text so that it holds no raw space or line end, the two characters ParsePrefs splits on.
// A key "a b" becomes "a\sb" and stays one field.
void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (char ch : text) {
    auto byte = static_cast<unsigned char>(ch);
    switch (ch) {
      case '\\':
        out += "\\\\";
        break;
      case ' ':
        out += "\\s";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // The unsigned copy is compared because char may be signed: a UTF-8 byte such as 0xc3
        // would then be negative and count as below 0x20. Byte 0x1b is written as "\x1b", from
        // 0x1b >> 4 = 1 and 0x1b & 0xf = 11, the digit b.
        if (byte < 0x20 || byte == 0x7f) {
          out += "\\x";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xf];
        } else {
          out += ch;
        }
    }
  }
}

// The value of one hex digit in either case, or -1 for any other character, which Unescape takes
// as a bad escape.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes AppendEscaped; the reason names what is wrong when the text is not a valid escaped form.
std::optional<std::string> Unescape(std::string_view text, std::string& reason) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    // AppendEscaped never leaves such a byte raw, so one found here means the text was not written
    // by it.
    if (byte < 0x20 || byte == 0x7f) {
      reason = "raw control character 0x" + std::to_string(byte);
      return std::nullopt;
    }
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) {
      reason = "backslash at the end of a field";
      return std::nullopt;
    }
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'x': {
        // Both digits are looked up only while they are inside the text, so a field ending in
        // "\x4" is refused instead of read past its end. For "\x41" hi is 4 and lo is 1, giving 4
        // * 16 + 1 = 65.
        int hi = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) {
          reason = "bad \\x escape";
          return std::nullopt;
        }
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own step then passes the last of them.
        i += 2;
        break;
      }
      default:
        reason = std::string("unknown escape \\") + text[i];
        return std::nullopt;
    }
  }
  return out;
}

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True only when the whole token is one number that fits T: "12x" stops early at ptr, and
// 3000000000 is out of range for int32_t. Since out may already be changed when "12x" fails, use
// it only after true.
template <class T>
bool ParseNumber(std::string_view token, T& out) {
  const char* end = token.data() + token.size();
  auto [ptr, ec] = std::from_chars(token.data(), end, out);
  return ec == std::errc() && ptr == end && !token.empty();
}

// Without a precision argument, to_chars writes a float in the shortest form that reads back to
// the same value, whatever the locale. If it failed, nothing would be appended.
template <class T>
void AppendNumber(std::string& out, T value) {
  char buffer[64];
  auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, ec == std::errc() ? ptr : buffer);
}

// Splits "a b c" on single spaces; escaped fields hold no raw space, so empty fields stay visible.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  // Runs one step past the last character so that the final field is added too. "s k " gives "s",
  // "k" and an empty third field, which is how an empty string is stored.
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == ' ') {
      fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

// Picks the parser by the type letter, and so the alternative the PrefValue will hold. On failure
// it returns nothing and fills reason, which the caller joins to a line number.
std::optional<PrefValue> ParseValue(std::string_view type, std::string_view token, std::string& reason) {
  if (type == "i") {
    int32_t v = 0;
    if (ParseNumber(token, v)) return v;
    reason = "bad int value \"" + std::string(token) + "\"";
    return std::nullopt;
  }
  if (type == "f") {
    float v = 0;
    if (ParseNumber(token, v)) return v;
    reason = "bad float value \"" + std::string(token) + "\"";
    return std::nullopt;
  }
  if (type == "s") {
    auto text = Unescape(token, reason);
    if (!text) return std::nullopt;
    return *text;
  }
  reason = "unknown value type \"" + std::string(type) + "\"";
  return std::nullopt;
}

// Moves a damaged file to the first free "<file>.damaged-<n>"; the empty path when that failed.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& failure) {
  for (int n = 1; n <= kMaxDamagedCopies; ++n) {
    std::filesystem::path aside = file;
    aside += ".damaged-" + std::to_string(n);
    std::error_code ec;
    // On POSIX a rename replaces an existing target, so a name in use has to be passed over or an
    // earlier damaged copy would be lost. A name that cannot be checked is passed over as well.
    if (std::filesystem::exists(aside, ec) || ec) continue;
    std::filesystem::rename(file, aside, ec);
    if (!ec) return aside;
    // A failed rename ends the search; higher numbers are tried only for names that are taken.
    failure = ec.message();
    return {};
  }
  failure = "too many damaged copies";
  return {};
}

// "<file>.tmp" and what follows it: the names of this file's temporary files, today's and older ones.
std::string TemporaryPrefix(const std::filesystem::path& file) {
  return file.filename().string() + ".tmp";
}

// A bare file name has an empty parent path, which stands for the current folder and is given as
// "." so that it can be opened and listed.
std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

// The map is sorted, so equal sets give equal text. One int 1 under the key "a b" becomes the
// lines "quorvex-prefs 1", "i a\sb 1" and "end 1", each with a line end.
std::string SerializePrefs(const PrefMap& values) {
  std::string out;
  out.reserve(32 + values.size() * 32);
  out += kHeader;
  out += '\n';
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<int32_t>(&value)) {
      out += "i ";
      AppendEscaped(out, key);
      out += ' ';
      AppendNumber(out, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      out += "f ";
      AppendEscaped(out, key);
      out += ' ';
      AppendNumber(out, *f);
    } else {
      out += "s ";
      AppendEscaped(out, key);
      out += ' ';
      AppendEscaped(out, std::get<std::string>(value));
    }
    out += '\n';
  }
  out += kEnd;
  out += ' ';
  // ParsePrefs compares this count with the entries it read, which shows up lines that went
  // missing in the middle.
  AppendNumber(out, values.size());
  out += '\n';
  return out;
}

// Accepts a file whole or not at all: the first bad line ends the parse, and the values read up to
// then are dropped.
std::variant<PrefMap, PrefsParseError> ParsePrefs(std::string_view text) {
  PrefMap values;
  int lineNumber = 0;
  size_t pos = 0;
  // Captures lineNumber by reference, so each failure names the line reached when it is called.
  auto fail = [&](std::string reason) { return PrefsParseError{lineNumber, std::move(reason)}; };
  if (text.empty()) return PrefsParseError{1, "empty file"};
  while (pos < text.size()) {
    ++lineNumber;
    size_t newline = text.find('\n', pos);
    // The closing line needs its line end as well, so a file cut just before its last byte is
    // still noticed.
    if (newline == std::string_view::npos) return fail("line is cut off (no line end)");
    std::string_view line = text.substr(pos, newline - pos);
    pos = newline + 1;
    std::vector<std::string_view> fields = SplitFields(line);
    if (lineNumber == 1) {
      if (line == kHeader) continue;
      if (fields.size() == 2 && fields[0] == kHeaderName && IsDigits(fields[1]))
        return fail("unknown format version " + std::string(fields[1]));
      return fail("not a preference file (missing \"quorvex-prefs\" header)");
    }
    // Two fields mark the closing line. An entry has three, so no key or type can be mistaken for
    // it.
    if (fields.size() == 2 && fields[0] == kEnd) {
      size_t count = 0;
      if (!ParseNumber(fields[1], count)) return fail("bad entry count");
      if (count != values.size())
        return fail("entry count " + std::to_string(count) + " does not match " +
                    std::to_string(values.size()) + " entries");
      if (pos != text.size()) return fail("text after the closing line");
      return values;
    }
    if (fields.size() != 3) return fail("expected \"<type> <key> <value>\"");
    std::string reason;
    auto key = Unescape(fields[1], reason);
    if (!key) return fail("key: " + reason);
    auto value = ParseValue(fields[0], fields[2], reason);
    if (!value) return fail(reason);
    // Keys are compared after unescaping, so "a\sb" and "a\x20b" count as the same key. emplace
    // keeps the first value and reports the second, which fails the file rather than choosing
    // between them.
    if (!values.emplace(std::move(*key), std::move(*value)).second) return fail("key appears twice");
  }
  // Every line was sound but the closing one never came, so the error names the line where it
  // should have stood.
  ++lineNumber;
  return fail("file ends before its closing line (cut off?)");
}

FilePrefsBacking::FilePrefsBacking(std::filesystem::path file) : file_(std::move(file)) {}

FilePrefsBacking::~FilePrefsBacking() = default;

// Asks for the lock once and keeps the answer for the life of the backing. Load and Save both call
// it, so a Save without a Load before it is covered too.
void FilePrefsBacking::TakeOwnership() {
  if (lock_) return;
  std::error_code ec;
  // The lock file sits beside the preference file, so the folder has to exist before Acquire.
  std::filesystem::create_directories(FolderOf(file_), ec);
  lock_ = PrefsFileLock::Acquire(file_);
  switch (lock_->state()) {
    case PrefsFileLock::State::Owned:
      if (lock_->madeHere()) RemoveStaleTemporaryFiles();
      break;
    case PrefsFileLock::State::TakenBy:
      savesRefused_ = "another copy of Quorvex is running on this profile";
      problem_ = refusedProblem_ =
          Tr("Another copy of Quorvex is running: progress made here will not be saved.");
      LogWarning("prefs: " + file_.string() +
                 " is in use by another copy of the game; this one will not save");
      break;
    case PrefsFileLock::State::Unlocked:
      // Without the lock nothing keeps a second copy from saving over this one's progress, and no copy may
      // clear away the temporary files of another: so none saves.
      savesRefused_ = "the profile's lock cannot be taken (" + lock_->failure() + ")";
      problem_ = refusedProblem_ = TrFormat(
          "Progress will not be saved: the lock that keeps two copies of Quorvex apart cannot be "
          "made next to {0} ({1}).",
          {file_.string(), lock_->failure()});
      LogWarning("prefs: " + lock_->failure() + "; this copy will not save");
      break;
  }
}

// Only the owner may do this: no other copy is writing one of them.
void FilePrefsBacking::RemoveStaleTemporaryFiles() const {
  std::string unresolved;
  // When the file is a link, saves write their temporary files beside its target, so that folder
  // and that name are searched.
  std::filesystem::path target = ResolveWriteTarget(file_, unresolved);  // where the saves land
  if (target.empty()) return;
  const std::string prefix = TemporaryPrefix(target);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(FolderOf(target), ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!it->path().filename().string().starts_with(prefix)) continue;
    // A separate error code, because ec also ends the loop: one file that cannot be removed must
    // not stop the others from being tried.
    std::error_code removeError;
    if (std::filesystem::remove(it->path(), removeError))
      LogInfo("prefs: removed " + it->path().string() + ", left by a save that never finished");
  }
}

// Load calls this only while saves are allowed. After a successful move savesRefused_ stays empty,
// so the next Save writes a new file under the old name. If the move fails, the damaged file is
// still there and LeaveInPlace blocks saving over it.
PrefMap FilePrefsBacking::KeepAside(const std::string& where, const std::string& reason,
                                    const std::string& forPlayer) {
  std::string failure;
  std::filesystem::path aside = MoveAside(file_, failure);
  if (aside.empty()) {
    LogWarning("prefs: " + where + ": " + reason + "; could not move it aside (" + failure +
               "); starting from defaults, and not saving over it");
    return LeaveInPlace(reason);
  }
  LogWarning("prefs: " + where + ": " + reason + "; kept as " + aside.string() + "; starting from defaults");
  problem_ = forPlayer + " " + TrFormat("It is kept as {0}; the game starts anew.", {aside.string()});
  return {};
}

// The file is still the player's: nothing is saved over it in this run.
PrefMap FilePrefsBacking::LeaveInPlace(const std::string& reason) {
  savesRefused_ = "saved progress could not be read (" + reason + ") and is left as it is";
  // Load emptied problem_ at its start, so text found here came from TakeOwnership. The player
  // then keeps hearing about the lock, while savesRefused_ takes the read error.
  if (problem_.empty())
    problem_ = TrFormat("Progress cannot be read ({0}). This game will not save, so {1} stays as it is.",
                        {reason, file_.string()});
  refusedProblem_ = problem_;
  return {};
}

// The lock comes before the read because its outcome decides what may be done with a bad file:
// move it aside, or leave it alone. Each path without usable values returns an empty map, so
// callers learn of trouble from lastProblem and not from the result.
PrefMap FilePrefsBacking::Load() {
  problem_.clear();
  TakeOwnership();
  // The limit is the one Save checks before writing, so a file that Save lets through is not too
  // large to load again.
  FileRead read = ReadRegularFile(file_, kMaxFileBytes);
  switch (read.outcome) {
    case FileRead::Outcome::Missing:
      return {};  // a first run: nothing saved yet
    case FileRead::Outcome::Unreadable:
      LogWarning("prefs: " + file_.string() + ": cannot be read: " + read.reason +
                 "; starting from defaults, and not saving over it");
      return LeaveInPlace(read.reason);
    case FileRead::Outcome::TooLarge:
      if (!savesRefused_.empty()) return LeaveInPlace(read.reason);  // only the owner moves the file
      return KeepAside(file_.string(), "refused, " + read.reason,
                       TrFormat("Saved progress is far too large to be a profile ({0}).", {read.reason}));
    case FileRead::Outcome::Text:
      break;
  }
  auto parsed = ParsePrefs(read.text);
  if (auto* values = std::get_if<PrefMap>(&parsed)) return std::move(*values);
  const PrefsParseError& error = std::get<PrefsParseError>(parsed);
  std::string where = file_.string() + ":" + std::to_string(error.line);
  if (!savesRefused_.empty()) {  // another copy owns the file: it is that copy's to move
    LogWarning("prefs: " + where + ": " + error.reason + "; starting from defaults");
    return {};
  }
  return KeepAside(where, error.reason, TrFormat("Saved progress was damaged ({0}).", {error.reason}));
}

// Tries in order: the lock, the standing refusal, the size, then the write. Each failure returns
// before the next step, so a refused or oversized set never reaches the disk.
bool FilePrefsBacking::Save(const PrefMap& values) {
  TakeOwnership();
  if (!savesRefused_.empty()) {
    problem_ = refusedProblem_;  // what the player was told when the store was opened
    return false;
  }
  const std::string text = SerializePrefs(values);
  if (text.size() > kMaxFileBytes) {
    // The next start would refuse such a file and set the whole profile aside: keep the last one that fits.
    LogWarning("prefs: not saving " + file_.string() + ": " + std::to_string(text.size()) +
               " bytes, more than the " + std::to_string(kMaxFileBytes) + " a profile may hold");
    problem_ =
        Tr("Progress cannot be saved: it has grown past the 4 MiB a profile may hold. The progress "
           "saved before stays as it was.");
    return false;
  }
  FileWriteOptions options;
  // Octal 0600 is read and write for the file's own user and no access for anyone else.
  options.newFileMode = 0600;
  FileWriteResult written = WriteFileSafely(file_, text, options);
  if (!written) {
    // savesRefused_ is left empty here, so the next Save goes through the write again.
    problem_ =
        TrFormat("Progress cannot be saved ({0}). The game tries again at the next save.", {written.reason});
    return false;
  }
  problem_.clear();
  return true;
}

Prefs::Prefs() : Prefs(std::make_shared<MemoryPrefsBacking>()) {}

// Members are initialised in the order the class declares them, so Load has run before lastProblem
// is asked. lastTold_ starts as the same text: a refused Save that repeats it is then not told a
// second time. The backing must not be null.
Prefs::Prefs(std::shared_ptr<PrefsBacking> backing)
    : backing_(std::move(backing)),
      values_(backing_->Load()),
      untold_(backing_->lastProblem()),
      lastTold_(untold_) {}

std::unique_ptr<Prefs> Prefs::Open(std::string_view where) {
  if (where == ":memory:") return std::make_unique<Prefs>();
  return std::make_unique<Prefs>(std::make_shared<FilePrefsBacking>(std::filesystem::path(where)));
}

// The pointer leads into one of the two maps and holds only until that entry is erased or
// overwritten; the getters copy the value out at once.
const PrefValue* Prefs::Read(std::string_view key) const {
  if (!readAs_.empty())
    if (auto in = readAs_.find(key); in != readAs_.end()) return &in->second;
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) const {
  const PrefValue* value = Read(key);
  const auto* v = value ? std::get_if<int32_t>(value) : nullptr;
  return v ? *v : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  const PrefValue* value = Read(key);
  const auto* v = value ? std::get_if<float>(value) : nullptr;
  return v ? *v : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  const PrefValue* value = Read(key);
  const auto* v = value ? std::get_if<std::string>(value) : nullptr;
  return v ? *v : std::string(defaultValue);
}

// The new value is not checked against schema_, so reads return it as given until SetSchema runs
// again.
void Prefs::Set(std::string_view key, PrefValue value) {
  if (auto in = readAs_.find(key); in != readAs_.end()) readAs_.erase(in);  // the game's own value now
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
}

void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  if (auto in = readAs_.find(key); in != readAs_.end()) readAs_.erase(in);
}

// Writes values_ and not what readAs_ shows. The same failure twice in a row is told once; a good
// save clears lastTold_, so if it comes back later it is told again.
bool Prefs::Save() {
  if (backing_->Save(values_)) {
    lastTold_.clear();
    return true;
  }
  std::string problem = backing_->lastProblem();
  // A backing that does not override lastProblem reports an empty text even after a failure, so a
  // general sentence stands in.
  if (problem.empty()) problem = Tr("Progress cannot be saved.");
  if (problem != lastTold_) {
    lastTold_ = problem;
    Tell(problem);
  }
  return false;
}

void Prefs::SetProblemListener(std::function<void(const std::string&)> listener) {
  listener_ = std::move(listener);
  // untold_ is emptied before the listener is called, so a listener set later does not hear the
  // same problem again. If the new listener is itself empty, Tell puts the text back.
  if (!untold_.empty()) Tell(std::exchange(untold_, {}));
}

// Without a listener only the latest problem is held; a new one replaces it.
void Prefs::Tell(const std::string& problem) {
  if (listener_)
    listener_(problem);
  else
    untold_ = problem;
}

void Prefs::SetSchema(PrefsSchema schema) {
  schema_ = std::move(schema);
  // Replacements belong to the schema they were made under, so they are worked out again from the
  // stored values.
  readAs_.clear();
  for (const auto& [key, value] : values_) {
    const PrefRule* rule = schema_.RuleFor(key);
    // Keys without a rule are read just as they are stored.
    if (!rule) continue;
    std::string violation = PrefsSchema::Violation(*rule, value);
    if (violation.empty()) continue;
    // The value on disk stays as it is (a save writes it back unchanged until the game writes the key):
    // what looks odd may still be the player's, and a default saved over it would lose it for good.
    PrefValue readAs = PrefsSchema::ReadAs(*rule, value);
    LogWarning("prefs: \"" + key + "\" " + violation + "; read as " + PrefsSchema::Text(readAs) +
               ", kept in the file as it is");
    readAs_.emplace(key, std::move(readAs));
  }
}

// Tries the override, then XDG_DATA_HOME, then HOME. A relative XDG_DATA_HOME is passed over in
// favour of HOME, while a relative HOME ends the search with nothing. The override is taken as
// given, relative or not.
std::optional<std::filesystem::path> UserDataDir(const std::filesystem::path& override) {
  std::filesystem::path dir;
  if (!override.empty()) {
    dir = override;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME");
             xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    dir = std::filesystem::path(xdg) / "quorvex";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    // A relative HOME would put the player's folder under whatever folder the game was started from.
    if (!std::filesystem::path(home).is_absolute()) {
      LogWarning(std::string("prefs: no user data folder: HOME (\"") + home + "\") is not an absolute path");
      return std::nullopt;
    }
    // With HOME set to "/home/u" this gives "/home/u/.local/share/quorvex".
    dir = std::filesystem::path(home) / ".local" / "share" / "quorvex";
  } else {
    LogWarning("prefs: no user data folder: neither XDG_DATA_HOME nor HOME is set");
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A folder that already exists is no error for create_directories. The second test makes sure
  // that what stands at the path is a folder, and it sets ec anew, so the log line adds a reason
  // only when there is one.
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    LogWarning("prefs: cannot create the user data folder " + dir.string() + (ec ? ": " + ec.message() : ""));
    return std::nullopt;
  }
  return dir;
}

}  // namespace qv
