/*
 * Declares, with C linkage, the GLUT calls the programs use in the browser build: window and
 * display setup, callback registration, the main loop, state queries, and solid and wire shapes. A
 * program registers its callbacks, then hands control to glutMainLoop. When FF_SOURCE_LINES is
 * defined, the calls a program makes while it runs (swap, redisplay, glutGet, title, pointer,
 * cursor, timer and the shapes) are wrapped so that each stores the file and line it is written at
 * before it runs. The init and callback-registration calls are not wrapped.
 */
#pragma once
// The GLUT subset this project's programs call, for the browser build: one
// window on the page's canvas.

#include <GL/glu.h>

#ifdef __cplusplus
extern "C" {
#endif

// GLUT_RGB, GLUT_RGBA and GLUT_SINGLE are all 0, so OR-ing them into glutInitDisplayMode's mode
// adds no bit; only GLUT_DOUBLE (2) and GLUT_DEPTH (16) set one.
#define GLUT_RGB 0
#define GLUT_RGBA 0
#define GLUT_SINGLE 0
#define GLUT_DOUBLE 2
#define GLUT_DEPTH 16

#define GLUT_LEFT_BUTTON 0
#define GLUT_MIDDLE_BUTTON 1
#define GLUT_RIGHT_BUTTON 2
// The state argument a glutMouseFunc callback receives, with the button as one of the three values
// above.
#define GLUT_DOWN 0
#define GLUT_UP 1

// The key values a glutSpecialFunc or glutSpecialUpFunc callback receives: F1 to F12 are 1 to 12,
// and the arrow and page keys are 100 to 108, apart from the characters glutKeyboardFunc gets.
#define GLUT_KEY_F1 1
#define GLUT_KEY_F2 2
#define GLUT_KEY_F3 3
#define GLUT_KEY_F4 4
#define GLUT_KEY_F5 5
#define GLUT_KEY_F6 6
#define GLUT_KEY_F7 7
#define GLUT_KEY_F8 8
#define GLUT_KEY_F9 9
#define GLUT_KEY_F10 10
#define GLUT_KEY_F11 11
#define GLUT_KEY_F12 12
#define GLUT_KEY_LEFT 100
#define GLUT_KEY_UP 101
#define GLUT_KEY_RIGHT 102
#define GLUT_KEY_DOWN 103
#define GLUT_KEY_PAGE_UP 104
#define GLUT_KEY_PAGE_DOWN 105
#define GLUT_KEY_HOME 106
#define GLUT_KEY_END 107
#define GLUT_KEY_INSERT 108

// State names for glutGet.
#define GLUT_WINDOW_WIDTH 102
#define GLUT_WINDOW_HEIGHT 103
#define GLUT_ELAPSED_TIME 700

// Values for glutSetCursor.
#define GLUT_CURSOR_LEFT_ARROW 1
#define GLUT_CURSOR_INHERIT 100
#define GLUT_CURSOR_NONE 101

void glutInit(int* argc, char** argv);
void glutInitDisplayMode(unsigned int mode);
void glutInitWindowSize(int width, int height);
void glutInitWindowPosition(int x, int y);
int glutCreateWindow(const char* title);
void glutSetWindowTitle(const char* title);
void glutDisplayFunc(void (*func)(void));
void glutReshapeFunc(void (*func)(int width, int height));
void glutKeyboardFunc(void (*func)(unsigned char key, int x, int y));
void glutKeyboardUpFunc(void (*func)(unsigned char key, int x, int y));
void glutSpecialFunc(void (*func)(int key, int x, int y));
void glutSpecialUpFunc(void (*func)(int key, int x, int y));
void glutMouseFunc(void (*func)(int button, int state, int x, int y));
void glutMotionFunc(void (*func)(int x, int y));
void glutPassiveMotionFunc(void (*func)(int x, int y));
void glutIdleFunc(void (*func)(void));
void glutTimerFunc(unsigned int millis, void (*func)(int value), int value);
void glutMainLoop(void);
void glutPostRedisplay(void);
void glutWarpPointer(int x, int y);
void glutSetCursor(int cursor);
void glutIgnoreKeyRepeat(int ignore);
int glutCreateMenu(void (*func)(int value));
void glutAddMenuEntry(const char* label, int value);
void glutAttachMenu(int button);
void glutSwapBuffers(void);
int glutGet(GLenum state);

void glutSolidCube(double size);
void glutWireCube(double size);
void glutSolidSphere(double radius, GLint slices, GLint stacks);
void glutWireSphere(double radius, GLint slices, GLint stacks);
void glutSolidCone(double base, double height, GLint slices, GLint stacks);
void glutWireCone(double base, double height, GLint slices, GLint stacks);
void glutSolidTorus(double innerRadius, double outerRadius, GLint sides, GLint rings);
void glutWireTorus(double innerRadius, double outerRadius, GLint sides, GLint rings);
void glutSolidTeapot(double size);
void glutWireTeapot(double size);

#ifdef __cplusplus
}
#endif

// The page build notes where each call is written (source_lines.h).
#ifdef FF_SOURCE_LINES
#include <GL/source_lines.h>
// A macro is not expanded again inside its own body, so the inner name stays the real function.
// The comma expression yields that function, and the program's own parentheses call it after the
// two stores. __FILE__ and __LINE__ expand where the program writes the call.
#define glutSwapBuffers FF_AT_SOURCE(glutSwapBuffers)
#define glutPostRedisplay FF_AT_SOURCE(glutPostRedisplay)
#define glutGet FF_AT_SOURCE(glutGet)
#define glutSetWindowTitle FF_AT_SOURCE(glutSetWindowTitle)
#define glutWarpPointer FF_AT_SOURCE(glutWarpPointer)
#define glutSetCursor FF_AT_SOURCE(glutSetCursor)
#define glutTimerFunc FF_AT_SOURCE(glutTimerFunc)
#define glutSolidCube FF_AT_SOURCE(glutSolidCube)
#define glutWireCube FF_AT_SOURCE(glutWireCube)
#define glutSolidSphere FF_AT_SOURCE(glutSolidSphere)
#define glutWireSphere FF_AT_SOURCE(glutWireSphere)
#define glutSolidCone FF_AT_SOURCE(glutSolidCone)
#define glutWireCone FF_AT_SOURCE(glutWireCone)
#define glutSolidTorus FF_AT_SOURCE(glutSolidTorus)
#define glutWireTorus FF_AT_SOURCE(glutWireTorus)
#define glutSolidTeapot FF_AT_SOURCE(glutSolidTeapot)
#define glutWireTeapot FF_AT_SOURCE(glutWireTeapot)
#endif
