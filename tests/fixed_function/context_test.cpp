// The fixed-function layer's state machine over the recording device:
// what each draw carries, and when batches end.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <string>
#include <vector>

#include "context.h"
#include "recording_backend.h"

namespace {

using namespace ff;

class ContextTest : public ::testing::Test {
protected:
    void quad() {
        gl.begin(GL_QUADS);
        gl.normal(0, 0, 1);
        gl.vertex(0, 0, 0);
        gl.vertex(1, 0, 0);
        gl.vertex(1, 1, 0);
        gl.vertex(0, 1, 0);
        gl.end();
    }
    // What the device saw must be what a real one accepts.
    void TearDown() override { EXPECT_EQ(device.faults, std::vector<std::string>{}); }
    RecordingBackend device;
    Context gl{device};
};

TEST_F(ContextTest, VerticesReachEyeSpaceWithTheAttributesCurrentWhenGiven) {
    gl.mult_matrix(glm::translate(Mat4(1), {0, 0, -5}));
    gl.mult_matrix(glm::scale(Mat4(1), {1, 1, 0.5f}));
    gl.begin(GL_TRIANGLES);
    gl.color(1, 0, 0, 1);
    gl.normal(0, 0, 1);
    gl.tex_coord(0.5f, 1);
    gl.vertex(0, 0, 2);
    gl.color(0, 1, 0, 1);  // only the later vertices take it
    gl.vertex(1, 0, 2);
    gl.vertex(0, 1, 2);
    gl.end();
    gl.flush();
    ASSERT_EQ(device.draws.size(), 1u);
    const std::vector<Vertex>& v = device.draws[0].vertices;
    ASSERT_EQ(v.size(), 3u);
    EXPECT_FLOAT_EQ(v[0].pos[2], -4);
    EXPECT_FLOAT_EQ(v[1].pos[0], 1);
    EXPECT_FLOAT_EQ(v[0].color[0], 1);
    EXPECT_FLOAT_EQ(v[1].color[1], 1);
    EXPECT_FLOAT_EQ(v[2].tex[0], 0.5f);
    // The scale's inverse transpose lengthens the normal; it is not renormalised.
    EXPECT_FLOAT_EQ(v[0].normal[2], 2);
    gl.set_enabled(GL_NORMALIZE, true);
    quad();
    gl.flush();
    EXPECT_FLOAT_EQ(device.draws.back().vertices[0].normal[2], 1);
}

TEST_F(ContextTest, OneDrawPerStateChangeNotPerShapeOrMatrix) {
    const float red[4] = {1, 0, 0, 1}, blue[4] = {0, 0, 1, 1};
    gl.set_enabled(GL_LIGHTING, true);
    gl.material(GL_FRONT_AND_BACK, GL_DIFFUSE, red);
    for (int i = 0; i < 5; ++i) {
        gl.push_matrix();
        gl.mult_matrix(glm::translate(Mat4(1), {float(i), 0, 0}));
        quad();
        gl.pop_matrix();
        gl.material(GL_FRONT_AND_BACK, GL_DIFFUSE, red);  // the same again: no new batch
    }
    gl.material(GL_FRONT_AND_BACK, GL_DIFFUSE, blue);
    quad();
    gl.matrix_mode(GL_PROJECTION);
    gl.load_identity();
    gl.matrix_mode(GL_MODELVIEW);
    quad();
    gl.flush();
    ASSERT_EQ(device.draws.size(), 3u);
    EXPECT_EQ(device.draws[0].vertices.size(), 5u * 6);
    EXPECT_FLOAT_EQ(device.draws[0].params.material[0].diffuse[0], 1);
    EXPECT_FLOAT_EQ(device.draws[1].params.material[1].diffuse[2], 1);
    EXPECT_EQ(device.draws[2].vertices.size(), 6u);
}

TEST_F(ContextTest, LightsAreFixedInEyeSpaceWhenSetAndPackedWhenEnabled) {
    gl.mult_matrix(look_at(0, 0, 5, 0, 0, 0, 0, 1, 0));
    const float at[4] = {1, 2, 0, 1}, along[4] = {0, 0, -1, 0}, cutoff = 60;
    gl.light(GL_LIGHT2, GL_POSITION, at);
    gl.light(GL_LIGHT2, GL_SPOT_DIRECTION, along);
    gl.light(GL_LIGHT2, GL_SPOT_CUTOFF, &cutoff);
    gl.load_identity();  // later matrices do not move the light
    gl.set_enabled(GL_LIGHTING, true);
    gl.set_enabled(GL_LIGHT2, true);
    quad();
    gl.flush();
    const DrawParams& p = device.draws.at(0).params;
    ASSERT_EQ(p.light_count, 1);
    const LightParams& l = p.lights[0];
    EXPECT_FLOAT_EQ(l.position[0], 1);
    EXPECT_FLOAT_EQ(l.position[2], -5);
    EXPECT_FLOAT_EQ(l.spot_direction[2], -1);
    EXPECT_NEAR(l.spot_cos_cutoff, 0.5, 1e-6);
    // Lights other than the first start dark; the model's ambient is OpenGL's 0.2 grey.
    EXPECT_FLOAT_EQ(l.diffuse[0], 0);
    EXPECT_FLOAT_EQ(p.model_ambient[1], 0.2f);
    EXPECT_FLOAT_EQ(p.material[0].diffuse[0], 0.8f);
}

TEST_F(ContextTest, ColourMaterialTracksTheColourAndLeavesItInTheMaterial) {
    gl.set_enabled(GL_LIGHTING, true);
    gl.set_enabled(GL_COLOR_MATERIAL, true);
    gl.color(0, 1, 0, 1);
    quad();
    gl.flush();
    EXPECT_EQ(device.draws.at(0).params.color_material, ColorMaterialMode::ambient_and_diffuse);
    gl.set_enabled(GL_COLOR_MATERIAL, false);
    EXPECT_FLOAT_EQ(gl.material_params(0).diffuse[1], 1);
    EXPECT_FLOAT_EQ(gl.material_params(1).ambient[0], 0);
}

TEST_F(ContextTest, TexturingNeedsACompleteTexture) {
    gl.set_enabled(GL_TEXTURE_2D, true);
    unsigned name = 0;
    gl.gen_textures(1, &name);
    gl.bind_texture(name);
    const unsigned char pixels[2 * 8] = {};  // two rows of 2 RGB pixels, each padded to the default 4
    gl.tex_image(0, 2, 2, GL_RGB, pixels);
    quad();  // default minification wants mipmaps: not complete yet
    gl.tex_parameter(GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    quad();
    gl.bind_texture(0);  // nothing uploaded to the default texture
    quad();
    gl.flush();
    ASSERT_EQ(device.draws.size(), 3u);
    EXPECT_EQ(device.draws[0].params.texture, 0u);
    EXPECT_NE(device.draws[1].params.texture, 0u);
    EXPECT_EQ(device.draws[2].params.texture, 0u);
}

TEST_F(ContextTest, EvaluatorMeshIsTriangleStripsWithAutomaticNormals) {
    const float plane[2][2][3] = {{{0, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}}};
    gl.map2(GL_MAP2_VERTEX_3, 0, 1, 6, 2, 0, 1, 3, 2, &plane[0][0][0]);
    gl.set_enabled(GL_MAP2_VERTEX_3, true);
    gl.set_enabled(GL_AUTO_NORMAL, true);
    gl.map_grid2(4, 0, 1, 2, 0, 1);
    gl.eval_mesh2(GL_FILL, 0, 4, 0, 2);
    gl.flush();
    ASSERT_EQ(device.draws.size(), 1u);
    const std::vector<Vertex>& v = device.draws[0].vertices;
    EXPECT_EQ(v.size(), 3u * 2 * 4 * 2);  // two triangles per grid cell
    for (const Vertex& x : v) EXPECT_FLOAT_EQ(x.normal[2], 1);
    EXPECT_FLOAT_EQ(v[1].pos[1], 0.5f);  // the strip's second point is one v step up
}

TEST_F(ContextTest, DisplayListKeepsGeometryOnceAndReplaysItsStateUnderTheCallersMatrix) {
    const unsigned list = gl.gen_lists(1);
    const float green[4] = {0, 1, 0, 1};
    gl.new_list(list, GL_COMPILE);
    gl.record([green](Context& c) { c.material(GL_FRONT, GL_DIFFUSE, green); });
    gl.color(1, 0, 0, 1);
    quad();
    gl.end_list();
    EXPECT_TRUE(device.draws.empty());  // compiled, not drawn
    EXPECT_FLOAT_EQ(gl.material_params(0).diffuse[1], 0.8f);
    ASSERT_EQ(device.buffers.size(), 1u);
    EXPECT_FLOAT_EQ(device.buffers[0][0].color[0], 1);

    gl.set_enabled(GL_LIGHTING, true);
    for (float x : {2.f, 5.f}) {
        gl.push_matrix();
        gl.mult_matrix(glm::translate(Mat4(1), {x, 0, 0}));
        gl.call_list(list);
        gl.pop_matrix();
    }
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.buffers.size(), 1u);  // uploaded once
    EXPECT_FLOAT_EQ(device.draws[0].params.modelview[3][0], 2);
    EXPECT_FLOAT_EQ(device.draws[1].params.modelview[3][0], 5);
    EXPECT_FLOAT_EQ(device.draws[1].params.material[0].diffuse[1], 1);
    EXPECT_FLOAT_EQ(device.draws[1].vertices[0].pos[0], 0);  // kept in its own space

    gl.delete_lists(list, 1);
    EXPECT_FALSE(gl.is_list(list));
    gl.call_list(list);
    EXPECT_EQ(device.draws.size(), 2u);
}

TEST_F(ContextTest, LargeShapesGoUpOnceAndSmallOnesJoinTheBatch) {
    static const Mesh moon = solid_sphere(1, 50, 50);
    static const Mesh cube = solid_cube(1);
    quad();
    gl.mult_matrix(glm::scale(Mat4(1), {2, 2, 2}));
    gl.draw_shape(moon);
    gl.draw_shape(moon);
    gl.draw_shape(cube);
    gl.draw_shape(cube);
    gl.flush();
    ASSERT_EQ(device.draws.size(), 4u);
    EXPECT_EQ(device.buffers.size(), 1u);
    EXPECT_EQ(device.draws[0].vertices.size(), 6u);  // the quad went first, in order
    EXPECT_FLOAT_EQ(device.draws[2].params.modelview[0][0], 2);
    EXPECT_FLOAT_EQ(device.draws[2].params.normal_matrix[0][0], 0.5f);
    // The sphere's shared vertices went up once each; the indices give back every triangle.
    EXPECT_EQ(device.draws[2].vertices.size(), moon.vertices());
    // The two cubes: 24 distinct corners each, moved to eye space, 36 indices each.
    const RecordingBackend::Draw& cubes = device.draws[3];
    EXPECT_EQ(cubes.sent, 48u);
    ASSERT_EQ(cubes.vertices.size(), 72u);
    EXPECT_FLOAT_EQ(cubes.vertices[0].pos[0], 1);
    EXPECT_FLOAT_EQ(cubes.vertices[0].normal[2], 0.5f);  // the scale's inverse transpose
    EXPECT_FLOAT_EQ(cubes.params.modelview[0][0], 1);
}

TEST_F(ContextTest, TextureCoordinatesFollowTheTextureMatrixUntilItIsPoppedOff) {
    for (bool scaled : {true, false}) {
        gl.matrix_mode(GL_TEXTURE);
        scaled ? (gl.push_matrix(), gl.mult_matrix(glm::scale(Mat4(1), {2, 3, 1}))) : gl.pop_matrix();
        gl.matrix_mode(GL_MODELVIEW);
        gl.begin(GL_POINTS);
        gl.tex_coord(0.25f, 0.5f);
        gl.vertex(0, 0, -1);
        gl.end();
        gl.flush();
        const Vertex& v = device.draws.back().vertices.back();
        EXPECT_FLOAT_EQ(v.tex[0], scaled ? 0.5f : 0.25f);
        EXPECT_FLOAT_EQ(v.tex[1], scaled ? 1.5f : 0.5f);
    }
}

TEST(ReleasePeak, GivesBackWhatAHeavyFrameLeftAndKeepsWhatFramesUse) {
    const auto after_a_frame_of = [](std::size_t held, std::size_t used) {
        std::vector<float> v(held);
        v.clear();
        release_peak(v, used);
        return v.capacity();
    };
    EXPECT_LT(after_a_frame_of(1 << 20, 1000), 1u << 18);  // 4 MB held for a frame of 4 KB
    EXPECT_GE(after_a_frame_of(1 << 20, 1000), 1000u);
    EXPECT_EQ(after_a_frame_of(1 << 20, 600000), 1u << 20);  // within twice what the frame used
    EXPECT_EQ(after_a_frame_of(1000, 0), 1000u);             // not worth a megabyte
}

TEST_F(ContextTest, QuadsSendFourVerticesAndStripsAndLoopsKeepTheirShape) {
    quad();
    gl.flush();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].sent, 4u);  // six indices name them
    EXPECT_EQ(device.draws[0].vertices.size(), 6u);
    // The 0-2 diagonal: both triangles hold the first and the third corner.
    EXPECT_FLOAT_EQ(device.draws[0].vertices[2].pos[1], 1);
    EXPECT_FLOAT_EQ(device.draws[0].vertices[3].pos[0], 0);

    gl.begin(GL_LINE_LOOP);
    for (float x : {0.f, 1.f, 2.f}) gl.vertex(x, 0, 0);
    gl.end();
    gl.vertex(9, 9, 9);  // outside glBegin/glEnd: nothing
    gl.begin(GL_LINES);
    gl.begin(GL_LINES);  // nested: refused
    EXPECT_EQ(gl.take_error(), unsigned(GL_INVALID_OPERATION));
    gl.end();
    gl.flush();
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[1].prim, Prim::lines);
    ASSERT_EQ(device.draws[1].vertices.size(), 6u);
    EXPECT_FLOAT_EQ(device.draws[1].vertices[4].pos[0], 2);  // the loop closes back to the start
    EXPECT_FLOAT_EQ(device.draws[1].vertices[5].pos[0], 0);
}

