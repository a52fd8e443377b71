/*
 * Gathers one frame's draws into clip-space lists for a plain redraw. add() transforms each draw's
 * vertices by projection times model-view, then sends lines and points to their own lists, and
 * drops triangles the device state would cull. Kept triangles share one indexed vertex list, and
 * each draw's span in its list is noted in ranges with its texture.
 */
#include "frame_capture.h"

#include <GL/gl.h>

#include <cstring>

#include <glm/gtc/type_ptr.hpp>

namespace ff {

namespace {

// Twice the signed area in window space, times the sign of w0 w1 w2: its sign
// is the facing of what is left after clipping, even with a corner behind the eye.
float orientation(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
    const float* p = a.pos;
    const float* q = b.pos;
    const float* r = c.pos;
    // The determinant of the three rows (x, y, w), which never divides by w and so stays defined
    // when a corner has w = 0.
    return p[0] * (q[1] * r[3] - r[1] * q[3]) - p[1] * (q[0] * r[3] - r[0] * q[3]) +
           p[3] * (q[0] * r[1] - r[0] * q[1]);
}

bool culled(float area, const RasterState& s) {
    if (!s.cull) return false;
    // A positive value is front-facing under GL_CCW and back-facing under GL_CW, e.g. area 3 with
    // GL_CW is culled under GL_BACK.
    const bool front = (area > 0) == (s.front_face == GL_CCW);
    return s.cull_face == GL_FRONT_AND_BACK || (s.cull_face == GL_FRONT && front) || (s.cull_face == GL_BACK && !front);
}

}  // namespace

void FrameCapture::add(Prim prim, const Vertex* v, std::size_t count, const unsigned* idx, std::size_t index_count,
                       const DrawParams& p, const RasterState& raster, const float* color, const float* tex) {
    ++draws;
    // Still counted in draws, but adds no geometry or range.
    if (!raster.color_writes && !raster.depth_writes) return;
    // Only the first textured draw's texture is kept here; ranges keep each draw's own.
    if (p.texture && !texture) texture = p.texture;
    depth_test = depth_test || raster.depth_test;
    const Mat4 m = p.projection * p.modelview;
    std::vector<ClipVertex> clip(count);
    for (std::size_t i = 0; i < count; ++i) {
        const glm::vec4 pos = m * glm::vec4(glm::make_vec3(v[i].pos), 1);
        std::memcpy(clip[i].pos, glm::value_ptr(pos), sizeof clip[i].pos);
        // A given colour or texture coordinate replaces every vertex's own value.
        std::memcpy(clip[i].color, color ? color : v[i].color, sizeof clip[i].color);
        std::memcpy(clip[i].tex, tex ? tex : v[i].tex, sizeof clip[i].tex);
    }
    const auto note = [&](std::size_t first, std::size_t end) {
        if (end > first) ranges.push_back({prim, first, end - first, p.texture});
    };
    if (prim != Prim::triangles) {
        std::vector<ClipVertex>& out = prim == Prim::lines ? lines : points;
        const std::size_t first = out.size();
        // Lines come in index pairs, so an odd trailing index is dropped, e.g. 7 indices give 3
        // lines.
        const std::size_t whole = prim == Prim::lines ? index_count & ~std::size_t(1) : index_count;
        for (std::size_t i = 0; i < whole; ++i) out.push_back(clip[idx[i]]);
        note(first, out.size());
        return;
    }
    const std::size_t first = indices.size();
    // Maps this draw's vertex numbers to positions in vertices, so a corner shared by several kept
    // triangles is stored once and a vertex used only by culled triangles is never stored. A
    // trailing index group shorter than three is ignored by the loop bound.
    std::vector<long> placed(count, -1);  // a vertex's index among ours, once kept
    for (std::size_t t = 0; t + 2 < index_count; t += 3) {
        const unsigned* corner = idx + t;
        if (culled(orientation(clip[corner[0]], clip[corner[1]], clip[corner[2]]), raster)) continue;
        for (int k = 0; k < 3; ++k) {
            long& at = placed[corner[k]];
            if (at < 0) {
                at = long(vertices.size());
                vertices.push_back(clip[corner[k]]);
            }
            indices.push_back(unsigned(at));
        }
    }
    note(first, indices.size());
}

}  // namespace ff
