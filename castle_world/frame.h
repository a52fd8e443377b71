#pragma once
// The castle world's frame: the projection, the camera and the light, then
// every object of the scene, drawn plainly or through the speed-ups.
// Drawing layer, over the scene and the speed-ups.

#include "state.h"

namespace castle_world {

// Projection for a window of the state's size, then the camera.
void load_projection(const State& s);
// Identity, then gluLookAt from the view.
void load_camera(const View& v);
// Clears, loads the camera, lights and draws every object. No buffer swap.
void draw_frame(const State& s);

}  // namespace castle_world
