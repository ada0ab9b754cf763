/*
 * Checks how shown text gets its language: a stored choice or the environment picks a code, the
 * .po text for that code is parsed into entries, and the usable entries become the catalogue that
 * lookups answer from. The current language and its catalogue are shared by the whole process, set
 * directly by SetLanguage or from a file by UseLanguage. Number grouping follows the same current
 * language. Parsing and environment reading are mostly fed from memory; the last two tests go
 * through real files.
 */
#include "platform/i18n.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "platform/language.h"
#include "platform/log.h"
#include "platform/po_catalogue.h"
#include "platform/resources.h"
#include "support/temp_dir.h"

namespace qv {
namespace {

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLogToStderr(false); }
  // Runs even after a failed ASSERT, so the next test starts in English; with an empty catalogue
  // Tr gives its argument back.
  void TearDown() override {
    SetLanguage("en", {});
    SetLogToStderr(true);
  }
};

TEST_F(LanguageTest, TrGivesTheTranslationOrTheEnglishTextBack) {
  EXPECT_EQ(Tr("Play"), "Play");
  // The whole pattern is the key, and places are filled after the lookup: with A as {0} and B as
  // {1}, the English would read "B of A", the German "A hat B".
  SetLanguage("de", {{"Play", "Spielen"}, {"Level {0}", "Level {0}"}, {"{1} of {0}", "{0} hat {1}"}});
  EXPECT_EQ(Tr("Play"), "Spielen");
  EXPECT_EQ(Tr("Not in the catalogue"), "Not in the catalogue");
  EXPECT_EQ(TrFormat("{1} of {0}", {"A", "B"}), "A hat B");  // a translation may reorder the parts
  EXPECT_EQ(TrFormat("Level {0}", {}), "Level ");            // a missing part stays empty, never out of range
  EXPECT_EQ(TrFormat("{x} {}", {"A"}), "{x} {}");            // braces that are no place stay as they are
}

// A text read back as its pattern with the places filled in: the parts by place number, or nothing.
TEST(FilledPlaces, GiveThePartsOfATextMadeFromItsPattern) {
  using Parts = std::optional<std::vector<std::string>>;
  struct Case {
    const char* pattern;
    const char* text;
    // Ordered by place number, not by position in the text: "3 of 10" against "{1} of {0}" gives
    // 10, then 3. Nothing means no match, while an empty list means a match without places. When a
    // separator repeats, the earlier place takes the shortest part, so "1/2/3" splits into 1 and
    // 2/3.
    Parts parts;
  };
  const Case cases[] = {
      {"Level {0}", "Level 12", Parts{{"12"}}},
      {"Level {0}", "Level ", std::nullopt},  // a place holds something
      {"Level {0}", "Niveau 12", std::nullopt},
      {"{1} of {0}", "3 of 10", Parts{{"10", "3"}}},
      {"stars {0}/{1} rise", "stars 1/2/3 rise", Parts{{"1", "2/3"}}},
      {"Play", "Play", Parts{std::vector<std::string>{}}},
      {"Play", "Play!", std::nullopt},
      {"{x} {}", "{x} {}", Parts{std::vector<std::string>{}}},  // braces that are no place are text
  };
  for (const Case& c : cases) EXPECT_EQ(FilledPlaces(c.pattern, c.text), c.parts) << c.pattern << " / " << c.text;
}

TEST_F(LanguageTest, NumbersFollowTheLanguage) {
  struct Case {
    const char* language;
    long long value;
    const char* shown;
  };
  for (const Case& c : {Case{"en", 1234567, "1,234,567"}, Case{"en", 999, "999"},
                        Case{"en", -10000, "-10,000"}, Case{"en", 1234, "1234"}, Case{"de", 12345, "12.345"},
                        Case{"de", 1000, "1.000"}, Case{"es", 1000, "1000"}, Case{"es", 12345, "12.345"},
                        Case{"fr", 12345, "12\u202F345"}, Case{"fr", 0, "0"}}) {
    SetLanguage(c.language, {});
    EXPECT_EQ(FormatNumber(c.value), c.shown) << c.language << " " << c.value;
  }
}

