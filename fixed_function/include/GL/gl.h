/*
 * Declares the OpenGL types, constants and entry points that programs and the GLU and GLUT layers
 * compile against, using OpenGL's own enum values so code written for desktop headers keeps its
 * meaning. When FF_SOURCE_LINES is defined, the tail of the header renames each entry point
 * through FF_AT_SOURCE. The declarations come first, so they keep the plain names, while every use
 * after the include is rewritten.
 */
#pragma once
// The OpenGL 1.1 subset this project's programs call, for the browser build.
// Values are OpenGL's own.

#ifdef __cplusplus
extern "C" {
#endif

// Unsigned int, wide enough for GLU's codes near 100000. glu.cpp widens these to double for the
// notes it sends observers.
typedef unsigned int GLenum;
// One byte. gluQuadricTexture compares it with 0 rather than GL_TRUE, so any nonzero value turns
// texturing on.
typedef unsigned char GLboolean;
typedef unsigned int GLbitfield;
typedef signed char GLbyte;
typedef short GLshort;
typedef int GLint;
// Signed, so the width < 1 and height < 1 tests in gluBuild2DMipmaps reject negative sizes as well
// as zero.
typedef int GLsizei;
typedef unsigned char GLubyte;
typedef unsigned short GLushort;
typedef unsigned int GLuint;
typedef float GLfloat;
typedef float GLclampf;
typedef double GLdouble;
typedef double GLclampd;
typedef void GLvoid;

#define GL_FALSE 0
#define GL_TRUE 1
#define GL_NO_ERROR 0
// gluErrorString gives GL_INVALID_ENUM, GL_INVALID_VALUE and GL_OUT_OF_MEMORY the same text as the
// GLU codes of the same names. GL_INVALID_OPERATION is also what gluBuild2DMipmaps returns when
// there is no current context.
#define GL_INVALID_ENUM 0x0500
#define GL_INVALID_VALUE 0x0501
#define GL_INVALID_OPERATION 0x0502
#define GL_STACK_OVERFLOW 0x0503
#define GL_STACK_UNDERFLOW 0x0504
#define GL_OUT_OF_MEMORY 0x0505

// A quadric strip's mode is one of these. It is passed to glBegin when the strips are sent call by
// call, and to ff::decompose when a quadric is cached as a mesh of triangles.
#define GL_POINTS 0x0000
#define GL_LINES 0x0001
#define GL_LINE_LOOP 0x0002
#define GL_LINE_STRIP 0x0003
#define GL_TRIANGLES 0x0004
#define GL_TRIANGLE_STRIP 0x0005
#define GL_TRIANGLE_FAN 0x0006
#define GL_QUADS 0x0007
#define GL_QUAD_STRIP 0x0008
#define GL_POLYGON 0x0009

#define GL_DEPTH_BUFFER_BIT 0x00000100
#define GL_COLOR_BUFFER_BIT 0x00004000

#define GL_NEVER 0x0200
#define GL_LESS 0x0201
#define GL_EQUAL 0x0202
#define GL_LEQUAL 0x0203
#define GL_GREATER 0x0204
#define GL_NOTEQUAL 0x0205
#define GL_GEQUAL 0x0206
#define GL_ALWAYS 0x0207

// GL_ZERO and GL_ONE share 0 and 1 with GL_POINTS, GL_LINES, GL_FALSE and GL_TRUE. Each value is
// read only against the parameter it is passed to.
#define GL_ZERO 0
#define GL_ONE 1
#define GL_SRC_COLOR 0x0300
#define GL_ONE_MINUS_SRC_COLOR 0x0301
#define GL_SRC_ALPHA 0x0302
#define GL_ONE_MINUS_SRC_ALPHA 0x0303
#define GL_DST_ALPHA 0x0304
#define GL_ONE_MINUS_DST_ALPHA 0x0305

#define GL_FRONT 0x0404
#define GL_BACK 0x0405
#define GL_FRONT_AND_BACK 0x0408
#define GL_CW 0x0900
#define GL_CCW 0x0901

#define GL_POINT 0x1B00
#define GL_LINE 0x1B01
#define GL_FILL 0x1B02
#define GL_FLAT 0x1D00
#define GL_SMOOTH 0x1D01

#define GL_POINT_SMOOTH 0x0B10
#define GL_LINE_SMOOTH 0x0B20
#define GL_CULL_FACE 0x0B44
#define GL_LIGHTING 0x0B50
#define GL_LIGHT_MODEL_LOCAL_VIEWER 0x0B51
#define GL_LIGHT_MODEL_TWO_SIDE 0x0B52
#define GL_LIGHT_MODEL_AMBIENT 0x0B53
#define GL_COLOR_MATERIAL 0x0B57
#define GL_FOG 0x0B60
#define GL_DEPTH_TEST 0x0B71
#define GL_NORMALIZE 0x0BA1
#define GL_BLEND 0x0BE2
#define GL_DITHER 0x0BD0
#define GL_SCISSOR_TEST 0x0C11
#define GL_PERSPECTIVE_CORRECTION_HINT 0x0C50
// gluBuild2DMipmaps reads source rows padded to this alignment: 5 RGB pixels at alignment 4 take
// (15 + 3) / 4 * 4 = 16 bytes a row, of which 15 are copied. It then sets the alignment to 1 while
// the tightly packed levels upload and restores the saved value afterwards.
#define GL_UNPACK_ALIGNMENT 0x0CF5
#define GL_PACK_ALIGNMENT 0x0D05
// gluBuild2DMipmaps hands the context's limit to ff::mipmap_chain along with the base image.
#define GL_MAX_TEXTURE_SIZE 0x0D33
// The only target gluBuild2DMipmaps accepts. Any other returns GLU_INVALID_ENUM before the pixels
// are read.
#define GL_TEXTURE_2D 0x0DE1
#define GL_AUTO_NORMAL 0x0D80
#define GL_MAP2_COLOR_4 0x0DB0
#define GL_MAP2_NORMAL 0x0DB2
#define GL_MAP2_TEXTURE_COORD_2 0x0DB4
#define GL_MAP2_VERTEX_3 0x0DB7
#define GL_MAP2_VERTEX_4 0x0DB8
#define GL_RESCALE_NORMAL 0x803A

#define GL_DONT_CARE 0x1100
#define GL_FASTEST 0x1101
#define GL_NICEST 0x1102

#define GL_AMBIENT 0x1200
#define GL_DIFFUSE 0x1201
#define GL_SPECULAR 0x1202
#define GL_POSITION 0x1203
#define GL_SPOT_DIRECTION 0x1204
#define GL_SPOT_EXPONENT 0x1205
#define GL_SPOT_CUTOFF 0x1206
#define GL_CONSTANT_ATTENUATION 0x1207
#define GL_LINEAR_ATTENUATION 0x1208
#define GL_QUADRATIC_ATTENUATION 0x1209
#define GL_COMPILE 0x1300
#define GL_COMPILE_AND_EXECUTE 0x1301

#define GL_BYTE 0x1400
// The only pixel type gluBuild2DMipmaps accepts.
#define GL_UNSIGNED_BYTE 0x1401
#define GL_SHORT 0x1402
#define GL_UNSIGNED_SHORT 0x1403
#define GL_INT 0x1404
#define GL_UNSIGNED_INT 0x1405
#define GL_FLOAT 0x1406

#define GL_EMISSION 0x1600
#define GL_SHININESS 0x1601
#define GL_AMBIENT_AND_DIFFUSE 0x1602
#define GL_MODELVIEW 0x1700
#define GL_PROJECTION 0x1701
#define GL_TEXTURE 0x1702
#define GL_MODELVIEW_MATRIX 0x0BA6
#define GL_PROJECTION_MATRIX 0x0BA7
#define GL_VIEWPORT 0x0BA2

// gluBuild2DMipmaps counts 4 channels for GL_RGBA, 3 for GL_RGB, 2 for GL_LUMINANCE_ALPHA and 1
// for any other format, GL_ALPHA and GL_LUMINANCE included.
#define GL_ALPHA 0x1906
#define GL_RGB 0x1907
#define GL_RGBA 0x1908
#define GL_LUMINANCE 0x1909
#define GL_LUMINANCE_ALPHA 0x190A

#define GL_VENDOR 0x1F00
#define GL_RENDERER 0x1F01
#define GL_VERSION 0x1F02
#define GL_EXTENSIONS 0x1F03

#define GL_MODULATE 0x2100
#define GL_DECAL 0x2101
#define GL_TEXTURE_ENV_MODE 0x2200
#define GL_TEXTURE_ENV 0x2300
#define GL_NEAREST 0x2600
#define GL_LINEAR 0x2601
#define GL_NEAREST_MIPMAP_NEAREST 0x2700
#define GL_LINEAR_MIPMAP_NEAREST 0x2701
#define GL_NEAREST_MIPMAP_LINEAR 0x2702
#define GL_LINEAR_MIPMAP_LINEAR 0x2703
#define GL_TEXTURE_MAG_FILTER 0x2800
#define GL_TEXTURE_MIN_FILTER 0x2801
#define GL_TEXTURE_WRAP_S 0x2802
#define GL_TEXTURE_WRAP_T 0x2803
#define GL_CLAMP 0x2900
#define GL_REPEAT 0x2901
#define GL_CLAMP_TO_EDGE 0x812F
#define GL_REPLACE 0x1E01

// Consecutive, so GL_LIGHT0 + i names light i for i from 0 to 7.
#define GL_LIGHT0 0x4000
#define GL_LIGHT1 0x4001
#define GL_LIGHT2 0x4002
#define GL_LIGHT3 0x4003
#define GL_LIGHT4 0x4004
#define GL_LIGHT5 0x4005
#define GL_LIGHT6 0x4006
#define GL_LIGHT7 0x4007

#define GL_VERSION_1_1 1

// gluSphere and gluCylinder come through these while a display list is compiling. For each strip
// the list then records a glBegin, then per vertex glNormal3fv, glTexCoord2fv if textured, and
// glVertex3fv, then a glEnd.
void glBegin(GLenum mode);
void glEnd(void);
void glVertex2f(GLfloat x, GLfloat y);
void glVertex2i(GLint x, GLint y);
void glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void glVertex3fv(const GLfloat* v);
void glVertex3d(GLdouble x, GLdouble y, GLdouble z);
void glNormal3f(GLfloat x, GLfloat y, GLfloat z);
void glNormal3fv(const GLfloat* v);
void glColor3f(GLfloat r, GLfloat g, GLfloat b);
void glColor3fv(const GLfloat* v);
void glColor3ub(GLubyte r, GLubyte g, GLubyte b);
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void glColor4fv(const GLfloat* v);
void glTexCoord2f(GLfloat s, GLfloat t);
// After a quadric is drawn from its cached mesh, glu.cpp calls glNormal3fv and glTexCoord2fv with
// the last strip's last vertex. This leaves the current normal and texture coordinate as the
// call-by-call path would.
void glTexCoord2fv(const GLfloat* v);

void glMatrixMode(GLenum mode);
void glLoadIdentity(void);
void glLoadMatrixf(const GLfloat* m);
// gluPerspective and gluLookAt multiply onto the current matrix through this call, passing glm's
// column-major float array, which is the order this call reads.
void glMultMatrixf(const GLfloat* m);
void glPushMatrix(void);
void glPopMatrix(void);
void glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void glTranslated(GLdouble x, GLdouble y, GLdouble z);
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
void glScalef(GLfloat x, GLfloat y, GLfloat z);
void glScaled(GLdouble x, GLdouble y, GLdouble z);
// gluOrtho2D is this call with near -1 and far 1.
void glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f);
void glFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f);
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height);

