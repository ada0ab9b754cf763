#pragma once
// Finding bubble records by their exact type. The sim's turn watch and the bot look at every object of the
// scene each frame; GetComponent's dynamic_cast, tried on every component of every cell and bubble, was most
// of a bot run's time. `ball` is final, so comparing the dynamic type finds exactly the same records; its
// type info is one object of this program (ball.cpp holds the class's first virtual function), so the test
// compares addresses and not the types' names.
#include <typeinfo>

#include "platform/scene.h"
#include "shooter/ball.h"

namespace qv {

inline bool IsBallRecord(const Component& c) {
  return &typeid(c) == &typeid(ball);
}

inline ball* BallRecordOf(const GameObject& object) {
  for (const auto& c : object.components())
    if (IsBallRecord(*c)) return static_cast<ball*>(c.get());
  return nullptr;
}

// Visits the record of every active bubble object, in creation order (as FindObjectsOfType<ball> lists them).
template <class F>
void ForEachBallRecord(const Scene& scene, F&& visit) {
  scene.ForEachActiveObject([&](const GameObject& o) {
    for (const auto& c : o.components())
      if (IsBallRecord(*c)) visit(*static_cast<const ball*>(c.get()));
  });
}

}  // namespace qv
