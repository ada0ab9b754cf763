/*
 * Reads the ad, store page, ping and interstitial cap settings from the "engagement" section of
 * the settings file. Loading finds and reads the file, then passes its text to the parser, which
 * starts from the built-in defaults and overwrites a field only when its entry passes the checks.
 * One bad entry therefore costs a warning and its own default, while the other entries still
 * count.
 */
#include "engagement/engagement_settings.h"

#include <nlohmann/json.hpp>
#include <type_traits>

#include "engagement/AdController.h"
#include "platform/file_reader.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace qv {
namespace {

constexpr double kMostCapLevel = 100000;
constexpr double kMostCapSeconds = 86400;  // a day

}  // namespace

EngagementSettings ParseEngagementSettings(const std::string& text, const std::string& source) {
  EngagementSettings settings;
  // With exceptions turned off, malformed text gives a discarded value that is no object, so it
  // ends in the defaults on the next line.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object() || !root.contains("engagement")) return settings;
  const nlohmann::json& section = root["engagement"];
  if (!section.is_object()) {
    LogWarning(source + ": \"engagement\" is not an object; the built-in settings are used");
    return settings;
  }
  auto read = [&](const char* name, std::string& into) {
    // Indexing a const JSON object requires the key to exist, so presence is tested first. An
    // absent key keeps the default without a warning.
    if (!section.contains(name)) return;
    if (!section[name].is_string()) {
      LogWarning(source + ": engagement." + name + " is not a text; \"" + into + "\" is used");
      return;
    }
    // A text of blanks only becomes empty and replaces the default; for storePage that means the
    // player is thanked instead.
    into = TrimmedIdentifier(section[name].get<std::string>());
  };
  read("appId", settings.appId);
  read("androidInterstitial", settings.androidInterstitial);
  read("androidBanner", settings.androidBanner);
  read("rewardedVideo", settings.rewardedVideo);
  read("storePage", settings.storePage);
  read("pingTarget", settings.pingTarget);
  // A whole number of levels or seconds within [0, most]; anything else keeps the default.
  auto readNumber = [&](const char* name, double most, auto& into) {
    if (!section.contains(name)) return;
    const nlohmann::json& value = section[name];
    // The type test must come first, since converting a text to double would throw. The range test
    // also keeps the later cast within bounds.
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > most) {
      LogWarning(source + ": engagement." + name + " is no number from 0 to " +
                 std::to_string(int64_t(most)) + "; " + std::to_string(int64_t(into)) + " is used");
      return;
    }
    into = static_cast<std::remove_reference_t<decltype(into)>>(value.get<double>());
  };
  InterstitialCap& cap = settings.interstitialCap;
  readNumber("interstitialsAfterLevel", kMostCapLevel, cap.afterLevel);
  readNumber("interstitialGapSeconds", kMostCapSeconds, cap.gapSeconds);
  readNumber("interstitialQuietSeconds", kMostCapSeconds, cap.quietSeconds);
  return settings;
}

EngagementSettings LoadEngagementSettings(const Scene& scene) {
  const Resources* resources = scene.Service<Resources>();
  std::optional<std::filesystem::path> path =
      resources ? resources->FilePath("settings", ".json") : std::nullopt;
  // A missing file is normal and gives the defaults silently; one that is found but cannot be read
  // is logged.
  if (!path) return {};
  FileRead read = ReadRegularFile(*path, Resources::kMaxTextBytes);
  if (read.outcome != FileRead::Outcome::Text) {
    LogWarning(path->string() + ": settings file cannot be read (" + read.reason +
               "); no store page or ping");
    return {};
  }
  return ParseEngagementSettings(read.text, path->string());
}

}  // namespace qv
