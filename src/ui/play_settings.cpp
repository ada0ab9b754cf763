#include "ui/play_settings.h"

#include "platform/prefs.h"

namespace qv {
namespace {

const char* KeyOf(PlayHelp help) {
  switch (help) {
    case PlayHelp::GhostBubble:
      return "GhostBubble";
    case PlayHelp::SwapByClick:
      return "SwapByClick";
    case PlayHelp::FastForward:
      return "FastForward";
  }
  return "";
}

}  // namespace

bool PlayHelpOn(const Scene& scene, PlayHelp help) {
  const Prefs* prefs = scene.Service<Prefs>();
  return !prefs || prefs->GetInt(KeyOf(help), 1) != 0;
}

}  // namespace qv