// The desktop splits a quad along 0-2 in a draw it need not clip, and along
// 1-3 in one that crosses the near or far plane (all its quads) or that a
// list holds; a quad that is no parallelogram maps its texture by the split.
TEST_F(ContextTest, QuadsSplitAlongTheDiagonalTheDesktopTakes) {
    const auto third_corner = [&](std::size_t draw) { return device.draws.at(draw).vertices.at(2).pos[1]; };
    quad();
    gl.flush();
    EXPECT_FLOAT_EQ(third_corner(0), 1);  // v2, (1, 1): the 0-2 diagonal

    quad();
    gl.begin(GL_QUADS);  // the same run: one draw on the desktop
    for (float x : {0.f, 1.f}) gl.vertex(x, 0, -3);  // behind the far plane at z -1
    for (float x : {1.f, 0.f}) gl.vertex(x, 1, -3);
    gl.end();
    gl.flush();
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_FLOAT_EQ(third_corner(1), 1);  // v3, (0, 1): the 1-3 diagonal
    EXPECT_FLOAT_EQ(device.draws[1].vertices[2].pos[0], 0);
    EXPECT_FLOAT_EQ(device.draws[1].vertices[8].pos[0], 0);  // so is the clipped quad's own split

    // A matrix change ends the run: the quad before it keeps 0-2.
    quad();
    gl.push_matrix();
    gl.begin(GL_QUADS);
    for (float x : {0.f, 1.f}) gl.vertex(x, 0, -3);
    for (float x : {1.f, 0.f}) gl.vertex(x, 1, -3);
    gl.end();
    gl.pop_matrix();
    gl.flush();
    EXPECT_FLOAT_EQ(device.draws.at(2).vertices[2].pos[0], 1);

    const unsigned list = gl.gen_lists(1);
    gl.new_list(list, GL_COMPILE);
    quad();
    gl.end_list();
    gl.call_list(list);
    EXPECT_FLOAT_EQ(device.draws.back().vertices.at(2).pos[0], 0);  // v3 of the unclipped quad
}

