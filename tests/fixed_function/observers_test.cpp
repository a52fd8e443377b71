// What watches a context: the probe between it and its device, and the
// observers of its calls.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include <glm/ext/matrix_transform.hpp>

#include "context.h"
#include "probe.h"
#include "recording_backend.h"

namespace {

using namespace ff;

void square(Context& gl, float z) {
    gl.begin(GL_QUADS);
    gl.vertex(0, 0, z);
    gl.vertex(1, 0, z);
    gl.vertex(1, 1, z);
    gl.vertex(0, 1, z);
    gl.end();
}

TEST(Probe, HandsEverythingOnAndCapturesWhatTheDeviceWouldDrawOfAFrame) {
    RecordingBackend device;
    Probe probe(device);
    Context gl(probe);
    gl.matrix_mode(GL_PROJECTION);
    gl.load_matrix(perspective(90, 1, 1, 10));
    gl.matrix_mode(GL_MODELVIEW);
    const unsigned list = gl.gen_lists(1);
    gl.new_list(list, GL_COMPILE);
    square(gl, -3);
    gl.end_list();

    probe.start_capture();
    EXPECT_TRUE(probe.capturing());
    square(gl, -2);
    gl.call_list(list);  // from a buffer on the device: the probe's copy stands for it
    gl.set_enabled(GL_CULL_FACE, true);
    gl.cull_face(GL_FRONT);  // the square faces the eye: culled
    square(gl, -4);
    gl.present();
    const FrameCapture frame = probe.end_capture();
    EXPECT_FALSE(probe.capturing());

    EXPECT_EQ(device.draws.size(), 3u);  // all three reached the device
    EXPECT_EQ(frame.draws, 3u);
    EXPECT_EQ(frame.indices.size(), 12u);  // the culled one left out of the floor
    for (const ClipVertex& v : frame.vertices) EXPECT_TRUE(v.pos[3] == 2 || v.pos[3] == 3) << v.pos[3];
    EXPECT_TRUE(device.faults.empty());
}

struct Log : CallObserver {
    std::vector<std::string> calls;
    std::vector<unsigned> errors;
    void called(const Call& c) override {
        calls.push_back(std::string(c.depth ? "  " : "") + c.name + (c.replayed ? " (replayed)" : ""));
    }
    void raised(unsigned e) override { errors.push_back(e); }
};

TEST(Observers, HearEachCallAgainWhenItsListRunsAndEveryErrorInOrder) {
    RecordingBackend device;
    Context gl(device);
    Log log;
    gl.attach(log);
    gl.new_list(1, GL_COMPILE);
    gl.notify({"glTranslatef", {1, 0, 0}, {}});  // as the entry point tells, then records
    gl.record([](Context& c) { c.mult_matrix(glm::translate(Mat4(1), {1, 0, 0})); });
    gl.end_list();
    log.calls.clear();
    gl.call_list(1);
    gl.call_list(1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"glTranslatef (replayed)", "glTranslatef (replayed)"}));
    EXPECT_FLOAT_EQ(gl.modelview()[3][0], 2);

    gl.pop_matrix();  // nothing pushed
    gl.pop_matrix();
    EXPECT_EQ(log.errors, (std::vector<unsigned>{GL_STACK_UNDERFLOW, GL_STACK_UNDERFLOW}));
    EXPECT_EQ(gl.take_error(), unsigned(GL_STACK_UNDERFLOW));  // glGetError still hands out one
    EXPECT_EQ(gl.take_error(), unsigned(GL_NO_ERROR));

    gl.detach(log);
    gl.call_list(1);
    EXPECT_EQ(log.calls.size(), 2u);
}

}  // namespace
