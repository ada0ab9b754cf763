#pragma once
// The reader of the game's message catalogues: gettext's .po text (data/locale/<language>.po), read by our
// own code rather than glibc's gettext so that it works the same wherever the game runs (the browser build
// has no gettext) and the catalogues stay plain text that Debian's gettext tools can check (msgfmt --check).
//
// What it reads: msgctxt, msgid and msgstr with their continuation lines, the C escapes \n \t \" \\, and
// comments. An entry marked "#, fuzzy" and one with an empty msgstr count as untranslated (Tr shows the
// English text). Plural entries (msgid_plural) are not used by the game and are refused with a problem.
#include <string>
#include <string_view>
#include <vector>

#include "platform/i18n.h"

namespace qv {

struct PoEntry {
  std::string context;  // msgctxt, empty when none
  std::string id;       // msgid: the English text
  std::string text;     // msgstr: its translation, empty when untranslated
  bool fuzzy = false;
  int line = 0;  // where the entry's msgid stands
};

struct PoFile {
  std::vector<PoEntry> entries;       // in file order, the header (empty msgid) left out
  std::vector<std::string> problems;  // "line N: reason" for each line that could not be read
};

PoFile ParsePo(std::string_view text);
// The translations of a read file, as Tr looks them up: fuzzy and empty entries left out; an entry with a
// context is keyed "context\x04id", as gettext keys it.
Catalogue CatalogueOf(const PoFile& file);

}  // namespace qv
