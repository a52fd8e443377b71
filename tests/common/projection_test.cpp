/*
 * Checks load_perspective against the OpenGL state recorded by glrec::recorder(): each call sets
 * the viewport to the whole window and replaces the projection, while the model-view matrix stays
 * current and unchanged. A height under 1 is taken as 1, and an aspect passed in goes to
 * gluPerspective unchanged.
 */
#include "projection.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

#include "gl_recorder.h"

namespace {

// Field of view 60, near plane 0.5, far plane 100, matching the gluPerspective arguments expected
// below.
constexpr Lens kLens{60, 0.5, 100};

// Compares all sixteen recorded projection entries with glrec's own perspective matrix, streaming
// the index of any entry that fails.
void expect_projection(double aspect) {
    const glrec::Mat4 expected = glrec::Mat4::perspective(kLens.field_of_view, aspect, kLens.near_plane, kLens.far_plane);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(glrec::recorder().projection().m[i], expected.m[i], 1e-9) << i;
}

TEST(Perspective, EachCallReplacesTheProjectionAndLeavesTheModelViewCurrentAndAsItWas) {
    auto& rec = glrec::recorder();
    rec.reset();
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1, 2, 3);
    const glrec::Mat4 camera = rec.modelview();
    load_perspective(800, 600, kLens);
    // A second call with another size: an aspect of 1.5 shows the projection was replaced, not
    // multiplied onto the first one.
    load_perspective(300, 200, kLens);
    EXPECT_EQ(rec.viewport(), (std::array<int, 4>{0, 0, 300, 200}));
    expect_projection(1.5);
    EXPECT_EQ(rec.matrix_mode(), GLenum(GL_MODELVIEW));
    EXPECT_TRUE(rec.modelview().m == camera.m);
}

TEST(Perspective, AHeightUnderOneCountsAsOne) {
    auto& rec = glrec::recorder();
    for (int height : {0, -5}) {
        rec.reset();
        load_perspective(640, height, kLens);
        EXPECT_EQ(rec.viewport(), (std::array<int, 4>{0, 0, 640, 1})) << height;
        // 640 wide over a height taken as 1 gives an aspect of 640.
        expect_projection(640);
    }
}

TEST(Perspective, AKeptAspectGoesToGluPerspectiveAsGiven) {
    auto& rec = glrec::recorder();
    rec.reset();
    // A float's quotient, as a program might keep it: not the window's own in double.
    const double kept = 640.0f / 360.0f;
    // Without this the test could pass even if the window's own aspect were used in place of the
    // kept one.
    ASSERT_NE(kept, 640.0 / 360);
    load_perspective(640, 360, kept, kLens);
    const auto calls = rec.calls_named("gluPerspective");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<double>{60, kept, 0.5, 100}));
    EXPECT_EQ(rec.viewport(), (std::array<int, 4>{0, 0, 640, 360}));
}

}  // namespace
