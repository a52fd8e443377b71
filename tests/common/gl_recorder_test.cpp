// The tests' view over the fixed-function layer: where it places what was
// drawn, what a display list shows, and the layer's matrices by the manual.
#include "gl_recorder.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

namespace {

void pointer_moved(int, int) {}

TEST(GlRecorder, VerticesCarryTheirSceneAndEyePlacesAndTheStateTheyWereDrawnWith) {
    auto& rec = glrec::recorder();
    rec.reset();
    gluLookAt(0, 0, 5, 0, 0, 0, 0, 1, 0);  // the camera: in the eye place, not the scene's
    glTranslatef(1, 0, 0);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glEnable(GL_TEXTURE_2D);
    const GLfloat red[4] = {1, 0, 0, 1};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, red);
    glBegin(GL_QUADS);
    glColor3f(0, 1, 0);
    glTexCoord2f(0.25f, 0.75f);
    glVertex3f(0, 2, 0);
    glVertex3f(1, 2, 0);
    glColor3fv(red);
    glVertex3f(1, 3, 0);
    glVertex3f(0, 3, 0);
    glEnd();

    const auto quads = rec.quads();
    ASSERT_EQ(quads.size(), 1u);
    const auto& c = quads[0].corners;
    EXPECT_TRUE(glrec::near(c[0].scene, {1, 2, 0}));
    EXPECT_TRUE(glrec::near(c[0].eye, {1, 2, -5}));
    EXPECT_EQ(c[0].color, (glrec::Vec4{0, 1, 0, 1}));
    EXPECT_EQ(c[2].color, (glrec::Vec4{1, 0, 0, 1}));
    EXPECT_EQ(c[3].s, 0.25f);
    EXPECT_EQ(c[3].t, 0.75f);
    EXPECT_EQ(quads[0].texture(), name);
    EXPECT_TRUE(c[0].texturing);
    EXPECT_EQ(c[0].front.diffuse, (glrec::Vec4{1, 0, 0, 1}));
    EXPECT_TRUE(glrec::near(quads[0].max(), {2, 3, 0}));
    EXPECT_EQ(rec.count("glVertex3f"), 4u);
}

TEST(GlRecorder, AListLeavesNoTraceWhenCompiledAndIsSeenWhereverItIsCalled) {
    auto& rec = glrec::recorder();
    rec.reset();
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glTranslatef(0, 1, 0);
    glBegin(GL_QUADS);
    glVertex3f(0, 0, 0);
    glVertex3f(1, 0, 0);
    glVertex3f(1, 1, 0);
    glVertex3f(0, 1, 0);
    glEnd();
    glutSolidCube(2);
    glEndList();
    EXPECT_TRUE(rec.quads().empty());
    EXPECT_EQ(rec.count("glTranslatef"), 0u);
    EXPECT_EQ(rec.scene_matrix().apply({0, 0, 0}).y, 0);  // its translation waits for a call

    for (float x : {10.0f, 20.0f}) {
        glPushMatrix();
        glTranslatef(x, 0, 0);
        glCallList(list);
        glPopMatrix();
    }
    const auto quads = rec.quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_TRUE(glrec::near(quads[1].min(), {20, 1, 0}));
    ASSERT_EQ(rec.solids().size(), 2u);
    EXPECT_TRUE(glrec::near(rec.solids()[0].center(), {10, 1, 0}));
    EXPECT_EQ(rec.count("glTranslatef"), 4u);
    EXPECT_TRUE(rec.errors().empty());
}

TEST(GlRecorder, QuadricsKeepTheirTextureSwitchAndErrorsNameTheirCall) {
    auto& rec = glrec::recorder();
    rec.reset();
    GLUquadric* q = gluNewQuadric();
    gluQuadricTexture(q, GL_TRUE);
    gluSphere(q, 1, 8, 8);
    ASSERT_EQ(rec.solids().size(), 1u);
    EXPECT_TRUE(rec.solids()[0].tex_coords);
    EXPECT_TRUE(rec.primitives().empty());  // the sphere is one entry, not its strips
    gluDeleteQuadric(q);

    glPopMatrix();  // nothing pushed
    ASSERT_EQ(rec.errors(), std::vector<GLenum>{GL_STACK_UNDERFLOW});
    EXPECT_EQ(rec.error_sources(), std::vector<std::string>{"glPopMatrix"});
    EXPECT_EQ(glGetError(), GLenum(GL_STACK_UNDERFLOW));

    glutPassiveMotionFunc(pointer_moved);
    EXPECT_EQ(rec.callbacks().passive_motion, &pointer_moved);
    EXPECT_EQ(rec.callbacks().motion, nullptr);
}

// Each call's matrix, column by column, as OpenGL's and GLU's manual pages
// give it for these arguments, worked out by hand; the layer works in float.
TEST(GlRecorder, MatrixCallsMultiplyByTheManualPagesMatrices) {
    struct Case {
        const char* what;
        void (*call)();
        std::array<double, 16> want;
    };
    const Case cases[] = {
        // a third of a turn about the diagonal: x to y, y to z, z to x
        {"glRotatef", [] { glRotatef(120, 2, 2, 2); }, {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
        {"glRotated, no axis", [] { glRotated(30, 0, 0, 0); }, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"glFrustum", [] { glFrustum(-1, 3, -2, 2, 1, 5); },
         {.5, 0, 0, 0, 0, .5, 0, 0, .5, 0, -1.5, -1, 0, 0, -2.5, 0}},
        {"glOrtho", [] { glOrtho(0, 4, 0, 2, -1, 1); }, {.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, -1, -1, 0, 1}},
        {"gluPerspective", [] { gluPerspective(90, 2, 1, 3); }, {.5, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0}},
        // from x = 2 along +x: +z is to the right
        {"gluLookAt", [] { gluLookAt(2, 0, 0, 3, 0, 0, 0, 1, 0); }, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 2, 1}},
        // straight up with y up: no side, the scene squashed onto the line of sight
        {"gluLookAt, up along the view", [] { gluLookAt(0, 0, 0, 0, 1, 0, 0, 1, 0); },
         {0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        glrec::recorder().reset();
        c.call();
        const glrec::Mat4 got = glrec::recorder().modelview();
        for (int i = 0; i < 16; ++i) EXPECT_NEAR(got.m[i], c.want[i], 1e-6) << c.what << ", entry " << i;
    }
}

}  // namespace
