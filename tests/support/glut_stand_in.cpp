// GLUT for the unit tests: the window, menus and callbacks a program sets
// up, kept in the recorder for a test to read and call, each call logged
// with the layer's. No drawing: GLUT's shapes are the layer's.
#include <GL/freeglut.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gl_recorder.h"

namespace glrec {

// Glut is a friend of Recorder, so these helpers reach its private GLUT state. They always go
// through recorder(), so what a program sets up lands where a test reads it.
struct Glut {
    static Recorder& r() { return recorder(); }
    // Appends to the same calls_ list the layer's calls go to, so GLUT calls keep their place
    // among the GL calls.
    static void log(const char* name, std::vector<double> args = {}, std::string text = {}) {
        r().calls_.push_back({name, std::move(args), std::move(text)});
    }
    static Window& window() { return r().window_; }
    static Callbacks& callbacks() { return r().callbacks_; }
    static int& windows() { return r().windows_; }
    static const std::map<GLenum, int>& values() { return r().glut_values_; }
    static int modifiers() { return r().modifiers_; }
    static std::map<int, Menu>& menus() { return r().menus_; }
    static int& current_menu() { return r().current_menu_; }
    // Null when current_menu_ names no created menu, as before any glutCreateMenu or after
    // glutSetMenu(5) with two menus; entry and attach calls are then only logged.
    static Menu* menu() {
        const auto it = r().menus_.find(r().current_menu_);
        return it == r().menus_.end() ? nullptr : &it->second;
    }
    template <class Callback>
    static void set(const char* name, Callback*& slot, Callback* callback) {
        log(name);
        slot = callback;
    }
};

}  // namespace glrec

using glrec::Glut;

namespace {
// Turns a null string into an empty one, so neither logging nor the window title builds a
// std::string from null.
const char* text_of(const char* s) { return s ? s : ""; }
}  // namespace

