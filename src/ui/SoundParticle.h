#pragma once
// `SoundParticle`: sounds for a particle effect's events, played on the sound bank's effects source.
#include "platform/scene.h"

namespace qv {

class SoundParticle : public Component {
 public:
  // The effect's particles stop: swish[0].
  void Stop();
  // A particle hits something: hit.
  void Hit();
};

}  // namespace qv
