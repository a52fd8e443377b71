/*
 * Draws boxes and spheres with OpenGL and GLUT, each between its own matrix push and pop, so the
 * caller's model-view matrix comes back unchanged.
 */
#include "shapes.h"

#include <GL/glut.h>

namespace snow_room {

void caixa(Vec3 c, Vec3 size) {
    glPushMatrix();
    glTranslatef(c.x, c.y, c.z);
    glScalef(size.x, size.y, size.z);
    glutSolidCube(1);
    glPopMatrix();
}

void caixa(const Peca& p) { caixa(p.at, p.size); }

void esfera(Vec3 c, double r, int slices, int stacks) {
    glPushMatrix();
    glTranslatef(c.x, c.y, c.z);
    glutSolidSphere(r, slices, stacks);
    glPopMatrix();
}

}  // namespace snow_room
