#pragma once
// The platform log: one line per message, to stderr and to any capture that is listening (tests, `sim log`).
// Every line reaches the captures; the terminal shows only lines at or above its level (warnings and errors
// by default, everything with `--verbose`), so the game's diagnostic lines stay out of a player's way.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class LogLevel { Debug, Info, Warning, Error };

// The most of one message a log line carries; the rest is left out and counted.
inline constexpr size_t kMaxLogLineBytes = 2000;
void LogWrite(LogLevel level, std::string_view message);
inline void LogDebug(std::string_view m) {
  LogWrite(LogLevel::Debug, m);
}
inline void LogInfo(std::string_view m) {
  LogWrite(LogLevel::Info, m);
}
inline void LogWarning(std::string_view m) {
  LogWrite(LogLevel::Warning, m);
}
inline void LogError(std::string_view m) {
  LogWrite(LogLevel::Error, m);
}

// Whether lines also go to stderr (on by default; `sim` and tests turn it off to keep their output clean).
void SetLogToStderr(bool on);
// The lowest level the terminal shows (Warning by default; Debug shows every line).
void SetStderrLevel(LogLevel lowest);

// Collects every line written while it lives. Captures nest; each sees all lines.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  std::vector<std::string> Take();
  bool Contains(std::string_view fragment) const;

 private:
  friend void LogWrite(LogLevel, std::string_view);
  std::vector<std::string> lines_;
};

}  // namespace qv
