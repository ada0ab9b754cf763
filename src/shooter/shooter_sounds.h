#pragma once
// The shooter's sound effects, played once on the sound bank's effects source (so their volume follows the
// stored "Sound" setting); nothing plays while the scene has no sound bank.
namespace qv {

// The first clip of the bank's swish list: a launch, a swap.
void PlaySwish();
// A shot meets a black hole.
void PlayBlackHole();

}  // namespace qv
