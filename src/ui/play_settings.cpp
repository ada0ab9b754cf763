/*
 * Maps a help to its profile key and reads the store on every call, so a changed switch counts
 * from the next question.
 */
#include "ui/play_settings.h"

#include "platform/prefs.h"
#include "profile/ProfileKeys.h"

namespace qv {
namespace {

const ProfileKey& KeyOf(PlayHelp help) {
  switch (help) {
    case PlayHelp::GhostBubble:
      return keys::GhostBubble;
    case PlayHelp::SwapByClick:
      return keys::SwapByClick;
    case PlayHelp::FastForward:
      break;
  }
  return keys::FastForward;
}

}  // namespace

bool PlayHelpOn(const Scene& scene, PlayHelp help) {
  const Prefs* prefs = scene.Service<Prefs>();
  // Any stored value other than 0 counts as on.
  return !prefs || ReadInt(*prefs, KeyOf(help)) != 0;
}

}  // namespace qv