TEST_F(LanguageTest, TheSystemLanguageIsReadAsGettextReadsIt) {
  using Env = std::map<std::string, std::string>;
  struct Case {
    Env env;
    const char* language;
  };
  // LC_ALL and LC_MESSAGES each win over LANG, and a LANGUAGE list wins over LANG unless the
  // locale is C. Territory, charset and modifier are cut off and case is ignored, so "DE_at@euro"
  // gives de.
  for (const Case& c : {
           Case{{}, "en"},
           Case{{{"LANG", "de_DE.UTF-8"}}, "de"},
           Case{{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR.UTF-8"}}, "fr"},
           Case{{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "es_ES"}}, "es"},
           Case{{{"LANG", "fr_CA"}, {"LANGUAGE", "pt_BR:es:de"}}, "es"},  // the first shipped one of the list
           Case{{{"LANG", "C"}, {"LANGUAGE", "de"}}, "en"},               // the C locale keeps English
           Case{{{"LANG", "ja_JP.UTF-8"}}, "en"},                         // not shipped: English
           Case{{{"LANG", "DE_at@euro"}}, "de"},
       }) {
    // Replaces the process environment, so the result does not depend on the machine running the
    // test; nullopt stands for an unset variable.
    auto reader = [&](const char* name) -> std::optional<std::string> {
      auto found = c.env.find(name);
      return found == c.env.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    std::string where;
    for (const auto& [k, v] : c.env) where += k + "=" + v + " ";
    EXPECT_EQ(SystemLanguage(reader), c.language) << where;
    EXPECT_EQ(ChooseLanguage("fr", reader), "fr") << "the settings' choice wins over " << where;
    EXPECT_EQ(ChooseLanguage("", reader), c.language);
    EXPECT_EQ(ChooseLanguage("klingon", reader), c.language) << "an impossible stored choice falls back";
  }
}

TEST_F(LanguageTest, PoFilesAreReadWithTheirEscapesContinuationsAndFlags) {
  PoFile file = ParsePo(
      "# a translator's comment\n"
      "msgid \"\"\n"
      "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n"
      "\n"
      "#: src/ui/Toast.cpp:10\n"
      "msgid \"Keep playing with\\n12 more moves?\"\n"
      "msgstr \"\"\n"
      "\"Weiterspielen mit\\n\"\n"
      "\"12 Zügen mehr?\"\n"
      "\n"
      "#, fuzzy\n"
      "msgid \"Map\"\n"
      "msgstr \"Karte\"\n"
      "\n"
      "msgctxt \"button\"\n"
      "msgid \"Play\"\n"
      "msgstr \"Spielen\"\n"
      "\n"
      "msgid \"Say \\\"hi\\\"\"\n"
      "msgstr \"\"\n");
  // The message after << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(file.problems.empty()) << file.problems.front();
  // The header, whose msgid is empty, is not counted as an entry.
  ASSERT_EQ(file.entries.size(), 4u);
  EXPECT_EQ(file.entries[0].id, "Keep playing with\n12 more moves?");
  EXPECT_EQ(file.entries[0].text, "Weiterspielen mit\n12 Zügen mehr?");
  // Lines count from 1 and name the msgid line, not the reference comment above it.
  EXPECT_EQ(file.entries[0].line, 6);
  EXPECT_TRUE(file.entries[1].fuzzy);
  EXPECT_EQ(file.entries[2].context, "button");
  EXPECT_EQ(file.entries[3].id, "Say \"hi\"");
  Catalogue catalogue = CatalogueOf(file);
  EXPECT_EQ(catalogue.size(), 2u) << "fuzzy and empty entries are no translation";
  // A context is joined to its id by the byte 4, so a plain lookup of "Play" does not find this
  // entry. The hex escape ends at P only because P is no hex digit; an id starting with A to F
  // would need a split literal.
  EXPECT_EQ(catalogue.count("button\x04Play"), 1u);
}

TEST_F(LanguageTest, ABrokenPoFileNamesItsLinesAndKeepsTheRest) {
  PoFile file = ParsePo(
      "msgid \"One\"\n"
      "msgstr \"Eins\"\n"
      "msgid \"Two\n"  // not closed
      "msgstr \"Zwei\"\n"
      "msgstr \"stray\"\n"  // no msgid before it
      "msgid \"Three\"\n"
      "msgid_plural \"Threes\"\n"  // plurals are not used
      "msgstr[0] \"Drei\"\n"
      "frobnicate \"x\"\n"
      "msgid \"Four\"\n"
      "msgstr \"Vier\\q\"\n"  // an unknown escape
      "msgid \"Five\"\n"
      "msgstr \"Fünf\"\n");
  Catalogue catalogue = CatalogueOf(file);
  EXPECT_EQ(catalogue.at("One"), "Eins");
  EXPECT_EQ(catalogue.at("Five"), "Fünf");
  EXPECT_EQ(catalogue.count("Three"), 0u);
  // A lower bound, since one broken line may raise more than one problem; it also guards front()
  // below.
  ASSERT_GE(file.problems.size(), 4u);
  EXPECT_EQ(file.problems.front().rfind("line 3:", 0), 0u) << file.problems.front();
}

TEST_F(LanguageTest, UseLanguageReadsTheShippedCatalogueAndSurvivesAMissingOne) {
  qv::testing::TempDir dir;
  qv::testing::WriteFile(dir / "locale" / "de.po", "msgid \"Play\"\nmsgstr \"Spielen\"\n");
  Resources resources(dir.path());
  EXPECT_TRUE(UseLanguage("de", resources));
  EXPECT_EQ(CurrentLanguage(), "de");
  EXPECT_EQ(Tr("Play"), "Spielen");
  // German is current at this point, so this also shows that a failed load drops the old catalogue
  // instead of keeping it.
  EXPECT_FALSE(UseLanguage("fr", resources));  // no fr.po here: a warning, and English
  EXPECT_EQ(CurrentLanguage(), "en");
  EXPECT_EQ(Tr("Play"), "Play");
}

TEST_F(LanguageTest, TheShippedCataloguesReadCleanly) {
  std::optional<std::filesystem::path> data = Resources::FindDataDir();
  ASSERT_TRUE(data);
  Resources resources(*data);
  // Another shipped language is covered only once its code is added here.
  for (const char* code : {"de", "es", "fr"}) {
    std::optional<std::filesystem::path> path = resources.FilePath(std::string("locale/") + code, ".po");
    ASSERT_TRUE(path) << code;
    std::ifstream in(*path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Parsed directly as well, because UseLanguage returns only a bool and a failure here should
    // name the faulty line.
    PoFile file = ParsePo(text);
    EXPECT_TRUE(file.problems.empty()) << code << ": " << file.problems.front();
    EXPECT_TRUE(UseLanguage(code, resources));
    // Each catalogue must therefore hold a translation of "Play" that differs from the English.
    EXPECT_NE(Tr("Play"), "Play") << code;
  }
}

}  // namespace
}  // namespace qv
