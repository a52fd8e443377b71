// castle_world: a castle and its village, explored in first person while a
// tune plays in a loop. Walking, turning and looking go on while their key
// is held. Its keys and mouse are in castle_world.keys.

#include <GL/glut.h>

#include "command_line.h"
#include "memory_tuning.h"
#include "music.h"
#include "shell.h"
#include "state.h"

namespace {
constexpr int kWindowX = 100;
constexpr int kWindowY = 100;

constexpr scenes::HelpRow kHelp[] = {
#include "castle_world.keys"
};
}  // namespace

int main(int argc, char** argv) {
    if (scenes::answer_info_request(argc, argv, "castle_world", kHelp)) return 0;
    keep_freed_memory();
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(kWindowX, kWindowY);
    glutInitWindowSize(castle_world::kWindowWidth, castle_world::kWindowHeight);
    glutCreateWindow(castle_world::kWindowTitle);
    castle_world::initScene();
    castle_world::register_callbacks();
    // Last, so a missing image ends start-up before any sound is opened.
    castle_world::Music music(castle_world::kMusicFile);
    glutMainLoop();
    return 0;
}
