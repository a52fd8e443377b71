// GLU's quadrics over the recording device: outside a display list drawn from
// one buffer made once, with the very triangles a list keeps of them, and
// leaving the current texture coordinate where the calls themselves would.
#include <gtest/gtest.h>

#include <GL/glu.h>

#include <vector>

#include "context.h"
#include "current.h"
#include "quadrics.h"
#include "recording_backend.h"

namespace {

using namespace ff;

TEST(GluQuadrics, OutsideAListACylinderIsOneBufferWithTheListsTrianglesAndLeavesItsLastCoordinate) {
    RecordingBackend device;
    Context gl(device);
    make_current(&gl);
    GLUquadric* q = gluNewQuadric();
    gluQuadricTexture(q, GL_TRUE);
    const unsigned list = gl.gen_lists(1);
    gl.new_list(list, GL_COMPILE);
    gluCylinder(q, 2, 1, 5, 40, 10);
    gl.end_list();
    ASSERT_EQ(device.buffers.size(), 1u);
    const std::vector<Vertex> kept = device.buffers[0];

    gl.tex_coord(0.3f, 0.7f);
    gluCylinder(q, 2, 1, 5, 40, 10);
    gluCylinder(q, 2, 1, 5, 40, 10);
    gl.flush();
    EXPECT_EQ(device.buffers.size(), 2u);  // the list's, and the shape's once: too many vertices to batch
    ASSERT_EQ(device.draws.size(), 2u);
    const std::vector<Vertex>& drawn = device.draws[1].vertices;
    ASSERT_EQ(drawn.size(), kept.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (int a = 0; a < 3; ++a) {
            ASSERT_FLOAT_EQ(drawn[i].pos[a], kept[i].pos[a]) << i;
            if (a < 2) {
                ASSERT_FLOAT_EQ(drawn[i].tex[a], kept[i].tex[a]) << i;
            }
        }

    const std::vector<Strip> strips = cylinder(2, 1, 5, 40, 10);
    const Strip& last = strips.back();
    EXPECT_FLOAT_EQ(gl.current_tex_coord()[0], last.tex[last.tex.size() - 2]);
    EXPECT_FLOAT_EQ(gl.current_tex_coord()[1], last.tex.back());
    EXPECT_EQ(device.faults, std::vector<std::string>{});
    gluDeleteQuadric(q);
    make_current(nullptr);
}

}  // namespace
