#include "frame_check.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

#include "gl_recorder.h"

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

TEST(FrameCheck, TakesTheFramesErrorAndNamesItWithTheFrameOnce) {
    glrec::recorder();
    glMatrixMode(GL_TEXTURE_2D);  // not a matrix stack
    CaptureStderr();
    EXPECT_EQ(scenes::CheckedFrame::take_gl_errors(7), 1);
    EXPECT_EQ(GetCapturedStderr(), "frame 7: GL error 0x0500\n");
    CaptureStderr();
    // The first call took the only error, so frame 8 finds none and prints nothing.
    EXPECT_EQ(scenes::CheckedFrame::take_gl_errors(8), 0);
    EXPECT_EQ(GetCapturedStderr(), "");
}

TEST(FrameCheck, SwitchedOffItLeavesTheErrorsToTheProgram) {
    glrec::recorder();
    // The test needs SCENES_FRAME_CHECK unset in its environment, or the frame would take the
    // error itself.
    ASSERT_FALSE(scenes::frame_check_on()) << "SCENES_FRAME_CHECK is set for the tests";
    CaptureStderr();
    { const scenes::CheckedFrame frame; glMatrixMode(GL_TEXTURE_2D); }
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(glGetError(), GLenum(GL_INVALID_ENUM));
}

TEST(FrameCheck, StateTellsApartFramesDrawnWithAndWithoutALightOrTheLighting) {
    glrec::recorder();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    const unsigned lit = scenes::CheckedFrame::state_signature();
    glDisable(GL_LIGHT0);
    const unsigned dark = scenes::CheckedFrame::state_signature();
    glDisable(GL_LIGHTING);
    const unsigned unlit = scenes::CheckedFrame::state_signature();
    EXPECT_NE(lit, dark);
    EXPECT_NE(dark, unlit);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // Switching both back on gives exactly the first signature, so it follows the switches as they
    // stand, not the way they got there.
    EXPECT_EQ(scenes::CheckedFrame::state_signature(), lit);
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT0);
}

}  // namespace
