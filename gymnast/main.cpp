// gymnast: a figure of boxes and spheres in a box of walls, floor and sky.
// Single joints and the camera move from the keyboard, two degrees a press;
// the arrow keys and the menu play whole movements, each to its end before
// the next key is read. Its keys and menu are in gymnast.keys.

#include <GL/glut.h>

#include "command_line.h"
#include "memory_tuning.h"
#include "shell.h"

namespace {
constexpr scenes::HelpRow kHelp[] = {
#include "gymnast.keys"
};
}  // namespace

int main(int argc, char** argv) {
    if (scenes::answer_info_request(argc, argv, "gymnast", kHelp)) return 0;
    keep_freed_memory();
    gymnast::RitmoJanela ritmo;
    gymnast::inicia(&argc, argv, ritmo);
    glutMainLoop();
    return 0;
}
