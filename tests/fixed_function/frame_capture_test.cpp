// A frame gathered for the renderer's floor: what reaches clip space, what
// culling leaves out, and the lines and points beside the triangles.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <string>
#include <vector>

#include "frame_capture.h"

namespace {

using namespace ff;

Vertex at(float x, float y, float z) {
    Vertex v{};
    v.pos[0] = x, v.pos[1] = y, v.pos[2] = z;
    v.color[0] = v.color[1] = v.color[2] = v.color[3] = 1;
    return v;
}

DrawParams placed(const Mat4& projection, const Mat4& modelview = Mat4(1)) {
    DrawParams p;
    p.projection = projection;
    p.modelview = modelview;
    return p;
}

TEST(FrameCapture, DrawsLandInClipSpaceOneAfterAnotherWithSharedVerticesKeptOnce) {
    const Mat4 projection = perspective(90, 1, 1, 10);
    FrameCapture c;
    // A batch in eye space: two triangles sharing an edge.
    const Vertex quad[4] = {at(0, 0, -2), at(1, 0, -2), at(1, 1, -2), at(0, 1, -2)};
    const unsigned two[6] = {0, 1, 2, 0, 2, 3};
    c.add(Prim::triangles, quad, 4, two, 6, placed(projection), RasterState{});
    // A static buffer, moved by its model-view, its colour and texture coordinate given for all.
    DrawParams moved = placed(projection, glm::translate(Mat4(1), {0, 0, -3}));
    moved.texture = 7;
    RasterState tested = RasterState{};
    tested.depth_test = true;
    const unsigned one[3] = {0, 1, 2};
    const float red[4] = {1, 0, 0, 1}, tex[2] = {0.25f, 0.75f};
    c.add(Prim::triangles, quad, 4, one, 3, moved, tested, red, tex);
    DrawParams later = moved;
    later.texture = 9;
    c.add(Prim::triangles, quad, 4, one, 3, later, RasterState{});

    EXPECT_EQ(c.draws, 3u);
    EXPECT_EQ(c.texture, 7u);
    EXPECT_TRUE(c.depth_test);
    ASSERT_EQ(c.vertices.size(), 4u + 3 + 3);
    EXPECT_EQ(c.indices, (std::vector<unsigned>{0, 1, 2, 0, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Each draw's share of the indices, with its own texture.
    ASSERT_EQ(c.ranges.size(), 3u);
    EXPECT_EQ(c.ranges[1].first, 6u);
    EXPECT_EQ(c.ranges[1].count, 3u);
    EXPECT_EQ(c.ranges[0].texture, 0u);
    EXPECT_EQ(c.ranges[2].texture, 9u);
    // (1, 1, -2) through a 90-degree frustum: x = y = 1, w = 2.
    const float* p = c.vertices[2].pos;
    EXPECT_FLOAT_EQ(p[0], 1);
    EXPECT_FLOAT_EQ(p[1], 1);
    EXPECT_FLOAT_EQ(p[3], 2);
    // The same vertex 3 further away.
    const float* q = c.vertices[6].pos;
    EXPECT_FLOAT_EQ(q[0], 1);
    EXPECT_FLOAT_EQ(q[3], 5);
    EXPECT_FLOAT_EQ(q[2] / q[3], (11.f / 9 * 5 - 20.f / 9) / 5);  // the frustum's depth at 5
    EXPECT_FLOAT_EQ(c.vertices[4].color[1], 0);
    EXPECT_FLOAT_EQ(c.vertices[4].tex[1], 0.75f);
    EXPECT_FLOAT_EQ(c.vertices[0].color[1], 1);
}

TEST(FrameCapture, CullingLeavesOutWhatTheDeviceWouldNotDraw) {
    const Mat4 projection = perspective(90, 1, 0.5, 10);
    // Anticlockwise seen from the eye, then the same clockwise.
    const Vertex facing[6] = {at(0, 0, -2), at(1, 0, -2), at(0, 1, -2), at(0, 0, -2), at(0, 1, -2), at(1, 0, -2)};
    const unsigned both[6] = {0, 1, 2, 3, 4, 5};
    auto kept = [&](bool cull, unsigned face, unsigned front) {
        RasterState r = RasterState{};
        r.cull = cull;
        r.cull_face = face;
        r.front_face = front;
        FrameCapture c;
        c.add(Prim::triangles, facing, 6, both, 6, placed(projection), r);
        if (c.indices.size() != 3) return std::to_string(c.indices.size() / 3) + " triangles";
        return std::string(c.vertices[1].pos[0] > 0 ? "anticlockwise" : "clockwise");
    };
    EXPECT_EQ(kept(false, GL_BACK, GL_CCW), "2 triangles");
    EXPECT_EQ(kept(true, GL_BACK, GL_CCW), "anticlockwise");
    EXPECT_EQ(kept(true, GL_FRONT, GL_CCW), "clockwise");
    EXPECT_EQ(kept(true, GL_BACK, GL_CW), "clockwise");
    EXPECT_EQ(kept(true, GL_FRONT_AND_BACK, GL_CCW), "0 triangles");

    // A draw that can change no pixel leaves nothing, with depth writes alone it counts.
    RasterState unseen;
    unseen.color_writes = unseen.depth_writes = false;
    FrameCapture query;
    query.add(Prim::triangles, facing, 6, both, 6, placed(projection), unseen);
    EXPECT_TRUE(query.vertices.empty() && query.indices.empty() && query.ranges.empty());
    unseen.depth_writes = true;
    query.add(Prim::triangles, facing, 6, both, 6, placed(projection), unseen);
    EXPECT_EQ(query.indices.size(), 6u);

    // A floor below the eye running back past it: what is left in front is
    // seen from above, its front, though one corner's w is negative.
    const Vertex floor[3] = {at(-1, -1, -5), at(0, -1, 1), at(1, -1, -5)};
    const unsigned abc[3] = {0, 1, 2}, acb[3] = {0, 2, 1};
    RasterState back = RasterState{};
    back.cull = true;
    FrameCapture c;
    c.add(Prim::triangles, floor, 3, abc, 3, placed(projection), back);
    EXPECT_EQ(c.indices.size(), 3u);
    c.add(Prim::triangles, floor, 3, acb, 3, placed(projection), back);
    EXPECT_EQ(c.indices.size(), 3u);
}

TEST(FrameCapture, LinesAndPointsKeepTheirOwnListsAndAreNeverCulled) {
    const Mat4 projection = perspective(90, 1, 1, 10);
    // Three points behind one another; a stray last index makes no line.
    const Vertex v[3] = {at(1, 0, -2), at(1, 0, -4), at(1, 0, -8)};
    const unsigned order[3] = {2, 0, 1};
    RasterState all_culled;
    all_culled.cull = true;
    all_culled.cull_face = GL_FRONT_AND_BACK;
    FrameCapture c;
    c.add(Prim::lines, v, 3, order, 3, placed(projection), all_culled);
    c.add(Prim::points, v, 3, order, 3, placed(projection, glm::translate(Mat4(1), {0, 0, -1})), all_culled);
    EXPECT_EQ(c.draws, 2u);
    EXPECT_TRUE(c.vertices.empty());
    EXPECT_TRUE(c.indices.empty());
    ASSERT_EQ(c.lines.size(), 2u);
    EXPECT_FLOAT_EQ(c.lines[0].pos[3], 8);
    EXPECT_FLOAT_EQ(c.lines[1].pos[3], 2);
    ASSERT_EQ(c.points.size(), 3u);
    EXPECT_FLOAT_EQ(c.points[0].pos[3], 9);
    EXPECT_FLOAT_EQ(c.points[2].pos[3], 5);
    EXPECT_FLOAT_EQ(c.points[2].pos[0], 1);
    ASSERT_EQ(c.ranges.size(), 2u);
    EXPECT_EQ(c.ranges[0].prim, Prim::lines);
    EXPECT_EQ(c.ranges[0].count, 2u);
    EXPECT_EQ(c.ranges[1].prim, Prim::points);
    EXPECT_EQ(c.ranges[1].count, 3u);
}

}  // namespace