void glEnable(GLenum cap);
void glDisable(GLenum cap);
GLboolean glIsEnabled(GLenum cap);
void glHint(GLenum target, GLenum mode);
void glShadeModel(GLenum mode);
void glPolygonMode(GLenum face, GLenum mode);
void glCullFace(GLenum mode);
void glFrontFace(GLenum mode);
void glDepthFunc(GLenum func);
void glDepthMask(GLboolean flag);
void glColorMask(GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha);
void glBlendFunc(GLenum sfactor, GLenum dfactor);
void glLineWidth(GLfloat width);
void glPointSize(GLfloat size);
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a);
void glClearDepth(GLclampd depth);
void glClear(GLbitfield mask);
void glFlush(void);
void glFinish(void);
GLenum glGetError(void);
void glGetIntegerv(GLenum pname, GLint* params);
void glGetFloatv(GLenum pname, GLfloat* params);
const GLubyte* glGetString(GLenum name);
void glPixelStorei(GLenum pname, GLint param);

void glLightf(GLenum light, GLenum pname, GLfloat param);
void glLightfv(GLenum light, GLenum pname, const GLfloat* params);
void glLightModelf(GLenum pname, GLfloat param);
void glLightModelfv(GLenum pname, const GLfloat* params);
void glLightModeli(GLenum pname, GLint param);
void glMaterialf(GLenum face, GLenum pname, GLfloat param);
void glMaterialfv(GLenum face, GLenum pname, const GLfloat* params);
void glColorMaterial(GLenum face, GLenum mode);

