// The frame inspector over a recording device: a frame's calls as a tree
// with the lines that made them, the state after each, and the frame drawn
// again up to a call. This file is built as the pages are, its calls noting
// their lines (GL/source_lines.h).
#include <gtest/gtest.h>

#include <GL/glu.h>
#include <GL/glut.h>

#include <cstring>
#include <string>
#include <vector>

#include "context.h"
#include "current.h"
#include "frame_tree.h"
#include "probe.h"
#include "recording_backend.h"

namespace {

using namespace ff;
using Entries = std::vector<FrameInspector::Entry>;

struct Window {
    RecordingBackend device;
    Probe probe{device};
    Context gl{probe};
    FrameInspector inspector;
    Window() { make_current(&gl); }
    ~Window() { make_current(nullptr); }
};

std::size_t find(const Entries& e, const char* name, std::size_t from = 0) {
    for (std::size_t i = from; i < e.size(); ++i)
        if (!std::strcmp(e[i].name, name)) return i;
    ADD_FAILURE() << name << " not captured";
    return 0;
}

std::string source(const FrameInspector::Entry& e) {
    return e.file ? std::string(e.file).substr(std::string(e.file).rfind('/') + 1) + ":" + std::to_string(e.line) : "";
}

std::string here(int line) { return "frame_tree_test.cpp:" + std::to_string(line); }

TEST(FrameInspector, NestsTheFramesCallsUnderTheirGroupsListsAndShapesEachWithItsLine) {
    Window w;
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    const int rotated = __LINE__ + 1;
    glRotatef(30, 0, 1, 0);
    glBegin(GL_TRIANGLES);
    glVertex3f(0, 0, -1), glVertex3f(1, 0, -1), glVertex3f(0, 1, -1);
    glEnd();
    glEndList();
    GLUquadric* quad = gluNewQuadric();

    w.inspector.start(w.gl, w.probe);
    const int pushed = __LINE__ + 1;
    glPushMatrix();
    glBegin(GL_QUADS);
    glVertex3f(0, 0, -2);
    glVertex3f(1, 0, -2);
    glVertex3f(1, 1, -2);
    glVertex3f(0, 1, -2);
    glEnd();
    glPopMatrix();
    const int called = __LINE__ + 1;
    glCallList(list);
    const int sphere = __LINE__ + 1;
    gluSphere(quad, 1, 6, 4);
    glutSolidCube(1);
    w.inspector.finish();
    gluDeleteQuadric(quad);

    const Entries& e = w.inspector.entries();
    const std::size_t push = find(e, "glPushMatrix"), begin = find(e, "glBegin"), pop = find(e, "glPopMatrix");
    EXPECT_EQ(push, 0u);
    EXPECT_EQ(e[push].parent, FrameInspector::kNone);
    EXPECT_EQ(e[begin].parent, push);
    EXPECT_EQ(e[begin].end, begin + 6);  // four vertices and the glEnd folded under it
    EXPECT_EQ(e[begin + 4].parent, begin);
    EXPECT_EQ(e[pop].parent, push);  // a group ends with its closing call
    EXPECT_EQ(e[push].end, pop + 1);
    EXPECT_EQ(source(e[push]), here(pushed));
    EXPECT_EQ(source(e[begin + 2]), here(pushed + 3));
    EXPECT_EQ(e[begin + 5].triangles, 2u);  // the quad, sent at its glEnd

    const std::size_t call = find(e, "glCallList");
    EXPECT_EQ(source(e[call]), here(called));
    const std::size_t rotate = find(e, "glRotatef", call);
    EXPECT_EQ(e[rotate].parent, call);
    EXPECT_TRUE(e[rotate].replayed);
    EXPECT_EQ(source(e[rotate]), here(rotated));  // where the list was written
    EXPECT_EQ(e[call].end, rotate + 6);           // the rotation and the triangle's five calls

    const std::size_t ball = find(e, "gluSphere");
    EXPECT_EQ(e[ball].parent, FrameInspector::kNone);
    std::size_t ball_triangles = e[ball].triangles;  // drawn as one shape, or by the calls under it
    for (std::size_t i = ball + 1; i < e[ball].end; ++i) {
        EXPECT_NE(e[i].parent, FrameInspector::kNone);
        EXPECT_EQ(source(e[i]), here(sphere));  // made on its behalf: the sphere's line
        ball_triangles += e[i].triangles;
    }
    EXPECT_GE(ball_triangles, 6u * 4);  // a triangle at least for each slice of each stack
    const std::size_t cube = find(e, "glutSolidCube");
    EXPECT_EQ(e[cube].end, cube + 1);
    EXPECT_EQ(e[cube].triangles, 12u);
    const FrameInspector::Summary s = w.inspector.summary();
    EXPECT_EQ(s.calls, e.size());
    EXPECT_EQ(s.triangles, 2 + 1 + ball_triangles + 12);
}

// A GLUT shape counts what the desktop's GLUT sends for it: each strip's
// vertices once and every triangle the strips make, the collapsed ones at
// the poles too; the same when a display list replays it. A quadric, drawn
// at once outside a list, counts the glVertex calls it stands for.
TEST(FrameInspector, CountsAShapeAsTheDesktopsDrawsOfItDo) {
    Window w;
    GLUquadric* quad = gluNewQuadric();
    // Apart: a list's geometry goes to the device as one buffer.
    const GLuint list = glGenLists(2);
    glNewList(list, GL_COMPILE);
    glutSolidSphere(1, 10, 8);
    glEndList();
    glNewList(list + 1, GL_COMPILE);
    gluSphere(quad, 1, 6, 4);
    glEndList();
    glTranslatef(0, 0, -5);
    w.inspector.start(w.gl, w.probe);
    glutSolidSphere(1, 10, 8);
    glCallList(list);
    glCallList(list + 1);
    glutWireCube(1);
    gluSphere(quad, 1, 6, 4);
    w.inspector.finish();
    gluDeleteQuadric(quad);

    const Entries& e = w.inspector.entries();
    const std::size_t direct = find(e, "glutSolidSphere"), replayed = find(e, "glutSolidSphere", direct + 1);
    const std::size_t cube = find(e, "glutWireCube");
    EXPECT_TRUE(e[replayed].replayed);
    for (const std::size_t ball : {direct, replayed}) {
        EXPECT_EQ(e[ball].vertices, 8u * 22);  // 8 stacks, a strip of 11 pairs each
        EXPECT_EQ(e[ball].triangles, 8u * 20);
    }
    EXPECT_EQ(e[cube].vertices, 6u * 4);  // a loop round each face
    EXPECT_EQ(e[cube].triangles, 0u);

    // A fan of 1 + 7 at each pole, and a strip of 7 pairs for each of the 2 stacks between.
    const std::size_t kBallVertices = 2 * 8 + 2 * 14, kBallTriangles = 2 * 6 + 2 * 12;
    const std::size_t listed = find(e, "gluSphere"), direct_ball = find(e, "gluSphere", listed + 1);
    std::size_t listed_vertices = 0, listed_triangles = 0;
    for (std::size_t i = listed; i < e[listed].end; ++i) {
        listed_vertices += e[i].vertices;
        listed_triangles += e[i].triangles;
    }
    EXPECT_EQ(listed_vertices, kBallVertices);  // its glVertex calls, kept by the list
    EXPECT_EQ(listed_triangles, kBallTriangles);
    EXPECT_EQ(e[direct_ball].vertices, kBallVertices);
    EXPECT_EQ(e[direct_ball].triangles, kBallTriangles);

    const FrameInspector::Summary s = w.inspector.summary();
    EXPECT_EQ(s.vertices, 2 * 8 * 22 + 6 * 4u + 2 * kBallVertices);
    EXPECT_EQ(s.triangles, 2 * 8 * 20u + 2 * kBallTriangles);
}

TEST(FrameInspector, KeepsTheMatricesInForceAfterEachCallAsTheLayerHasThem) {
    Window w;
    w.inspector.start(w.gl, w.probe);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(60, 1.5, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(1, 2, 3, 0, 0, 0, 0, 1, 0);
    glRotatef(25, 0, 0, 1);
    GLfloat modelview[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glTranslatef(5, 0, 0);  // after the question: not in its answer
    w.inspector.finish();

    const Entries& e = w.inspector.entries();
    const FrameInspector::State& at = w.inspector.states()[e[find(e, "glGetFloatv")].state];
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(at.modelview[i], modelview[i]) << i;
        EXPECT_FLOAT_EQ(at.projection[i], projection[i]) << i;
    }
    const FrameInspector::State& last = w.inspector.states()[e.back().state];
    EXPECT_NE(last.modelview[12], modelview[12]);
}

TEST(FrameInspector, DrawsTheFrameAgainUpToACallAndFindsTheCallBehindADrawsColour) {
    Window w;
    w.inspector.start(w.gl, w.probe);
    glClear(GL_COLOR_BUFFER_BIT);
    for (float z : {-2.f, -3.f, -4.f}) {
        glBegin(GL_TRIANGLES);
        glVertex3f(0, 0, z), glVertex3f(1, 0, z), glVertex3f(0, 1, z);
        glEnd();
        glColor3f(1, 0, 0);  // a change between: each group is a draw of its own
    }
    w.inspector.finish();
    const Entries& e = w.inspector.entries();
    ASSERT_EQ(w.inspector.summary().draws, 3u);

    const std::size_t second = find(e, "glBegin", find(e, "glBegin") + 1);
    w.device.draws.clear();
    w.inspector.show(w.device, second, {});
    EXPECT_EQ(w.device.draws.size(), 2u);  // the first two groups, none after
    w.device.draws.clear();
    w.inspector.show(w.device, second, {second});
    EXPECT_EQ(w.device.draws.size(), 3u);  // and the second once more, highlighted
    EXPECT_FALSE(w.device.draws.back().params.lighting);
    w.device.draws.clear();
    w.inspector.show(w.device, FrameInspector::kNone, {});
    EXPECT_EQ(w.device.draws.size(), 3u);

    w.device.draws.clear();
    w.inspector.draw_ids(w.device);
    ASSERT_EQ(w.device.draws.size(), 3u);
    const float* id = w.device.draws[1].vertices[0].color;
    const unsigned char rgb[3] = {static_cast<unsigned char>(id[0] * 255 + 0.5f),
                                  static_cast<unsigned char>(id[1] * 255 + 0.5f),
                                  static_cast<unsigned char>(id[2] * 255 + 0.5f)};
    EXPECT_EQ(w.inspector.pick(rgb), second);  // the group, not its glEnd
    const unsigned char background[3] = {0, 0, 0};
    EXPECT_EQ(w.inspector.pick(background), FrameInspector::kNone);
}

}  // namespace