// The browser's rasterizer loses the depth of a triangle that crosses the
// near plane with a corner just behind the eye: such a triangle reaches the
// device cut at the near plane, its attributes carried along, the cut points
// on a shared edge the same for both triangles. One whose outside corners
// lie far behind the eye is sent whole.
TEST_F(ContextTest, TrianglesWithACornerJustBehindTheEyeAreCutAtTheNearPlane) {
    gl.matrix_mode(GL_PROJECTION);
    gl.load_matrix(perspective(70, 450.0 / 350, 1, 500));
    gl.matrix_mode(GL_MODELVIEW);
    // The gymnast's floor after its fall, in eye space: the far corners 0.14 behind the eye.
    const float floor[4][3] = {{50, -26.9f, 0.14f}, {-50, -26.9f, 0.14f}, {-50, 4, -95}, {50, 4, -95}};
    gl.begin(GL_QUADS);
    for (const auto& c : floor) {
        gl.tex_coord(0.5f + c[0] / 100, 0);  // s follows x across the quad
        gl.vertex(c[0], c[1], c[2]);
    }
    gl.end();
    gl.flush();
    ASSERT_EQ(device.draws.size(), 1u);
    const std::vector<Vertex>& sent = device.draws[0].vertices;
    ASSERT_EQ(sent.size() % 3, 0u);
    std::vector<std::array<float, 3>> cuts;
    for (const Vertex& v : sent) {
        EXPECT_LE(v.pos[2], -1 + 1e-4f);  // on or inside the near plane
        EXPECT_NEAR(v.tex[0], 0.5f + v.pos[0] / 100, 1e-5f);
        if (v.pos[2] > -1.5f) cuts.push_back({v.pos[0], v.pos[1], v.pos[2]});
    }
    // Three edges cross, the diagonal in both its triangles: three points, however often named.
    std::sort(cuts.begin(), cuts.end());
    EXPECT_EQ(std::unique(cuts.begin(), cuts.end()) - cuts.begin(), 3);
    // The program sent two triangles; the one with two corners inside reached the device as two.
    EXPECT_EQ(gl.triangles_sent(), 2u);
    EXPECT_EQ(gl.triangles_drawn(), 3u);
    EXPECT_EQ(sent.size(), 9u);

    gl.begin(GL_TRIANGLES);
    gl.vertex(0, 0, -10);
    gl.vertex(5, 0, 50);  // 50 behind the eye
    gl.vertex(0, 5, 50);
    gl.end();
    gl.flush();
    ASSERT_EQ(device.draws.size(), 2u);
    ASSERT_EQ(device.draws[1].vertices.size(), 3u);
    EXPECT_FLOAT_EQ(device.draws[1].vertices[1].pos[2], 50);
    EXPECT_EQ(gl.triangles_sent(), 3u);
    EXPECT_EQ(gl.triangles_drawn(), 4u);
}

