#pragma once
// One frame's device work kept in order, each draw and clear tagged with the
// call that was last made before it, so that the frame can be drawn again on
// the device up to any call (the frame inspector). The probe fills it.

#include <GL/gl.h>

#include <cstddef>
#include <vector>

#include "backend.h"

namespace ff {

// The device's switches, as the layer last set them.
struct DeviceState {
    bool depth_test = false, cull = false, blend = false;
    unsigned depth_func = GL_LESS;
    bool depth_mask = true;
    bool color_mask[4] = {true, true, true, true};
    unsigned cull_face = GL_BACK, front_face = GL_CCW;
    unsigned blend_src = GL_ONE, blend_dst = GL_ZERO;
    float line_width = 1;
    int viewport[4] = {0, 0, 0, 0};

    void apply(Backend& device) const;
};

struct DeviceStep {
    std::size_t call;  // the last call made before it
    bool clear;
    // A clear's
    unsigned mask = 0;
    float clear_color[4] = {0, 0, 0, 0};
    float clear_depth = 1;
    // A draw's: its own vertices, or a static buffer's name
    Prim prim = Prim::triangles;
    std::vector<Vertex> vertices;
    std::vector<unsigned> indices;
    unsigned buffer = 0;
    std::size_t count = 0;  // of the buffer's vertices
    bool own_color = false, own_tex = false;
    float color[4] = {0, 0, 0, 0}, tex[2] = {0, 0};
    DrawParams params;
    DeviceState state;
    std::size_t triangles = 0;  // as the device would assemble them
};

struct FrameRecord {
    std::size_t call = 0;  // set by whoever watches the calls
    std::vector<DeviceStep> steps;
};

}  // namespace ff
