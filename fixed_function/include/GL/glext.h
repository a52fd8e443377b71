#pragma once
// The OpenGL 1.5 occlusion queries, the one extension any program here asks
// for, and then only when glGetString(GL_VERSION) says 1.5; this layer says
// 1.1, so a program that checks never counts on them. A query that is asked
// all the same answers "visible": drawing everything is always right.

#include <GL/gl.h>

#ifdef __cplusplus
extern "C" {
#endif

#define GL_CURRENT_QUERY 0x8865
#define GL_QUERY_RESULT 0x8866
#define GL_QUERY_RESULT_AVAILABLE 0x8867
#define GL_SAMPLES_PASSED 0x8914

void glGenQueries(GLsizei n, GLuint* ids);
void glDeleteQueries(GLsizei n, const GLuint* ids);
void glBeginQuery(GLenum target, GLuint id);
void glEndQuery(GLenum target);
void glGetQueryObjectuiv(GLuint id, GLenum pname, GLuint* params);

#ifdef __cplusplus
}
#endif

// The page build notes where each call is written (source_lines.h).
#ifdef FF_SOURCE_LINES
#include <GL/source_lines.h>
#define glGenQueries FF_AT_SOURCE(glGenQueries)
#define glDeleteQueries FF_AT_SOURCE(glDeleteQueries)
#define glBeginQuery FF_AT_SOURCE(glBeginQuery)
#define glEndQuery FF_AT_SOURCE(glEndQuery)
#define glGetQueryObjectuiv FF_AT_SOURCE(glGetQueryObjectuiv)
#endif
