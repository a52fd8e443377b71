/*
 * Turns a glBegin/glEnd run of vertices into index lists of independent points, lines or
 * triangles, dropping incomplete trailing primitives, and re-splits a quad already split along
 * 0-2.
 */
#include "assembly.h"

#include <GL/gl.h>

#include <algorithm>

namespace ff {

Decomposed decompose(unsigned mode, int n, QuadSplit split) {
    Decomposed d{Prim::triangles, {}};
    auto& o = d.order;
    auto tri = [&](int a, int b, int c) { o.insert(o.end(), {a, b, c}); };
    switch (mode) {
        case GL_POINTS:
            d.prim = Prim::points;
            for (int i = 0; i < n; ++i) o.push_back(i);
            break;
        case GL_LINES:
            d.prim = Prim::lines;
            for (int i = 0; i + 1 < n; i += 2) o.insert(o.end(), {i, i + 1});
            break;
        case GL_LINE_STRIP:
        case GL_LINE_LOOP:
            d.prim = Prim::lines;
            for (int i = 0; i + 1 < n; ++i) o.insert(o.end(), {i, i + 1});
            // A loop closes back to vertex 0 only with three or more vertices.
            if (mode == GL_LINE_LOOP && n > 2) o.insert(o.end(), {n - 1, 0});
            break;
        case GL_TRIANGLES:
            for (int i = 0; i + 2 < n; i += 3) tri(i, i + 1, i + 2);
            break;
        // Four vertices give the triangles (0,1,2) and (2,1,3).
        case GL_TRIANGLE_STRIP:
            // Every other triangle swaps its first two vertices to keep the strip's winding.
            for (int i = 0; i + 2 < n; ++i) tri(i + (i & 1), i + 1 - (i & 1), i + 2);
            break;
        case GL_TRIANGLE_FAN:
        case GL_POLYGON:
            // n vertices give n-2 triangles sharing vertex 0: a pentagon yields (0,1,2), (0,2,3),
            // (0,3,4).
            for (int i = 1; i + 1 < n; ++i) tri(0, i, i + 1);
            break;
        case GL_QUADS:
            for (int i = 0; i + 3 < n; i += 4) {
                if (split == QuadSplit::diagonal_02) {
                    tri(i, i + 1, i + 2);
                    tri(i, i + 2, i + 3);
                } else {
                    tri(i, i + 1, i + 3);
                    tri(i + 1, i + 2, i + 3);
                }
            }
            break;
        case GL_QUAD_STRIP:
            // Each step of two adds one quad: vertices 0..3 give (2,0,3) and (0,1,3).
            for (int i = 0; i + 3 < n; i += 2) {
                tri(i + 2, i, i + 3);
                tri(i, i + 1, i + 3);
            }
            break;
        default:
            break;
    }
    return d;
}

void resplit_quad(unsigned* six) {
    // Expects decompose's 0-2 order (a,b,c,a,c,d), so entries 0, 1, 2 and 5 are the four corners;
    // the result is (a,b,d,b,c,d).
    const unsigned a = six[0], b = six[1], c = six[2], d = six[5];
    const unsigned split[6] = {a, b, d, b, c, d};
    std::copy(split, split + 6, six);
}

}  // namespace ff
