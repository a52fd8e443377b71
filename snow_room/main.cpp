// snow_room: a lit living room, open towards the viewer, with a ceiling fan
// and a door in the back wall; through the door, a yard with a snowman and
// snow falling in the moonlight. Its keys are in snow_room.keys.

#include <GL/glut.h>

#include <cstdio>

#include "command_line.h"
#include "memory_tuning.h"
#include "shell.h"

namespace {
constexpr scenes::HelpRow kHelp[] = {
#include "snow_room.keys"
};
}  // namespace

int main(int argc, char** argv) {
    if (scenes::answer_info_request(argc, argv, "snow_room", kHelp)) return 0;
    keep_freed_memory();
    // Flushed at once, so a reader on a pipe sees it while the window is open.
    std::fputs("iniciou", stdout);
    std::fflush(stdout);

    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(snow_room::kWindowWidth, snow_room::kWindowHeight);
    glutInitWindowPosition(snow_room::kWindowX, snow_room::kWindowY);
    glutCreateWindow(snow_room::kWindowTitle);
    glutKeyboardFunc(snow_room::keyboard);
    glutReshapeFunc(snow_room::myReshape);
    snow_room::init();
    glutDisplayFunc(snow_room::display);
    glutMainLoop();
    return 0;
}
