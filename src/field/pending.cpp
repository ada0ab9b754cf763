// Field operations of the scrolling work still to come (the after-turn scroll, the timed row drop, the
// rounded border check). Each one logs once that it was reached and does nothing; the scrolling work replaces
// this file.
#include <set>
#include <string>

#include "field/creatorBall.h"
#include "flow/mainscript.h"
#include "platform/log.h"

namespace qv {
namespace {
void Pending(const char* operation) {
  static std::set<std::string> told;
  if (told.insert(operation).second) LogWarning(std::string("not built yet: ") + operation);
}
}  // namespace

void mainscript::dropDown() {
  Pending("mainscript::dropDown");
}
void mainscript::CheckBallsBorderCross() {
  Pending("mainscript::CheckBallsBorderCross");
}

}  // namespace qv
