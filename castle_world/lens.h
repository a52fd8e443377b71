#pragma once
// The castle world's lens: the frame loads its projection, and the speed-ups
// cut by the view volume it makes. Drawing layer, under both.

#include "projection.h"

namespace castle_world {

constexpr float kFieldOfView = 45;
constexpr double kNearPlane = 1;
// Far enough for the far side of the sky sphere from anywhere on the ground
// (up to about 2,500 away); at 2000 a black hole opened in the sky ahead.
constexpr double kFarPlane = 3000;
constexpr Lens kLens{kFieldOfView, kNearPlane, kFarPlane};

}  // namespace castle_world
