/*
 * Turns the tutorial JSON into entries and finds the entry for a level. Parsing is all or nothing:
 * the first bad entry discards those read before it, and the result then holds the built-in list.
 * Every failure goes through BuiltIn with a reason, so an empty problem means that the entries
 * came from the given text.
 */
#include "ui/tutorial_texts.h"

#include <nlohmann/json.hpp>

#include "platform/i18n.h"

namespace qv {

// Searches in list order, so the first of two entries for one level wins. The pointer leads into
// entries and must not be kept once that vector changes or this object is gone.
const TutorialEntry* TutorialTexts::ForLevel(int32_t level) const {
  for (const TutorialEntry& entry : entries)
    if (entry.level == level) return &entry;
  return nullptr;
}

namespace {

TutorialTexts BuiltIn(std::string problem) {
  return {BuiltInTutorialTexts(), std::move(problem)};
}

// One entry of the file, or the reason it is not one.
std::string ReadEntry(const nlohmann::json& item, TutorialEntry& entry) {
  if (!item.is_object()) return "is not an object";
  const auto level = item.find("level");
  // A level written as 1.0 or as "1" is refused too, since neither is a JSON integer.
  if (level == item.end() || !level->is_number_integer()) return "has no whole-number \"level\"";
  entry.level = level->get<int32_t>();
  for (auto [field, out] :
       {std::pair{"title", &entry.title}, {"text", &entry.text}, {"picture", &entry.picture}}) {
    const auto value = item.find(field);
    // A missing title or picture stays empty and is accepted; a missing text is caught after the
    // loop.
    if (value == item.end()) continue;
    if (!value->is_string()) return std::string("has a \"") + field + "\" that is not text";
    *out = value->get<std::string>();
  }
  // Catches a text that is absent as well as one given as an empty string.
  if (entry.text.empty()) return "has no \"text\"";
  return {};
}

}  // namespace

TutorialTexts ParseTutorialTexts(const std::string& json, const std::string& source) {
  // With exceptions turned off, bad input gives a discarded value instead of a throw.
  const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
  if (root.is_discarded()) return BuiltIn(source + ": not valid JSON");
  // A root that is an array or a plain value gets end() and so shares the reason of an object
  // without the key.
  const auto list = root.is_object() ? root.find("tutorials") : root.end();
  if (list == root.end() || !list->is_array()) return BuiltIn(source + ": no \"tutorials\" list");
  TutorialTexts texts;
  for (size_t i = 0; i < list->size(); ++i) {
    TutorialEntry entry;
    // The reason finishes the sentence begun here, and entries count from 1: a second entry
    // without text in "f.json" gives: f.json: tutorial 2 has no "text".
    if (std::string reason = ReadEntry((*list)[i], entry); !reason.empty())
      return BuiltIn(source + ": tutorial " + std::to_string(i + 1) + " " + reason);
    texts.entries.push_back(std::move(entry));
  }
  // An empty list is valid JSON but is treated as a failure, so a result without a problem has at
  // least one entry.
  if (texts.entries.empty()) return BuiltIn(source + ": the \"tutorials\" list is empty");
  return texts;
}

// The values follow the field order of TutorialEntry: level, title, text, picture. Title and text
// are wrapped in TrKey; the picture is a sprite name and is not.
std::vector<TutorialEntry> BuiltInTutorialTexts() {
  return {
      {1, TrKey("Aim and shoot"), TrKey("Drag to aim, release to shoot. Three or more of a colour pop."),
       "ball_blue"},
      {2, TrKey("Bank shots"), TrKey("Bounce a bubble off the side walls to reach bubbles behind others."),
       "aim_dot"},
      {3, TrKey("Let them fall"), TrKey("Bubbles that hang from nothing fall into the pots and pay points."),
       "pot"},
      {4, TrKey("Swap"), TrKey("Press the swap button to exchange your bubble with the next one."),
       "arrows_hint"},
      {5, TrKey("Spiders"),
       TrKey("Combos call spiders to the perches. Falling bubbles that bounce off a spider pay extra."),
       "spider"},
      {6, TrKey("Free the animals"), TrKey("Animals are stuck in the field: drop every one of them to win."),
       "animal_chick"},
      {7, TrKey("Stars"), TrKey("Score more to earn up to three stars. Stars show on the map."), "star_full"},
      {8, TrKey("Boosts"),
       TrKey("Five more moves, a colour bomb and a fire ball wait at the bottom. Use them when stuck."),
       "icon_boost_five"},
      {11, TrKey("The centre bubble"), TrKey("Round levels are won by setting the centre bubble free."),
       "ball_centerball"},
      {15, TrKey("Black holes"), TrKey("A shot that touches a black hole is swallowed. Aim around it."),
       "ball_black_hole"},
      {17, TrKey("Light bubbles"), TrKey("Pop a light bubble to clear its whole row."), "ball_light"},
      {26, TrKey("Clouds"), TrKey("A cloud takes the colour of the bubble that hits it."), "ball_cloud"},
      {41, TrKey("Rainbows"), TrKey("A rainbow bubble matches the colour of every shot."), "ball_rainbow"},
  };
}

}  // namespace qv
