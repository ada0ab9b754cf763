// The turn controller's field moves that are not a scroll: the border check of Rounded levels after each turn
// and the timed row drop of the arcade flag.
#include <vector>

#include "field/creatorBall.h"
#include "field/layers.h"
#include "flow/mainscript.h"
#include "shooter/ball.h"
#include "shooter/bouncer.h"

namespace qv {

void mainscript::CheckBallsBorderCross() {
  GameObject* container = Balls.get();
  if (!container) return;
  const std::vector<GameObject*> bubbles = container->children();  // a burst may change the children
  for (GameObject* bubble : bubbles)
    if (ball* record = bubble->GetComponent<ball>()) record->CheckBallCrossedBorder();
}

void mainscript::dropDown() {
  dropingDown = true;
  for (bouncer* mover : scene().FindObjectsOfType<bouncer>())
    if (mover->gameObject().layer == kBallLayer) mover->dropDown();
  if (qv::creatorBall* builder = creatorBall.get()) builder->createRow(0);
}

}  // namespace qv
