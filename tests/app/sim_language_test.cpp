// Every screen in every shipped language shows no text left in English: a label whose text is a catalogue
// entry with a different translation was put on screen without going through the catalogue.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/sim_protocol.h"
#include "platform/po_catalogue.h"
#include "platform/resources.h"
#include "platform/ui.h"
#include "support/temp_dir.h"

namespace qv::app {
namespace {

// Without a data directory this returns an empty catalogue, and a file that cannot be opened is
// read as empty text. The test asserts that the catalogue has entries before it uses it, so a
// missing language cannot pass by having nothing to compare.
Catalogue ShippedCatalogue(const std::string& code) {
  std::optional<std::filesystem::path> data = Resources::FindDataDir();
  if (!data) return {};
  std::ifstream in(*data / "locale" / (code + ".po"));
  // The extra parentheses around the first iterator keep C++ from reading the line as the
  // declaration of a function named text.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return CatalogueOf(ParsePo(text));
}

// The texts with numbered places ("Level {0}") whose translation words them otherwise: shown filled in as
// the English text, they were left in English.
std::vector<std::string> WordedOtherwise(const Catalogue& catalogue) {
  std::vector<std::string> patterns;
  for (const auto& [english, translated] : catalogue) {
    // Matching a pattern against itself tells whether it has places at all. "Level {0}" is kept if
    // its translation is worded "Stufe {0}", but not if the translation also fits "Level {0}",
    // since a filled label would then be right in both languages.
    const std::optional<std::vector<std::string>> places = FilledPlaces(english, english);
    if (places && !places->empty() && !FilledPlaces(english, translated)) patterns.push_back(english);
  }
  return patterns;
}

// The rows of kScreens fill these members by position and mostly leave out the last one, so a new
// member belongs at the end, with a default.
struct Screen {
  const char* name;
  std::vector<std::string> commands;  // from a fresh start
  std::string menu;                   // the menu on top there (the sim state's last menu), or none
  bool brokenLevel = false;           // played from a pack whose level 1 the reader refuses
};

// Takes the first list by value, so the shared lists below stay as they are while each row gets
// its own joined copy. Nested calls keep the order of their arguments, which lets a row put its
// preferences before the scene loads.
std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// These lists are built from one another when the program starts, in the order they stand in the
// file. Moving one above a list it uses would copy from a vector that is not constructed yet.
const std::vector<std::string> kStartLevel = {"pref set OpenLevel int 1", "scene game", "until PreTutorial"};
const std::vector<std::string> kInPlay = Then(kStartLevel, {"click Close", "until Playing"});
const std::vector<std::string> kOnMap = {"scene map", "frames 30"};
// Not a first start, which would give the new player's lives and the one-time grant of boosts.
const std::vector<std::string> kNotNew = {"pref set Lauched int 1", "pref set OnTimeSetPower int 1"};

// Rows do not depend on each other's order, as each is played in its own session. Within a row the
// order counts: preferences come first, then the scene, then clicks, with frames in between for
// the screen to change.
const std::vector<Screen> kScreens = {
    {"title", {"scene menu", "frames 90"}, "PlayMain"},
    {"title settings", {"scene menu", "frames 30", "click PlayMain/SettingsSlot/Settings", "frames 60"}, "PlayMain"},
    {"exit question", {"scene menu", "frames 30", "key escape down", "key escape up", "frames 60"}, "ExitGame"},
    {"tutorial", {"scene menu", "frames 30", "click PlayMain/SoundSlot/Info", "frames 60"}, "Tutorial"},
    {"map", Then(kOnMap, {"frames 30"}), ""},
    {"level start", Then(kOnMap, {"click Level1", "frames 60"}), "MenuPlay"},
    {"level list", Then(kOnMap, {"click HUD/TopBar/Levels", "frames 60"}), "LevelList"},
    {"life shop",
     Then(Then(kNotNew, {"pref set Lifes int 2"}), Then(kOnMap, {"click HUD/TopBar/BuyLives", "frames 60"})),
     "LiveShop"},
    {"gem shop", Then(kOnMap, {"click HUD/TopBar/BuyGems", "frames 60"}), "GemsShop"},
    {"goal", Then(kStartLevel, {"frames 30"}), "PreTutorial"},
    {"playing", Then(kInPlay, {"frames 30"}), ""},
    {"pause", Then(kInPlay, {"click HUD/Pause", "frames 60"}), "MenuSettings"},
    {"leave level", Then(kInPlay, {"click HUD/Pause", "frames 60", "click MenuSettings/Home", "frames 60"}),
     "LeaveLevel"},
    {"boost shop",
     Then(Then(kNotNew, {"pref set FiveBallsBoost int 0"}), Then(kInPlay, {"click HUD/Boosts/FiveBalls", "frames 60"})),
     "BoostShop"},
    {"out of moves", Then(kInPlay, {"key l down", "key l up", "seconds 4"}), "MenuPreGameOver"},
    {"game over",
     Then(kInPlay, {"key l down", "key l up", "seconds 4", "click MenuPreGameOver/Close", "seconds 2"}),
     "MenuGameOver"},
    {"won", Then(kInPlay, {"key w down", "key w up", "seconds 25"}), "MenuComplete"},
    {"editor", {"scene menu", "frames 30", "click Canvas/PlayMain/Editor", "frames 60"}, ""},
    {"level error", {"pref set OpenLevel int 1", "scene game", "seconds 2"}, "LevelError", true},
};

class SimLanguage : public ::testing::TestWithParam<const char*> {};

// Plays each row of kScreens in one language and reads the labels that are then in the scene. A
// failed command ends the test for that language, while a wrong label is only recorded, so one run
// reports the wrong labels of all the screens it reaches.
TEST_P(SimLanguage, NoScreenShowsATextLeftInEnglish) {
  const std::string code = GetParam();
  const Catalogue catalogue = ShippedCatalogue(code);
  ASSERT_FALSE(catalogue.empty()) << code;
  const std::vector<std::string> patterns = WordedOtherwise(catalogue);
  ASSERT_FALSE(patterns.empty()) << code << ": the texts with places";
  testing::TempDir brokenPack;
  testing::WriteFile(brokenPack / "1.txt", "MODE 0\nSIZE 11 70\nthis is no level\n");
  for (const Screen& screen : kScreens) {
    SimOptions options;
    options.language = code;
    if (screen.brokenLevel) options.levelsDir = brokenPack.path().string();
    // A session for each screen, so that no scene or open menu is carried over from the row
    // before.
    SimSession sim(options);
    for (const std::string& command : screen.commands) {
      std::optional<std::string> answer = sim.Execute(command);
      ASSERT_TRUE(answer && answer->find("\"error\"") == std::string::npos)
          << code << ", " << screen.name << ": " << command << ": " << answer.value_or("no answer");
    }
    // If a script stopped at some other screen, that screen's labels would be checked under this
    // one's name and could pass. Comparing the last open menu catches this.
    const nlohmann::json menus = nlohmann::json::parse(*sim.Execute("state"))["menus"];
    EXPECT_EQ(menus.empty() ? "" : menus.back().get<std::string>(), screen.menu)
        << code << ", " << screen.name << ": the way there leads to another screen";
    int translatedShown = 0;
    for (const Text* text : sim.host().scene().FindObjectsOfType<Text>()) {
      // An entry translated by the same word is skipped, because the label then looks alike in
      // both languages.
      auto entry = catalogue.find(text->text);
      if (entry != catalogue.end() && entry->second != entry->first)
        ADD_FAILURE() << code << ", " << screen.name << ": \"" << text->text << "\" on "
                      << text->gameObject().name << " is shown in English";
      // The lookup above needs the exact text, so it misses labels with filled places: "Level 7"
      // is no key of the catalogue, but it fits the pattern "Level {0}".
      for (const std::string& english : patterns)
        if (FilledPlaces(english, text->text))
          ADD_FAILURE() << code << ", " << screen.name << ": \"" << text->text << "\" on "
                        << text->gameObject().name << " is \"" << english << "\" in English";
      // The catalogue is keyed by the English text, so finding a translation means walking its
      // entries. A label counts once for each entry that shares its translation, so the sum is
      // only good for telling none from some.
      for (const auto& [english, translated] : catalogue)
        if (translated != english && text->text == translated) ++translatedShown;
    }
    EXPECT_GT(translatedShown, 0) << code << ", " << screen.name << ": the screen shows its translations";
  }
}

// The code picks the .po file and also ends the test's name. GoogleTest allows only letters,
// digits and underscores there, so a code with a hyphen would need another name.
INSTANTIATE_TEST_SUITE_P(Shipped, SimLanguage, ::testing::Values("de", "es", "fr"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace qv::app
