/*
 * Builds one line from each message and sends it to stderr, if the switch and the level allow, and
 * to every living LogCapture. Captures add their own address to a shared list when made and remove
 * it when destroyed, so the list holds no owners.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/utf8.h"

namespace qv {
namespace {
std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}
bool g_toStderr = true;
LogLevel g_stderrLevel = LogLevel::Warning;
const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    default:
      return "";
  }
}
}  // namespace

void SetLogToStderr(bool on) {
  g_toStderr = on;
}
void SetStderrLevel(LogLevel lowest) {
  g_stderrLevel = lowest;
}

void LogWrite(LogLevel level, std::string_view message) {
  std::string line = std::string(Prefix(level));
  if (message.size() > kMaxLogLineBytes) {
    // A line quoting a huge stored value would flood the terminal: say how much was left out instead.
    const std::string_view kept = Utf8Prefix(message, kMaxLogLineBytes);
    line.append(kept);
    line += "... (" + std::to_string(message.size() - kept.size()) + " more bytes)";
  } else {
    line.append(message);
  }
  // Relies on LogLevel being declared from least to most severe.
  if (g_toStderr && level >= g_stderrLevel) std::fprintf(stderr, "%s\n", line.c_str());
  for (LogCapture* c : Captures()) c->lines_.push_back(line);
}

LogCapture::LogCapture() {
  Captures().push_back(this);
}
LogCapture::~LogCapture() {
  auto& c = Captures();
  // Removes by address, so captures may end in any order.
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
std::vector<std::string> LogCapture::Take() {
  std::vector<std::string> out;
  // The swap empties the capture, which goes on listening.
  out.swap(lines_);
  return out;
}
bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

}  // namespace qv