void glGenTextures(GLsizei n, GLuint* textures);
void glDeleteTextures(GLsizei n, const GLuint* textures);
void glBindTexture(GLenum target, GLuint texture);
void glTexImage2D(GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const GLvoid* pixels);
void glTexParameteri(GLenum target, GLenum pname, GLint param);
void glTexParameterf(GLenum target, GLenum pname, GLfloat param);
void glTexEnvi(GLenum target, GLenum pname, GLint param);
void glTexEnvf(GLenum target, GLenum pname, GLfloat param);

void glMap2f(GLenum target, GLfloat u1, GLfloat u2, GLint ustride, GLint uorder, GLfloat v1, GLfloat v2,
             GLint vstride, GLint vorder, const GLfloat* points);
void glMapGrid2f(GLint un, GLfloat u1, GLfloat u2, GLint vn, GLfloat v1, GLfloat v2);
void glEvalMesh2(GLenum mode, GLint i1, GLint i2, GLint j1, GLint j2);
void glEvalCoord2f(GLfloat u, GLfloat v);

GLuint glGenLists(GLsizei range);
// While a list compiles, the GLU quadrics skip their device-side cache and send their vertices
// through the immediate calls, so the list keeps them.
void glNewList(GLuint list, GLenum mode);
void glEndList(void);
void glCallList(GLuint list);
void glDeleteLists(GLuint list, GLsizei range);
GLboolean glIsList(GLuint list);

