#pragma once
// The sound bank `SoundBase`: the effects source of the game and the names of every clip the game plays.
// Every subsystem plays its one-shot effects through it, so their volume follows the stored "Sound" setting.
// Clip names are file names in data/sounds/ (without the extension).
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio_source.h"
#include "platform/scene.h"

namespace qv {

class SoundBase : public Component {
 public:
  static Ref<SoundBase> Instance;  // the bank that woke last

  std::string click = "click";  // any menu button
  std::vector<std::string> combo = {"combo1", "combo2", "combo3",
                                    "combo4", "combo5", "combo6"};  // one per combo step
  std::vector<std::string> swish = {"swish1", "swish2"};            // 0: a menu appears, 1: it closes
  std::string bug = "bug";                                          // a spider is hit
  std::string bugDissapier = "bugDissapier";                        // a spider leaves
  std::string pops = "pops";                                        // bubbles pop, pots splash
  std::string hit = "hit";                                          // fireworks, SoundParticle::Hit
  std::string spark = "spark";                                      // a light bubble clears its line
  std::string black_hole = "black_hole";
  std::string winSound = "winSound";
  std::string aplauds = "aplauds";
  std::string OutOfMoves = "OutOfMoves";
  std::string gameOver = "gameOver";
  std::string alert = "alert";  // the low-moves warning
  std::string coins = "coins";  // gems are spent
  std::string GoodSound = "GoodSound", PerfectSound = "PerfectSound", WonderfulSound = "WonderfulSound";
  // Assigned for the scene's own use; no rule of the game plays them.
  std::string boiling = "boiling", kreakWheel = "kreakWheel", scoringStar = "scoringStar",
              scoring = "scoring", Boom = "Boom";

  // The effects source on the same object; null when it has none.
  AudioSource* source() const;
  // Plays the clip once on the effects source, at its volume. An empty name plays nothing.
  void PlayOneShot(std::string_view clip) const;
  // Every clip name of the bank, lists included, in the order of the fields.
  std::vector<std::string> AllClips() const;

  // When the bank's object is first active: it becomes the Instance and applies the stored sound settings.
  void Awake() override;
  // When its object is removed: Instance is cleared if it names this bank.
  void OnDestroy() override;
};

// Plays a clip of the bank that woke last; nothing when there is none.
void PlaySound(std::string_view clip);
// The entry of a clip list, or the empty name (nothing plays) for an index outside it.
std::string_view ClipAt(const std::vector<std::string>& clips, int index);

// The volumes of the stored settings: the source on "Music" gets "Music", the bank's effects source "Sound"
// (each 0 or 1). Run when the sound bank, the turn controller and the profile controller wake.
void ApplySoundSettings(Scene& scene);

}  // namespace qv
