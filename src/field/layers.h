#pragma once
// The physics and drawing layers the game's rules test by number (and the scene names).
namespace qv {

inline constexpr int kPoppedLayer = 0;          // popped bubbles: no neighbour query finds them
inline constexpr int kBorderLayer = 8;          // "Border": side walls, for the aim guide
inline constexpr int kBallLayer = 9;            // "Ball": settled field bubbles
inline constexpr int kMeshLayer = 10;           // "Mesh": grid cells
inline constexpr int kTopBorderLayer = 11;      // "TopBorder": shots stop at it, falling bubbles pass it
inline constexpr int kFallingLayer = 13;        // bubbles falling under gravity
inline constexpr int kRoundedBorderLayer = 14;  // border objects of the rounded mode
inline constexpr int kSinkingLayer = 15;        // "Sinking": a falling bubble held up on its way; meets only pots
inline constexpr int kPotLayer = 16;            // "Pot": the pots at the bottom
inline constexpr int kLauncherLayer = 17;       // launcher bubbles and the shot in flight

}  // namespace qv
