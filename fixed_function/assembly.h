#pragma once
// How OpenGL's primitives fall apart into independent points, lines and triangles.

#include <vector>

#include "backend.h"

namespace ff {

struct Decomposed {
    Prim prim;
    std::vector<int> order;  // indices into the glBegin/glEnd vertices, 1, 2 or 3 per primitive
};

// Which diagonal a quad is split along: the desktop's rasterizer takes 0-2
// for a draw it need not clip and 1-3 for one it clips or keeps in a list,
// and a quad that is no parallelogram maps its texture by the choice.
enum class QuadSplit { diagonal_02, diagonal_13 };

// mode is GL_POINTS ... GL_POLYGON; incomplete trailing primitives are dropped.
Decomposed decompose(unsigned mode, int count, QuadSplit split = QuadSplit::diagonal_02);

// A quad's six indices, as split along 0-2, split along 1-3 instead.
void resplit_quad(unsigned* six);

}  // namespace ff
