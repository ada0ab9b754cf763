// Included first into every game source of the browser build. Emscripten's libc++ 13 lacks three pieces of
// C++20 the game uses; they are given here in their standard form, so the game's code stays as the desktop
// compiles it:
//  - std::bit_cast, through the compiler's own builtin;
//  - std::to_chars for float and double (the shortest text that reads back to the same value, fixed or
//    scientific, whichever is shorter, as the standard asks) and std::from_chars for them (general
//    format), through the C library in the "C" locale, which is the only locale a browser build has.
#pragma once
#ifdef __cplusplus
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <type_traits>

namespace std {

template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

namespace qv_compat {

template <class T>
T ReadBack(const char* text) {
  if constexpr (is_same_v<T, float>)
    return strtof(text, nullptr);
  else
    return strtod(text, nullptr);
}

// The shortest decimal digits that read back as `value`, with the decimal exponent of the first one.
template <class T>
void ShortestDigits(T value, char* digits, int& count, int& exponent) {
  char text[48];
  for (int precision = 0; precision < 17; ++precision) {
    snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
    if (ReadBack<T>(text) == value || precision == 16) break;
  }
  // text is "d.ddde[+-]xx" (a sign was taken off before).
  count = 0;
  const char* p = text;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') digits[count++] = *p;
  exponent = atoi(p + 1);
  while (count > 1 && digits[count - 1] == '0') --count;
}

template <class T>
to_chars_result ToChars(char* first, char* last, T value) {
  char text[400];
  int length = 0;
  if (value != value) {
    length = snprintf(text, sizeof text, "%snan", signbit(value) ? "-" : "");
  } else if (value == static_cast<T>(1.0 / 0.0) || value == -static_cast<T>(1.0 / 0.0)) {
    length = snprintf(text, sizeof text, "%sinf", value < 0 ? "-" : "");
  } else {
    if (signbit(value)) {
      text[length++] = '-';
      value = -value;
    }
    if (value == 0) {
      text[length++] = '0';
    } else {
      char digits[24];
      int count = 0, exponent = 0;
      ShortestDigits(value, digits, count, exponent);
      // Scientific: d[.ddd]e±xx.
      char scientific[48];
      int s = 0;
      scientific[s++] = digits[0];
      if (count > 1) {
        scientific[s++] = '.';
        for (int i = 1; i < count; ++i) scientific[s++] = digits[i];
      }
      s += snprintf(scientific + s, sizeof scientific - s, "e%c%02d", exponent < 0 ? '-' : '+',
                    exponent < 0 ? -exponent : exponent);
      // Fixed: the same digits with the point moved, zeros added as needed.
      char fixed[400];
      int f = 0;
      if (exponent < 0) {
        fixed[f++] = '0';
        fixed[f++] = '.';
        for (int i = 0; i < -exponent - 1; ++i) fixed[f++] = '0';
        for (int i = 0; i < count; ++i) fixed[f++] = digits[i];
      } else if (exponent + 1 >= count) {
        // A whole number is written out exactly, not as its shortest digits padded with zeros.
        f = snprintf(fixed, sizeof fixed, "%.0f", static_cast<double>(value));
      } else {
        for (int i = 0; i < count; ++i) {
          if (i == exponent + 1) fixed[f++] = '.';
          fixed[f++] = digits[i];
        }
      }
      const bool useFixed = f <= s;
      memcpy(text + length, useFixed ? fixed : scientific, useFixed ? f : s);
      length += useFixed ? f : s;
    }
  }
  if (last - first < length) return {last, errc::value_too_large};
  memcpy(first, text, length);
  return {first + length, errc()};
}

// The general format: [-]digits[.digits][e[+-]digits], or inf, infinity, nan; no leading '+' or blank.
inline const char* ScanGeneral(const char* first, const char* last) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  auto matchWord = [&](const char* word) {
    size_t n = strlen(word);
    if (static_cast<size_t>(last - p) < n || strncasecmp(p, word, n) != 0) return false;
    p += n;
    return true;
  };
  if (matchWord("infinity") || matchWord("inf") || matchWord("nan")) return p;
  const char* digitsStart = p;
  while (p < last && *p >= '0' && *p <= '9') ++p;
  bool any = p > digitsStart;
  if (p < last && *p == '.') {
    const char* fraction = ++p;
    while (p < last && *p >= '0' && *p <= '9') ++p;
    any = any || p > fraction;
  }
  if (!any) return nullptr;
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e < last && (*e == '+' || *e == '-')) ++e;
    const char* expDigits = e;
    while (e < last && *e >= '0' && *e <= '9') ++e;
    if (e > expDigits) p = e;
  }
  return p;
}

template <class T>
from_chars_result FromChars(const char* first, const char* last, T& value) {
  const char* end = ScanGeneral(first, last);
  if (!end || end - first > 390) return {first, errc::invalid_argument};
  char text[400];
  memcpy(text, first, end - first);
  text[end - first] = '\0';
  errno = 0;
  T read = ReadBack<T>(text);
  if (errno == ERANGE) return {end, errc::result_out_of_range};
  value = read;
  return {end, errc()};
}

}  // namespace qv_compat

inline to_chars_result to_chars(char* first, char* last, float value) {
  return qv_compat::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return qv_compat::ToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return qv_compat::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return qv_compat::FromChars(first, last, value);
}

}  // namespace std
#endif
