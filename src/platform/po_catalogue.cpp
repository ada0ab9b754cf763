/*
 * Turns gettext .po text into a list of entries and problems, and that list into the lookup table
 * for translations. Reader works as a small state machine: a keyword line moves field_ on, quoted
 * lines add to the field it names, and Finish closes the entry when the next one begins or the
 * text ends. A line it cannot use becomes a problem with its line number and reading goes on, so
 * one bad line does not cost the rest of the catalogue. CatalogueOf needs only the finished list.
 */
#include "platform/po_catalogue.h"

#include <optional>

namespace qv {
namespace {

std::string_view Trim(std::string_view s) {
  size_t start = s.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) return {};
  size_t end = s.find_last_not_of(" \t\r");
  return s.substr(start, end - start + 1);
}

// The text of one quoted string ("..." with C escapes), or nothing when the line is not one.
std::optional<std::string> Unquote(std::string_view quoted) {
  // The size is checked first because a lone quote is both the front and the back of its string.
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return std::nullopt;
  std::string out;
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    char c = quoted[i];
    if (c == '"') return std::nullopt;  // an unescaped quote inside
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 2 >= quoted.size()) return std::nullopt;  // a backslash escaping the closing quote
    switch (quoted[++i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case '"':
        out += '"';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        return std::nullopt;
    }
  }
  return out;
}

class Reader {
 public:
  PoFile Read(std::string_view text) {
    int number = 0;
    size_t start = 0;
    // The bound is inclusive, so text without a final line end still has its last line read. For
    // "a\n" (size 2) start goes 0, 2, 3: the second pass sees an empty line, which Line ignores.
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      Line(Trim(text.substr(start, end - start)), ++number);
      start = end + 1;
    }
    Finish();
    // The result is moved out, so a Reader serves for one text; ParsePo makes a new one per call.
    return std::move(file_);
  }

 private:
  enum class Field { None, Context, Id, Text };

  void Line(std::string_view line, int number) {
    if (line.empty()) return;
    // Flags stand before the entry they describe. The entry above is closed first, or the flag
    // would land on that one.
    if (line.starts_with("#,")) {
      Finish();
      if (line.find("fuzzy") != std::string_view::npos) fuzzy_ = true;
      return;
    }
    if (line.front() == '#') return;
    if (line.front() == '"') return Continue(line, number);
    size_t space = line.find(' ');
    std::string_view keyword = line.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view() : Trim(line.substr(space));
    if (keyword == "msgctxt") {
      Finish();
      Start(Field::Context, rest, number);
    } else if (keyword == "msgid") {
      // After a msgctxt the msgid belongs to the same entry; anywhere else it begins a new one.
      if (field_ != Field::Context) Finish();
      entry_.line = number;
      Start(Field::Id, rest, number);
    } else if (keyword == "msgstr") {
      if (field_ != Field::Id) return Problem(number, "msgstr without a msgid before it");
      Start(Field::Text, rest, number);
    } else if (keyword.starts_with("msgid_plural") || keyword.starts_with("msgstr[")) {
      Problem(number, "plural forms are not used by the game");
      // Until the entry is finished, Continue drops the strings that follow and Finish does not
      // store it.
      skipping_ = true;
    } else {
      Problem(number, "unknown keyword \"" + std::string(keyword) + "\"");
    }
  }

  void Start(Field field, std::string_view quoted, int number) {
    field_ = field;
    open_ = true;
    Append(quoted, number);
  }

  void Continue(std::string_view quoted, int number) {
    if (skipping_) return;
    if (field_ == Field::None) return Problem(number, "a string outside any entry");
    Append(quoted, number);
  }

  void Append(std::string_view quoted, int number) {
    std::optional<std::string> value = Unquote(quoted);
    if (!value) return Problem(number, "not a well-formed quoted string");
    switch (field_) {
      case Field::Context:
        entry_.context += *value;
        break;
      case Field::Id:
        entry_.id += *value;
        break;
      case Field::Text:
        entry_.text += *value;
        break;
      case Field::None:
        break;
    }
  }

  // Ends the entry being read: kept when it has its msgstr (the header, with an empty msgid, is left out).
  void Finish() {
    // Returning before the resets matters: fuzzy_ set by a flag line has to survive the Finish
    // call made by the msgctxt or msgid right after it.
    if (field_ == Field::None) return;
    if (field_ == Field::Text && !skipping_ && !entry_.id.empty()) {
      entry_.fuzzy = fuzzy_;
      file_.entries.push_back(std::move(entry_));
    } else if ((field_ == Field::Id || field_ == Field::Context) && open_) {
      file_.problems.push_back("line " + std::to_string(entry_.line) + ": msgid without a msgstr");
    }
    // Append only adds to these strings, so the moved-from entry must be emptied before the next
    // one starts.
    entry_ = {};
    field_ = Field::None;
    fuzzy_ = false;
    skipping_ = false;
    open_ = false;
  }

  void Problem(int number, const std::string& reason) {
    file_.problems.push_back("line " + std::to_string(number) + ": " + reason);
  }

  PoFile file_;
  PoEntry entry_;
  Field field_ = Field::None;
  bool fuzzy_ = false;
  bool skipping_ = false;
  bool open_ = false;
};

}  // namespace

PoFile ParsePo(std::string_view text) {
  return Reader().Read(text);
}

Catalogue CatalogueOf(const PoFile& file) {
  Catalogue catalogue;
  for (const PoEntry& entry : file.entries) {
    if (entry.fuzzy || entry.text.empty()) continue;
    std::string key = entry.context.empty() ? entry.id : entry.context + '\x04' + entry.id;
    // When two usable entries share a key, the later one wins.
    catalogue[key] = entry.text;
  }
  return catalogue;
}

}  // namespace qv