TEST_F(ContextTest, TextureRowsFollowTheUnpackAlignment) {
    unsigned name = 0;
    gl.gen_textures(1, &name);
    gl.bind_texture(name);
    // Two RGB pixels a row take 6 bytes, padded to 8 under OpenGL's default alignment of 4.
    const unsigned char rows[16] = {1, 2, 3, 4, 5, 6, 99, 99, 7, 8, 9, 10, 11, 12, 99, 99};
    gl.tex_image(0, 2, 2, GL_RGB, rows);
    const std::vector<unsigned char> want = {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255};
    EXPECT_EQ(device.last_upload, want);
    gl.pixel_store(GL_UNPACK_ALIGNMENT, 1);
    const unsigned char tight[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    gl.tex_image(0, 2, 2, GL_RGB, tight);
    EXPECT_EQ(device.last_upload, want);
    // Luminance spreads to grey.
    const unsigned char grey[4] = {50, 60, 70, 80};
    gl.tex_image(0, 2, 2, GL_LUMINANCE, grey);
    EXPECT_EQ(device.last_upload[4], 60);
    EXPECT_EQ(device.last_upload[6], 60);
    EXPECT_EQ(device.last_upload[7], 255);
}

TEST_F(ContextTest, ListsCompiledAloneLeaveTheCurrentStateAndNestAtCallTime) {
    const unsigned inner = gl.gen_lists(2), outer = inner + 1;
    gl.new_list(inner, GL_COMPILE);
    gl.color(0, 0, 1, 1);
    gl.begin(GL_TRIANGLES);
    for (float x : {0.f, 1.f, 0.f}) gl.vertex(x, x, 0);
    gl.end();
    gl.end_list();
    gl.begin(GL_TRIANGLES);  // the colour from before the list
    for (float x : {0.f, 1.f, 0.f}) gl.vertex(x, 0, x);
    gl.end();
    gl.flush();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_FLOAT_EQ(device.draws[0].vertices[0].color[0], 1);
    EXPECT_FLOAT_EQ(device.draws[0].vertices[0].color[2], 1);

    gl.new_list(outer, GL_COMPILE_AND_EXECUTE);
    gl.call_list(inner);
    gl.end_list();
    EXPECT_EQ(device.draws.size(), 2u);  // drawn while compiled
    gl.call_list(outer);
    ASSERT_EQ(device.draws.size(), 3u);
    EXPECT_FLOAT_EQ(device.draws[2].vertices[0].color[0], 0);
    EXPECT_EQ(device.buffers.size(), 1u);  // the inner list's triangle, kept once

    gl.new_list(inner, GL_COMPILE);
    gl.new_list(outer, GL_COMPILE);  // no list inside a list
    EXPECT_EQ(gl.take_error(), unsigned(GL_INVALID_OPERATION));
    gl.end_list();
    gl.call_list(outer);  // now calls the emptied inner list: nothing drawn
    EXPECT_EQ(device.draws.size(), 3u);
}

TEST_F(ContextTest, RationalPatchesAndOutlinedMeshesEvaluate) {
    // A quarter circle as a rational quadratic in u (weights 1, 1/sqrt2, 1), straight along v.
    const float w = std::sqrt(0.5f);
    const float pts[3][2][4] = {{{1, 0, 0, 1}, {1, 0, 1, 1}},
                                {{w, w, 0, w}, {w, w, w, w}},
                                {{0, 1, 0, 1}, {0, 1, 1, 1}}};
    gl.map2(GL_MAP2_VERTEX_4, 0, 1, 8, 3, 0, 1, 4, 2, &pts[0][0][0]);
    gl.set_enabled(GL_MAP2_VERTEX_4, true);
    gl.begin(GL_POINTS);
    gl.eval_coord2(0.5f, 0.5f);
    gl.end();
    gl.map_grid2(2, 0, 1, 1, 0, 1);
    gl.eval_mesh2(GL_LINE, 0, 2, 0, 1);
    gl.flush();
    ASSERT_EQ(device.draws.size(), 2u);
    const Vertex& mid = device.draws[0].vertices.at(0);
    EXPECT_NEAR(std::hypot(mid.pos[0], mid.pos[1]), 1, 1e-5);  // on the circle, not its chord
    EXPECT_NEAR(mid.pos[2], 0.5, 1e-6);
    // Two rows of two segments along u, three columns of one along v.
    EXPECT_EQ(device.draws[1].vertices.size(), 2u * (2 * 2 + 3 * 1));
}

TEST_F(ContextTest, MatrixStackErrorsAreReportedOnce) {
    gl.pop_matrix();
    EXPECT_EQ(gl.take_error(), unsigned(GL_STACK_UNDERFLOW));
    EXPECT_EQ(gl.take_error(), unsigned(GL_NO_ERROR));
    for (int i = 0; i < 31; ++i) gl.push_matrix();
    EXPECT_EQ(gl.take_error(), unsigned(GL_NO_ERROR));
    gl.push_matrix();
    EXPECT_EQ(gl.take_error(), unsigned(GL_STACK_OVERFLOW));
    EXPECT_EQ(gl.stack_depth(GL_MODELVIEW), 32u);
}

}  // namespace
