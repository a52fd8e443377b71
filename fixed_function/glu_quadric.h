#pragma once
// GLU's quadric object, which <GL/glu.h> leaves opaque. Only smooth normals,
// filled and facing out: what the programs ask of quadrics.

struct GLUquadric {
    bool textured = false;  // gluQuadricTexture
};
