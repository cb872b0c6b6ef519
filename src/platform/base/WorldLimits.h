#pragma once
// The largest values the world takes. The physics library works in floats and
// asserts on what it cannot represent: a box far from its body's origin rounds
// to no area, a short ray from far out to no length, an infinite speed to a
// position that is not a number. The scene loader refuses data beyond these,
// and the physics keeps a body as it was when a running value goes beyond them.
namespace eng {

inline constexpr float kMaxCoordinate = 1e6f;    // world units from the origin: positions, offsets
inline constexpr float kMaxBoxSide = 1e5f;       // a collider's side in world units
inline constexpr float kMaxSpeed = 1e5f;         // world units per second, and speed factors
inline constexpr float kMaxGravityScale = 1e4f;  // times the world's gravity
inline constexpr float kMaxGravity = 1e4f;       // world units per second squared
inline constexpr float kMaxMass = 1e9f;

}  // namespace eng
