// The frame check switched on, as the soak runs a program: SCENES_FRAME_CHECK
// names the log, set by CTest before the process starts.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "frame_check.h"
#include "gl_recorder.h"

namespace {

std::vector<std::string> lines_of(const char* path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(FrameLog, EachFrameALineTheSoakReadsWithItsErrorsAndSwitches) {
    const char* path = std::getenv("SCENES_FRAME_CHECK");
    ASSERT_NE(path, nullptr) << "run through CTest, which sets SCENES_FRAME_CHECK";
    glrec::recorder();
    ASSERT_TRUE(scenes::frame_check_on());
    testing::internal::CaptureStderr();
    { const scenes::CheckedFrame frame; }
    // Held across the second frame's end: the log's heap must count it.
    constexpr std::size_t kHeld = 4 << 20;
    std::vector<char> held;
    {
        const scenes::CheckedFrame frame;
        glEnable(GL_LIGHTING);
        glMatrixMode(GL_TEXTURE_2D);  // not a matrix stack
        held.assign(kHeld, 1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "frame 2: GL error 0x0500\n");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the check takes the frame's errors";
    glDisable(GL_LIGHTING);

    // number, end and work in milliseconds, errors, switches, primitives (the stand-in counts none), heap bytes
    // in use, samples drawn (none counted either) (tests/web/soak_desktop.mjs)
    struct Line {
        long number;
        double end, work;
        int errors;
        unsigned state;
        unsigned long primitives;
        unsigned long long heap;
        unsigned long samples;
    };
    std::vector<Line> read;
    for (const std::string& text : lines_of(path)) {
        Line l{};
        char rest = 0;
        ASSERT_EQ(std::sscanf(text.c_str(), "%ld %lf %lf %d %u %lu %llu %lu%c", &l.number, &l.end, &l.work, &l.errors,
                              &l.state, &l.primitives, &l.heap, &l.samples, &rest),
                  8)
            << text;
        read.push_back(l);
    }
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].number, 1);
    EXPECT_EQ(read[1].number, 2);
    EXPECT_EQ(read[0].errors, 0);
    EXPECT_EQ(read[1].errors, 1);
    EXPECT_LE(read[0].end, read[1].end);
    EXPECT_GE(read[0].work, 0);
    EXPECT_NE(read[0].state, read[1].state) << "the second frame ended with the lighting on";
    EXPECT_GE(read[1].heap, read[0].heap + kHeld) << "what a frame leaves allocated shows in the heap";
}

}  // namespace