#ifdef __cplusplus
}
#endif

// The page build notes where each call is written (source_lines.h).
#ifdef FF_SOURCE_LINES
#include <GL/source_lines.h>
// These are object-like macros, so a call glBegin(GL_QUADS) becomes
// FF_AT_SOURCE(glBegin)(GL_QUADS), and any other use of the name after this point goes through the
// same renaming.
#define glBegin FF_AT_SOURCE(glBegin)
#define glEnd FF_AT_SOURCE(glEnd)
#define glVertex2f FF_AT_SOURCE(glVertex2f)
#define glVertex2i FF_AT_SOURCE(glVertex2i)
#define glVertex3f FF_AT_SOURCE(glVertex3f)
#define glVertex3fv FF_AT_SOURCE(glVertex3fv)
#define glVertex3d FF_AT_SOURCE(glVertex3d)
#define glNormal3f FF_AT_SOURCE(glNormal3f)
#define glNormal3fv FF_AT_SOURCE(glNormal3fv)
#define glColor3f FF_AT_SOURCE(glColor3f)
#define glColor3fv FF_AT_SOURCE(glColor3fv)
#define glColor3ub FF_AT_SOURCE(glColor3ub)
#define glColor4f FF_AT_SOURCE(glColor4f)
#define glColor4fv FF_AT_SOURCE(glColor4fv)
#define glTexCoord2f FF_AT_SOURCE(glTexCoord2f)
#define glTexCoord2fv FF_AT_SOURCE(glTexCoord2fv)
#define glMatrixMode FF_AT_SOURCE(glMatrixMode)
#define glLoadIdentity FF_AT_SOURCE(glLoadIdentity)
#define glLoadMatrixf FF_AT_SOURCE(glLoadMatrixf)
#define glMultMatrixf FF_AT_SOURCE(glMultMatrixf)
#define glPushMatrix FF_AT_SOURCE(glPushMatrix)
#define glPopMatrix FF_AT_SOURCE(glPopMatrix)
#define glTranslatef FF_AT_SOURCE(glTranslatef)
#define glTranslated FF_AT_SOURCE(glTranslated)
#define glRotatef FF_AT_SOURCE(glRotatef)
#define glRotated FF_AT_SOURCE(glRotated)
#define glScalef FF_AT_SOURCE(glScalef)
#define glScaled FF_AT_SOURCE(glScaled)
#define glOrtho FF_AT_SOURCE(glOrtho)
#define glFrustum FF_AT_SOURCE(glFrustum)
#define glViewport FF_AT_SOURCE(glViewport)
#define glEnable FF_AT_SOURCE(glEnable)
#define glDisable FF_AT_SOURCE(glDisable)
#define glIsEnabled FF_AT_SOURCE(glIsEnabled)
#define glHint FF_AT_SOURCE(glHint)
#define glShadeModel FF_AT_SOURCE(glShadeModel)
#define glPolygonMode FF_AT_SOURCE(glPolygonMode)
#define glCullFace FF_AT_SOURCE(glCullFace)
#define glFrontFace FF_AT_SOURCE(glFrontFace)
#define glDepthFunc FF_AT_SOURCE(glDepthFunc)
#define glDepthMask FF_AT_SOURCE(glDepthMask)
#define glColorMask FF_AT_SOURCE(glColorMask)
#define glBlendFunc FF_AT_SOURCE(glBlendFunc)
#define glLineWidth FF_AT_SOURCE(glLineWidth)
#define glPointSize FF_AT_SOURCE(glPointSize)
#define glClearColor FF_AT_SOURCE(glClearColor)
#define glClearDepth FF_AT_SOURCE(glClearDepth)
#define glClear FF_AT_SOURCE(glClear)
#define glFlush FF_AT_SOURCE(glFlush)
#define glFinish FF_AT_SOURCE(glFinish)
#define glGetError FF_AT_SOURCE(glGetError)
#define glGetIntegerv FF_AT_SOURCE(glGetIntegerv)
#define glGetFloatv FF_AT_SOURCE(glGetFloatv)
#define glGetString FF_AT_SOURCE(glGetString)
#define glPixelStorei FF_AT_SOURCE(glPixelStorei)
#define glLightf FF_AT_SOURCE(glLightf)
#define glLightfv FF_AT_SOURCE(glLightfv)
#define glLightModelf FF_AT_SOURCE(glLightModelf)
#define glLightModelfv FF_AT_SOURCE(glLightModelfv)
#define glLightModeli FF_AT_SOURCE(glLightModeli)
#define glMaterialf FF_AT_SOURCE(glMaterialf)
#define glMaterialfv FF_AT_SOURCE(glMaterialfv)
#define glColorMaterial FF_AT_SOURCE(glColorMaterial)
#define glGenTextures FF_AT_SOURCE(glGenTextures)
#define glDeleteTextures FF_AT_SOURCE(glDeleteTextures)
#define glBindTexture FF_AT_SOURCE(glBindTexture)
#define glTexImage2D FF_AT_SOURCE(glTexImage2D)
#define glTexParameteri FF_AT_SOURCE(glTexParameteri)
#define glTexParameterf FF_AT_SOURCE(glTexParameterf)
#define glTexEnvi FF_AT_SOURCE(glTexEnvi)
#define glTexEnvf FF_AT_SOURCE(glTexEnvf)
#define glMap2f FF_AT_SOURCE(glMap2f)
#define glMapGrid2f FF_AT_SOURCE(glMapGrid2f)
#define glEvalMesh2 FF_AT_SOURCE(glEvalMesh2)
#define glEvalCoord2f FF_AT_SOURCE(glEvalCoord2f)
#define glGenLists FF_AT_SOURCE(glGenLists)
#define glNewList FF_AT_SOURCE(glNewList)
#define glEndList FF_AT_SOURCE(glEndList)
#define glCallList FF_AT_SOURCE(glCallList)
#define glDeleteLists FF_AT_SOURCE(glDeleteLists)
#define glIsList FF_AT_SOURCE(glIsList)
#endif
