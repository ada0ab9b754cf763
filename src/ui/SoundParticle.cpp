/*
 * Forwards two particle events to the sound bank; without a bank they are silent.
 */
#include "ui/SoundParticle.h"

#include "ui/SoundBase.h"

namespace qv {

void SoundParticle::Stop() {
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(ClipAt(bank->swish, 0));
}

void SoundParticle::Hit() {
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->hit);
}

}  // namespace qv
