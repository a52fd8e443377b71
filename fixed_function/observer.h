#pragma once
// Who watches a frame: the calls a program makes, as it wrote them, handed to
// observers (a test's view of what was drawn, a frame inspector) before the
// context runs them. With none attached a call costs one test of a flag.

#include <cstddef>
#include <string>
#include <vector>

namespace ff {

struct Call {
    const char* name;          // the entry point: "glTranslatef", "gluSphere", "glutSolidCube"...
    std::vector<double> args;  // numbers as passed, enums as their values, a vector parameter's values in order
    std::string text;          // a string argument, if any
    // The pointer a call hands over (an image, a quadric), valid only while
    // observers are told of the call; null in a display list's replay.
    const void* data = nullptr;
    // 0 for the program's own call; 1 for a call the layer makes on its
    // behalf (a quadric's vertices, an evaluator's), and so on.
    int depth = 0;
    bool replayed = false;  // from a display list that glCallList runs
    int list = 0;  // how many display lists deep its replay runs
    // Where the program wrote it, in the page build (GL/source_lines.h); null
    // for a call made on a call's behalf, and elsewhere.
    const char* file = nullptr;
    int line = 0;
    // A GLUT shape's: the vertices its draws name, as the desktop's GLUT
    // sends them (it makes no call for each).
    std::size_t vertices = 0;
};

class CallObserver {
public:
    virtual ~CallObserver() = default;
    // Before the context runs the call.
    virtual void called(const Call& call) = 0;
    // Each error a call raises, in order, even while an earlier one waits
    // for glGetError.
    virtual void raised(unsigned) {}
};

}  // namespace ff
