/*
 * Declares the GLU calls that glu.cpp defines, together with GLU's error and normal-mode codes and
 * the opaque quadric handle.
 */
#pragma once
// The GLU subset this project's programs call, for the browser build.

#include <GL/gl.h>

#ifdef __cplusplus
extern "C" {
#endif

// Kept apart from GL's 0x0500 to 0x0505 codes because gluErrorString names both sets in one
// switch, where equal case values would not compile.
#define GLU_INVALID_ENUM 100900
#define GLU_INVALID_VALUE 100901
#define GLU_OUT_OF_MEMORY 100902

// gluQuadricNormals only reports these to observers. The quadric keeps no normals setting, and its
// strips carry a normal for every vertex.
#define GLU_SMOOTH 100000
#define GLU_FLAT 100001
#define GLU_NONE 100002

typedef struct GLUquadric GLUquadric;
// The older name for the same handle, so either spelling compiles.
typedef GLUquadric GLUquadricObj;

GLUquadric* gluNewQuadric(void);
void gluDeleteQuadric(GLUquadric* quad);
void gluQuadricTexture(GLUquadric* quad, GLboolean texture);
void gluQuadricNormals(GLUquadric* quad, GLenum normal);
// With a null quadric the call is still reported to observers, but nothing is drawn.
void gluSphere(GLUquadric* quad, GLdouble radius, GLint slices, GLint stacks);
void gluCylinder(GLUquadric* quad, GLdouble base, GLdouble top, GLdouble height, GLint slices, GLint stacks);

void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);
void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY, GLdouble centerZ,
               GLdouble upX, GLdouble upY, GLdouble upZ);
void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top);
// Returns 0 on success, GLU_INVALID_ENUM or GLU_INVALID_VALUE for bad arguments, and
// GL_INVALID_OPERATION when there is no current context.
GLint gluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format,
                        GLenum type, const void* data);
const GLubyte* gluErrorString(GLenum error);

#ifdef __cplusplus
}
#endif

// The page build notes where each call is written (source_lines.h).
#ifdef FF_SOURCE_LINES
#include <GL/source_lines.h>
#define gluNewQuadric FF_AT_SOURCE(gluNewQuadric)
#define gluDeleteQuadric FF_AT_SOURCE(gluDeleteQuadric)
#define gluQuadricTexture FF_AT_SOURCE(gluQuadricTexture)
#define gluQuadricNormals FF_AT_SOURCE(gluQuadricNormals)
#define gluSphere FF_AT_SOURCE(gluSphere)
#define gluCylinder FF_AT_SOURCE(gluCylinder)
#define gluPerspective FF_AT_SOURCE(gluPerspective)
#define gluLookAt FF_AT_SOURCE(gluLookAt)
#define gluOrtho2D FF_AT_SOURCE(gluOrtho2D)
#define gluBuild2DMipmaps FF_AT_SOURCE(gluBuild2DMipmaps)
#define gluErrorString FF_AT_SOURCE(gluErrorString)
#endif
