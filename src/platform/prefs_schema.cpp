/*
 * Keeps a list of rules for preference keys and judges stored values against them. A key is looked
 * up first, and the rule found is then passed to the static checks, which hold no state of their
 * own: one words the problem, the other gives a usable value in its place. Numbers are compared as
 * doubles, which hold each int32_t and float exactly, so one pair of bounds serves both types.
 */
#include "platform/prefs_schema.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qv {
namespace {

const char* TypeName(const PrefValue& value) {
  // The cases follow the order of the alternatives in PrefValue; reordering that variant means
  // changing them too.
  switch (value.index()) {
    case 0:
      return "an int";
    case 1:
      return "a float";
    default:
      return "a text";
  }
}

std::string NumberText(double v) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void PrefsSchema::AddInt(std::string key, int32_t defaultValue, int32_t min, int32_t max) {
  rules_.push_back({std::move(key), defaultValue, static_cast<double>(min), static_cast<double>(max)});
}

void PrefsSchema::AddFloat(std::string key, float defaultValue, float min, float max) {
  rules_.push_back({std::move(key), defaultValue, static_cast<double>(min), static_cast<double>(max)});
}

void PrefsSchema::AddString(std::string key, std::string defaultValue) {
  rules_.push_back({std::move(key), std::move(defaultValue)});
}

const PrefRule* PrefsSchema::RuleFor(std::string_view key) const {
  // The first match wins, so an exact key must be added before a pattern that also covers it. The
  // pointer returned goes into the vector, and adding another rule may leave it dangling.
  auto it = std::find_if(rules_.begin(), rules_.end(),
                         [&](const PrefRule& rule) { return PrefKeyMatches(rule.key, key); });
  return it == rules_.end() ? nullptr : &*it;
}

std::string PrefsSchema::Violation(const PrefRule& rule, const PrefValue& value) {
  if (value.index() != rule.defaultValue.index())
    return std::string("holds ") + TypeName(value) + " where " + TypeName(rule.defaultValue) + " belongs";
  double number = 0;
  if (const auto* i = std::get_if<int32_t>(&value))
    number = *i;
  else if (const auto* f = std::get_if<float>(&value))
    number = *f;
  else
    return {};
  // NaN compares false with both bounds, so it needs its own test.
  if (std::isnan(number) || number < rule.min || number > rule.max)
    return "holds " + NumberText(number) + ", outside " + NumberText(rule.min) + " to " +
           NumberText(rule.max);
  return {};
}

// Meant for values that Violation has reported: a text comes back as the default even when it
// fits. With a range of 0 to 5, -3 reads as 0 and 9 as 5.
PrefValue PrefsSchema::ReadAs(const PrefRule& rule, const PrefValue& value) {
  PrefValue out = rule.defaultValue;
  if (value.index() != rule.defaultValue.index()) return out;
  if (const auto* i = std::get_if<int32_t>(&value)) {
    out = static_cast<int32_t>(std::clamp(static_cast<double>(*i), rule.min, rule.max));
  } else if (const auto* f = std::get_if<float>(&value); f && !std::isnan(*f)) {
    out = static_cast<float>(std::clamp(static_cast<double>(*f), rule.min, rule.max));
  }
  return out;
}

std::string PrefsSchema::Text(const PrefValue& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&value)) return NumberText(*f);
  return "\"" + std::get<std::string>(value) + "\"";
}

bool PrefKeyMatches(std::string_view pattern, std::string_view key) {
  size_t star = pattern.find('*');
  if (star == std::string_view::npos) return pattern == key;
  std::string_view head = pattern.substr(0, star), tail = pattern.substr(star + 1);
  // The size test demands at least one digit and keeps the subtraction below from wrapping.
  // "Level.*.StarsCount" against "Level.12.StarsCount" has 6 + 11 fixed characters of 19, leaving
  // "12".
  if (key.size() <= head.size() + tail.size() || !key.starts_with(head) || !key.ends_with(tail)) return false;
  std::string_view digits = key.substr(head.size(), key.size() - head.size() - tail.size());
  return std::all_of(digits.begin(), digits.end(), IsDigit);
}

}  // namespace qv
