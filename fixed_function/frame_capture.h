#pragma once
// One frame's geometry as the layer sends it to the device, gathered so that
// the plainest shader can draw it again with one call per kind of primitive:
// the renderer's floor for that frame. The probe (probe.h) fills it.

#include <GL/gl.h>

#include <cstddef>
#include <vector>

#include "backend.h"

namespace ff {

// Already in clip space: the floor's vertex shader passes it through.
struct ClipVertex {
    float pos[4];
    float color[4];
    float tex[2];
};

// The device state that decides which triangles reach the pixels.
struct RasterState {
    bool depth_test = false, cull = false;
    bool color_writes = true, depth_writes = true;  // either on: the draw can change a pixel
    unsigned cull_face = GL_BACK;
    unsigned front_face = GL_CCW;
};

class FrameCapture {
public:
    // A draw of the primitives indices name among count vertices v, placed by
    // the draw's matrices; color and tex, when given, stand for every vertex's own.
    void add(Prim prim, const Vertex* v, std::size_t count, const unsigned* indices, std::size_t index_count,
             const DrawParams& params, const RasterState& raster, const float* color = nullptr,
             const float* tex = nullptr);

    // Triangles, indexed, in the order drawn. Those the device would cull are
    // left out, since the floor draws with culling off, and so are draws that
    // write neither colour nor depth (an occlusion query's box).
    std::vector<ClipVertex> vertices;
    std::vector<unsigned> indices;
    // Lines as pairs and points, in order: drawn as themselves, as thin
    // triangles would cost SwiftShader more than the lines do.
    std::vector<ClipVertex> lines, points;
    // Where each draw that left something lies in those lists (indices, for
    // triangles), with its texture: to draw the capture again split as the
    // layer split it, and see what the split itself costs.
    struct Range {
        Prim prim;
        std::size_t first, count;
        unsigned texture;
    };
    std::vector<Range> ranges;
    std::size_t draws = 0;
    unsigned texture = 0;     // the first textured draw's, 0 if none
    bool depth_test = false;  // any draw tested depth
};

}  // namespace ff
