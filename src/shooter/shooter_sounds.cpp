/*
 * Fetches the sound bank afresh on each call, so no pointer outlives the scene's bank.
 */
#include "shooter/shooter_sounds.h"

#include "ui/SoundBase.h"

namespace qv {

void PlaySwish() {
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(ClipAt(bank->swish, 0));
}

void PlayBlackHole() {
  if (const SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->black_hole);
}

}  // namespace qv
