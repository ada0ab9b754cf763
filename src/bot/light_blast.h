#pragma once
// What the bot foresees of light and cloud bubbles: a light bubble beside the cell a shot settles in bursts
// with the shot and drops its whole row. (A cloud's new colour is drawn at random, so the bot takes a cloud
// for a bubble that matches nothing.)
#include <vector>

#include "bot/field_snapshot.h"

namespace qv::bot {

// Marks, by the snapshot's bubble order, what a shot settling at `cell` removes through light bubbles: each
// light touching the cell and every bubble on its row. Empty when no light touches the cell.
std::vector<char> LightBlast(const FieldSnapshot& snapshot, Vec2 cell);

// How many of the marked bubbles fall (all but the lights, which burst) and how many of those are animals.
struct BlastCount {
  int fell = 0, animals = 0;
};
BlastCount CountBlast(const FieldSnapshot& snapshot, const std::vector<char>& blasted);

}  // namespace qv::bot
