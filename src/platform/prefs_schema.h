#pragma once
// The expected type, default and range of preference keys: the profile key table registers its keys here,
// so that a stored value of the wrong type or out of range (a text where a number belongs, negative lives)
// is not taken at its word: a number out of range reads as the nearest value in range, another type as the
// default, and the stored value itself is never replaced because it looked odd.
//
// A rule's key is matched exactly, or may hold one "*" that stands for one or more decimal digits, so one
// rule covers a family of keys such as "Level.*.StarsCount" or "Score*".
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv {

using PrefValue = std::variant<int32_t, float, std::string>;

struct PrefRule {
  std::string key;
  PrefValue defaultValue;  // its type is the key's type
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
};

class PrefsSchema {
 public:
  void AddInt(std::string key, int32_t defaultValue, int32_t min = std::numeric_limits<int32_t>::min(),
              int32_t max = std::numeric_limits<int32_t>::max());
  void AddFloat(std::string key, float defaultValue, float min = -std::numeric_limits<float>::max(),
                float max = std::numeric_limits<float>::max());
  void AddString(std::string key, std::string defaultValue);

  // The first rule whose key matches, or null.
  const PrefRule* RuleFor(std::string_view key) const;
  // What is wrong with the value under the rule ("holds text where an int belongs", "holds -3, outside 0 to
  // 5"), or empty when it fits.
  static std::string Violation(const PrefRule& rule, const PrefValue& value);
  // How a value that breaks the rule is read: a number of the rule's type moved to the nearest end of the
  // range, and the rule's default for a value no clamp can mend (another type, not a number).
  static PrefValue ReadAs(const PrefRule& rule, const PrefValue& value);
  // A value as the warnings show it: 5, 0.25, "text".
  static std::string Text(const PrefValue& value);
  bool empty() const { return rules_.empty(); }

 private:
  std::vector<PrefRule> rules_;
};

// Whether `key` matches the rule key `pattern` (see the top of this file).
bool PrefKeyMatches(std::string_view pattern, std::string_view key);

}  // namespace qv
