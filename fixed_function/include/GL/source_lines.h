#pragma once
// In the page build (FF_SOURCE_LINES), each call a program writes stores the
// file and line it is written at, for the frame inspector: two stores, then
// the call. The layer itself is built without it, so its own calls on a
// program's behalf keep the program's line. __FILE__ is the path the page's
// source panel shows (the build maps the folders away).

#ifdef __cplusplus
extern "C" {
#endif
extern const char* ff_source_file;
extern int ff_source_line;
#ifdef __cplusplus
}
#endif

#define FF_AT_SOURCE(call) (ff_source_file = __FILE__, ff_source_line = __LINE__, call)