extern "C" {

// ---------------------------------------------------------------- window and loop

void glutInit(int* pargc, char** argv) {
    // argv[0] is logged only when there is a positive count and a non-null argv and argv[0]; the
    // arguments are never changed.
    const int argc = pargc ? *pargc : 0;
    Glut::log("glutInit", {double(argc)}, argc > 0 && argv && argv[0] ? argv[0] : "");
}
void glutInitDisplayMode(unsigned int mode) {
    Glut::log("glutInitDisplayMode", {double(mode)});
    Glut::window().display_mode = mode;
}
void glutInitWindowSize(int width, int height) {
    Glut::log("glutInitWindowSize", {double(width), double(height)});
    Glut::window().width = width;
    Glut::window().height = height;
    // glutGet then answers with the requested size until a test sets other values.
    Glut::r().set_glut_value(GLUT_WINDOW_WIDTH, width);
    Glut::r().set_glut_value(GLUT_WINDOW_HEIGHT, height);
}
void glutInitWindowPosition(int x, int y) {
    Glut::log("glutInitWindowPosition", {double(x), double(y)});
    Glut::window().x = x;
    Glut::window().y = y;
}
int glutCreateWindow(const char* title) {
    Glut::log("glutCreateWindow", {}, text_of(title));
    Glut::window().title = text_of(title);
    // Window ids count up from 1, but there is one Window record, so a second window's title
    // overwrites the first.
    return ++Glut::windows();
}
void glutSetWindowTitle(const char* title) {
    Glut::log("glutSetWindowTitle", {}, text_of(title));
    Glut::window().title = text_of(title);
}
void glutFullScreen(void) {
    Glut::log("glutFullScreen");
    Glut::window().full_screen = true;
}
// Returns at once: the program's main carries on, and the test calls the stored callbacks itself.
void glutMainLoop(void) { Glut::log("glutMainLoop"); }
void glutLeaveMainLoop(void) { Glut::log("glutLeaveMainLoop"); }
void glutPostRedisplay(void) { Glut::log("glutPostRedisplay"); }
void glutSwapBuffers(void) { Glut::log("glutSwapBuffers"); }
int glutGet(GLenum query) {
    Glut::log("glutGet", {double(query)});
    const auto& values = Glut::values();
    const auto it = values.find(query);
    return it == values.end() ? 0 : it->second;
}
int glutGetModifiers(void) {
    Glut::log("glutGetModifiers");
    return Glut::modifiers();
}
void glutIgnoreKeyRepeat(int ignore) { Glut::log("glutIgnoreKeyRepeat", {double(ignore)}); }
void glutWarpPointer(int x, int y) { Glut::log("glutWarpPointer", {double(x), double(y)}); }
void glutSetCursor(int cursor) {
    Glut::log("glutSetCursor", {double(cursor)});
    Glut::window().cursor = cursor;
}

// ---------------------------------------------------------------- callbacks

void glutDisplayFunc(void (*f)(void)) { Glut::set("glutDisplayFunc", Glut::callbacks().display, f); }
void glutReshapeFunc(void (*f)(int, int)) { Glut::set("glutReshapeFunc", Glut::callbacks().reshape, f); }
void glutKeyboardFunc(void (*f)(unsigned char, int, int)) { Glut::set("glutKeyboardFunc", Glut::callbacks().keyboard, f); }
void glutKeyboardUpFunc(void (*f)(unsigned char, int, int)) {
    Glut::set("glutKeyboardUpFunc", Glut::callbacks().keyboard_up, f);
}
void glutSpecialFunc(void (*f)(int, int, int)) { Glut::set("glutSpecialFunc", Glut::callbacks().special, f); }
void glutSpecialUpFunc(void (*f)(int, int, int)) { Glut::set("glutSpecialUpFunc", Glut::callbacks().special_up, f); }
void glutMouseFunc(void (*f)(int, int, int, int)) { Glut::set("glutMouseFunc", Glut::callbacks().mouse, f); }
void glutMotionFunc(void (*f)(int, int)) { Glut::set("glutMotionFunc", Glut::callbacks().motion, f); }
void glutPassiveMotionFunc(void (*f)(int, int)) {
    Glut::set("glutPassiveMotionFunc", Glut::callbacks().passive_motion, f);
}
void glutIdleFunc(void (*f)(void)) {
    // Logs only whether a function was given, 1 or 0.
    Glut::log("glutIdleFunc", {f ? 1.0 : 0.0});
    Glut::callbacks().idle = f;
}
// Only the function of the last timer is kept; its delay and value survive only in the log.
void glutTimerFunc(unsigned int millis, void (*f)(int), int value) {
    Glut::log("glutTimerFunc", {double(millis), double(value)});
    Glut::callbacks().timer = f;
}

// ---------------------------------------------------------------- menus

int glutCreateMenu(void (*f)(int)) {
    Glut::log("glutCreateMenu");
    // Menus are never removed here, so ids run 1, 2, 3 and match the map's size. The new menu
    // becomes current and its callback the one callbacks() reports.
    const int id = static_cast<int>(Glut::menus().size()) + 1;
    Glut::menus()[id].callback = f;
    Glut::current_menu() = id;
    Glut::callbacks().menu = f;
    return id;
}
void glutSetMenu(int menu) {
    Glut::log("glutSetMenu", {double(menu)});
    // Any id is accepted; an unknown one makes the calls that follow log only.
    Glut::current_menu() = menu;
}
void glutAddMenuEntry(const char* label, int value) {
    Glut::log("glutAddMenuEntry", {double(value)}, text_of(label));
    if (glrec::Menu* m = Glut::menu()) m->entries.push_back({text_of(label), value, false});
}
void glutAddSubMenu(const char* label, int submenu) {
    Glut::log("glutAddSubMenu", {double(submenu)}, text_of(label));
    // The entry's value holds the submenu id, told apart by the submenu flag.
    if (glrec::Menu* m = Glut::menu()) m->entries.push_back({text_of(label), submenu, true});
}
void glutAttachMenu(int button) {
    Glut::log("glutAttachMenu", {double(button)});
    if (glrec::Menu* m = Glut::menu()) m->button = button;
}

}  // extern "C"
