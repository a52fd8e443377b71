// building_tour: a textured walk-through of a two-storey university
// building. The presentation tour flies around it, opens the gates and goes
// in through the rooms and corridors, then starts over. Its keys are in
// building_tour.keys.

#include <GL/glut.h>

#include "command_line.h"
#include "memory_tuning.h"
#include "shell.h"

namespace {
constexpr int kWindowX = 0;
constexpr int kWindowY = 0;

constexpr scenes::HelpRow kHelp[] = {
#include "building_tour.keys"
};
}  // namespace

int main(int argc, char** argv) {
    if (scenes::answer_info_request(argc, argv, "building_tour", kHelp)) return 0;
    keep_freed_memory();
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(building_tour::kWindowWidth, building_tour::kWindowHeight);
    glutInitWindowPosition(kWindowX, kWindowY);
    glutCreateWindow(building_tour::kWindowTitle);
    building_tour::InitGL();
    glutDisplayFunc(building_tour::display);
    glutReshapeFunc(building_tour::reshape);
    glutKeyboardFunc(building_tour::keyboard);
    glutMainLoop();
    return 0;
}
