#pragma once
// The renderer's floor: a frame captured by the probe (probe.h), drawn
// again on the page's WebGL context with the plainest shader, interpolated
// colour times one texture. The best this browser can do with that geometry.

#include "frame_capture.h"
#include "webgl_backend.h"

namespace ff {

// How the floor draws the capture: in the fewest calls; in the layer's
// draws; in the layer's draws, each with its own texture bound.
enum class FloorSplit { none, draws, textures };

// Unpaced frames of the capture, each waited for; milliseconds a frame. The
// device's own state is set again afterwards.
double floor_time(WebGLBackend& device, const FrameCapture& capture, int frames, FloorSplit split = FloorSplit::none);

}  // namespace ff
