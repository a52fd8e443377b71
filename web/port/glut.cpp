// GLUT over the page: the canvas is the window, the browser's animation
// frames drive the main loop, DOM events become GLUT callbacks.
#include <GL/glut.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>
#include <webgl/webgl1.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "context.h"
#include "current.h"
#include "glut_callbacks.h"
#include "page.h"
#include "probe.h"
#include "webgl_backend.h"

namespace {

constexpr const char* kCanvas = "#canvas";

struct Timer {
    double due;
    void (*func)(int);
    int value;
};

// Input held until the next frame handles it, so callbacks run in the order
// the events came and never inside a callback that is still running: a
// movement that draws its own frames sleeps in the middle of one
// (frame_pacer_sleeping.cpp), and what comes meanwhile waits for it to end,
// as in a desktop's event queue.
struct Event {
    enum Kind { key_down, key_up, special_down, special_up, button, motion, passive, menu } kind;
    int code;   // character, GLUT key, button, or menu value
    int state;  // GLUT_DOWN or GLUT_UP for a button; the menu for a choice
    int x, y;
};

struct Menu {
    void (*func)(int);
    std::vector<std::pair<std::string, int>> entries;
};

struct Window {
    int width = 300, height = 300;
    unsigned mode = 0;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
    std::unique_ptr<ff::WebGLBackend> backend;
    std::unique_ptr<ff::Probe> probe;  // between the context and the device, for the measuring tools
    std::unique_ptr<ff::Context> context;
    bool redisplay = true, reshaped = false;
    bool handling_input = false;  // inside the callbacks of queued input
    int mouse_x = 0, mouse_y = 0, buttons_down = 0;
    bool ignore_key_repeat = false;
    bool locked = false;  // the canvas holds the pointer lock
    double start = 0;
    ff::GlutCallbacks on;
    std::vector<Timer> timers;
    std::deque<Event> events;
    std::vector<Menu> menus;            // menu n is menus[n - 1]
    int current_menu = 0;
    int attached[3] = {0, 0, 0};        // the menu on each button, 0 for none
    int open_menu = 0;                  // the menu on the page now
};

Window window;

// The page takes output byte by byte, which is no terminal, so the C library
// would hold whole buffers until exit; lines go out as they end, as in a terminal.
const bool line_buffered = [] { return std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ) == 0; }();

void post(Event::Kind kind, int code, int state = 0) {
    window.events.push_back({kind, code, state, window.mouse_x, window.mouse_y});
}

// ---------------------------------------------------------------- menus

// A menu is a list of page buttons over the canvas at the pointer, so it can
// be read and clicked like the rest of the page.
EM_JS(void, menu_show, (int menu, int x, int y), {
    const canvas = Module.canvas;
    const old = document.getElementById('glut-menu');
    if (old) old.remove();
    const list = document.createElement('div');
    list.id = 'glut-menu';
    list.className = 'glut-menu';
    list.setAttribute('role', 'menu');
    const box = canvas.getBoundingClientRect();
    list.style.left = (box.left + window.scrollX + x * box.width / canvas.width) + 'px';
    list.style.top = (box.top + window.scrollY + y * box.height / canvas.height) + 'px';
    list.dataset.menu = menu;
    document.body.appendChild(list);
    if (!Module.glutMenuWatch) {
        // A press anywhere but on the menu closes it without a choice.
        Module.glutMenuWatch = true;
        document.addEventListener('pointerdown', (e) => {
            const open = document.getElementById('glut-menu');
            if (open && !open.contains(e.target)) Module._web_menu_close();
        }, true);
    }
});

EM_JS(void, menu_add, (const char* label, int value), {
    const list = document.getElementById('glut-menu');
    const item = document.createElement('button');
    item.type = 'button';
    item.setAttribute('role', 'menuitem');
    item.textContent = UTF8ToString(label);
    item.dataset.value = value;
    item.addEventListener('click', () => Module._web_menu_choose(value));
    list.appendChild(item);
    if (list.children.length === 1) item.focus({ preventScroll: true });
});

EM_JS(void, menu_hide, (), {
    const list = document.getElementById('glut-menu');
    if (list) list.remove();
    Module.canvas.focus({ preventScroll: true });
});

void open_menu(int menu) {
    window.open_menu = menu;
    menu_show(menu, window.mouse_x, window.mouse_y);
    for (const auto& [label, value] : window.menus[std::size_t(menu - 1)].entries) menu_add(label.c_str(), value);
}

void close_menu() {
    window.open_menu = 0;
    menu_hide();
}

// ---------------------------------------------------------------- keys

// Keys that produce no keypress event but that GLUT delivers as characters.
int control_char(const char* code) {
    if (!std::strcmp(code, "Escape")) return 27;
    if (!std::strcmp(code, "Backspace")) return 8;
    if (!std::strcmp(code, "Tab")) return 9;
    if (!std::strcmp(code, "Delete")) return 127;
    return 0;
}

int special_key(const char* code) {
    static const std::map<std::string, int> keys = {
        {"F1", GLUT_KEY_F1},     {"F2", GLUT_KEY_F2},          {"F3", GLUT_KEY_F3},         {"F4", GLUT_KEY_F4},
        {"F5", GLUT_KEY_F5},     {"F6", GLUT_KEY_F6},          {"F7", GLUT_KEY_F7},         {"F8", GLUT_KEY_F8},
        {"F9", GLUT_KEY_F9},     {"F10", GLUT_KEY_F10},        {"F11", GLUT_KEY_F11},       {"F12", GLUT_KEY_F12},
        {"ArrowLeft", GLUT_KEY_LEFT}, {"ArrowUp", GLUT_KEY_UP}, {"ArrowRight", GLUT_KEY_RIGHT},
        {"ArrowDown", GLUT_KEY_DOWN}, {"PageUp", GLUT_KEY_PAGE_UP}, {"PageDown", GLUT_KEY_PAGE_DOWN},
        {"Home", GLUT_KEY_HOME}, {"End", GLUT_KEY_END},        {"Insert", GLUT_KEY_INSERT}};
    auto it = keys.find(code);
    return it == keys.end() ? 0 : it->second;
}

// A part of the page marked data-keeps-keys (the source panel) scrolls with
// these keys while it has the focus: they are its own, not the program's.
EM_JS(int, focus_keeps_keys, (), {
    const focused = document.activeElement;
    return focused && focused.closest('[data-keeps-keys]') ? 1 : 0;
});

bool kept_by_page(const char* key) {
    static const char* const scrolling[] = {"ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "PageUp",
                                            "PageDown", "Home", "End", " "};
    for (const char* k : scrolling)
        if (!std::strcmp(key, k)) return focus_keeps_keys() != 0;
    return false;
}

EM_BOOL on_key_down(int, const EmscriptenKeyboardEvent* e, void*) {
    if (kept_by_page(e->key)) return EM_FALSE;
    if (window.open_menu) {
        // Esc closes the menu; other keys work the menu's buttons.
        if (!std::strcmp(e->key, "Escape")) {
            close_menu();
            return EM_TRUE;
        }
        return EM_FALSE;
    }
    const bool dropped = e->repeat && window.ignore_key_repeat;
    if (const int c = control_char(e->key)) {
        if (!dropped) post(Event::key_down, c);
        return EM_TRUE;
    }
    if (const int k = special_key(e->key)) {
        if (!dropped) post(Event::special_down, k);
        return EM_TRUE;  // arrows must not scroll the page
    }
    return EM_FALSE;  // printable keys arrive as keypress
}

EM_BOOL on_key_press(int, const EmscriptenKeyboardEvent* e, void*) {
    if (kept_by_page(e->key) || window.open_menu || e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE;
    const unsigned code = e->charCode ? e->charCode : e->which;
    if (code == 0 || code > 255) return EM_FALSE;
    if (!(e->repeat && window.ignore_key_repeat)) post(Event::key_down, int(code));
    return EM_TRUE;
}

EM_BOOL on_key_up(int, const EmscriptenKeyboardEvent* e, void*) {
    if (kept_by_page(e->key) || window.open_menu) return EM_FALSE;
    if (const int k = special_key(e->key)) {
        post(Event::special_up, k);
        return EM_TRUE;
    }
    int c = control_char(e->key);
    if (!c && std::strlen(e->key) == 1) c = static_cast<unsigned char>(e->key[0]);
    if (c) post(Event::key_up, c);
    return EM_FALSE;
}

// ---------------------------------------------------------------- mouse

// The canvas may be shown smaller than its window (a narrow screen): the
// program hears positions in its window's pixels, as on the desktop.
void to_window(double css_x, double css_y, int& x, int& y) {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    x = w > 0 ? int(css_x * window.width / w) : int(css_x);
    y = h > 0 ? int(css_y * window.height / h) : int(css_y);
}

// Under the pointer lock the page learns only how far the mouse moved: the
// pointer GLUT reports starts at the centre, moves by that much, and a warp
// puts it where the program says, as a real warp would.
EM_BOOL on_lock_change(int, const EmscriptenPointerlockChangeEvent* e, void*) {
    window.locked = e->isActive;
    if (window.locked) {
        window.mouse_x = window.width / 2;
        window.mouse_y = window.height / 2;
    }
    EM_ASM({ if (Module.pointerLocked) Module.pointerLocked($0); }, window.locked);
    return EM_FALSE;
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (window.locked) {
        window.mouse_x += int(e->movementX);
        window.mouse_y += int(e->movementY);
    } else if (type != EMSCRIPTEN_EVENT_MOUSEUP) {  // a release may come from anywhere on the page
        to_window(double(e->targetX), double(e->targetY), window.mouse_x, window.mouse_y);
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (window.buttons_down) {
            if (window.on.motion) post(Event::motion, 0);
        } else if (window.on.passive_motion) {
            post(Event::passive, 0);
        }
        return EM_FALSE;
    }
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (e->button < 0 || e->button > 2) return EM_FALSE;
    if (down && window.attached[e->button]) {
        open_menu(window.attached[e->button]);  // the menu takes its button's press
        return EM_TRUE;
    }
    const int bit = 1 << e->button;
    if (!down && !(window.buttons_down & bit)) return EM_FALSE;  // not pressed on the canvas
    window.buttons_down = down ? (window.buttons_down | bit) : (window.buttons_down & ~bit);
    // A program that looks with the mouse gets the pointer lock on a click:
    // a page cannot move the pointer, only hide it and report its motion.
    if (down && window.on.passive_motion && !window.locked) emscripten_request_pointerlock(kCanvas, EM_TRUE);
    if (window.on.mouse) post(Event::button, e->button, down ? GLUT_DOWN : GLUT_UP);
    return EM_TRUE;
}

// ---------------------------------------------------------------- touch

// One finger on the canvas. A program that looks with the mouse hears its
// drag as it hears a held pointer's motion: from the centre, by as much as
// the finger moved, so its warp back to the centre works the same. A long
// press opens the menu, which a finger has no right button for.
constexpr double kLongPressMs = 500;
constexpr int kTouchSlop = 10;  // window pixels a pressing finger may wander

struct Touch {
    long id = -1;  // the finger followed, -1 for none
    int start_x = 0, start_y = 0, x = 0, y = 0;
    long press = 0;  // the long press's timer, 0 for none
};

Touch touch;

int touch_menu() {
    for (const int button : {GLUT_RIGHT_BUTTON, GLUT_LEFT_BUTTON, GLUT_MIDDLE_BUTTON})
        if (window.attached[button]) return window.attached[button];
    return 0;
}

void end_long_press() {
    if (touch.press) emscripten_clear_timeout(touch.press);
    touch.press = 0;
}

void long_pressed(void*) {
    touch.press = 0;
    if (touch.id < 0 || window.open_menu) return;
    window.mouse_x = touch.x;
    window.mouse_y = touch.y;
    open_menu(touch_menu());
}

EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void*) {
    const EmscriptenTouchPoint* finger = nullptr;
    for (int i = 0; i < e->numTouches && !finger; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged && (type == EMSCRIPTEN_EVENT_TOUCHSTART ? touch.id < 0 : t.identifier == touch.id)) finger = &t;
    }
    if (!finger) return EM_TRUE;
    int x, y;
    to_window(double(finger->targetX), double(finger->targetY), x, y);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        touch = {finger->identifier, x, y, x, y, 0};
        if (window.on.passive_motion) {
            window.mouse_x = window.width / 2;
            window.mouse_y = window.height / 2;
        }
        if (touch_menu()) touch.press = emscripten_set_timeout(long_pressed, kLongPressMs, nullptr);
    } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        if (std::abs(x - touch.start_x) > kTouchSlop || std::abs(y - touch.start_y) > kTouchSlop) end_long_press();
        if (window.on.passive_motion && (x != touch.x || y != touch.y)) {
            window.mouse_x += x - touch.x;
            window.mouse_y += y - touch.y;
            post(Event::passive, 0);
        }
        touch.x = x;
        touch.y = y;
    } else {
        end_long_press();
        touch.id = -1;
    }
    return EM_TRUE;  // no scrolling, and no mouse events made up from the touch
}

// ---------------------------------------------------------------- frames

void stop_loop() { emscripten_cancel_main_loop(); }

void handle(const Event& e) {
    switch (e.kind) {
        case Event::key_down: if (window.on.keyboard) window.on.keyboard(static_cast<unsigned char>(e.code), e.x, e.y); break;
        case Event::key_up: if (window.on.keyboard_up) window.on.keyboard_up(static_cast<unsigned char>(e.code), e.x, e.y); break;
        case Event::special_down: if (window.on.special) window.on.special(e.code, e.x, e.y); break;
        case Event::special_up: if (window.on.special_up) window.on.special_up(e.code, e.x, e.y); break;
        case Event::button: if (window.on.mouse) window.on.mouse(e.code, e.state, e.x, e.y); break;
        case Event::motion: if (window.on.motion) window.on.motion(e.x, e.y); break;
        case Event::passive: if (window.on.passive_motion) window.on.passive_motion(e.x, e.y); break;
        case Event::menu: window.menus[std::size_t(e.state - 1)].func(e.code); break;
    }
}

// Observers hear the GLUT calls a frame makes too.
void note(const char* name, std::initializer_list<double> args = {}) {
    ff::Context* c = window.context.get();
    if (c && c->observed()) c->notify({name, args, {}});
}

void presented() {
    window.context->present();
    web::inspect_frame_presented();
    // A callback that draws frames of its own (a movement) goes on past this
    // swap: its next frame is the one the inspector waits for.
    if (window.handling_input) web::inspect_frame_begins();
}

void frame() {
    if (web::frozen()) return;
    web::inspect_frame_begins();
    const double now = emscripten_get_now();
    if (!window.reshaped) {
        // GLUT reshapes before the first picture; without a callback it sets the viewport.
        window.reshaped = true;
        if (window.on.reshape)
            window.on.reshape(window.width, window.height);
        else
            glViewport(0, 0, window.width, window.height);
    }
    // One at a time: a callback may sleep, and what comes meanwhile joins the
    // queue's end. The page hears when input is being handled, so it can tell
    // a movement still playing from one that has ended.
    if (!window.events.empty()) {
        EM_ASM({ if (Module.handlingInput) Module.handlingInput(true); });
        window.handling_input = true;
        while (!window.events.empty()) {
            const Event e = window.events.front();
            window.events.pop_front();
            handle(e);
        }
        window.handling_input = false;
        EM_ASM({ if (Module.handlingInput) Module.handlingInput(false); });
    }
    for (std::size_t i = 0; i < window.timers.size();) {
        if (window.timers[i].due <= now) {
            const Timer t = window.timers[i];
            window.timers.erase(window.timers.begin() + long(i));
            t.func(t.value);
        } else {
            ++i;
        }
    }
    if (window.on.idle) window.on.idle();
    if (window.redisplay && window.on.display) {
        window.redisplay = false;
        window.on.display();
        presented();
    }
    web::inspect_frame_ends();
}

}  // namespace

namespace web {

bool draw_frame() {
    if (!window.on.display || !window.context) return false;
    window.on.display();
    window.context->present();
    return true;
}
ff::Context* context() { return window.context.get(); }
ff::Probe* probe() { return window.probe.get(); }
ff::WebGLBackend* device() { return window.backend.get(); }
void redisplay() { window.redisplay = true; }
void hold_time(double ms) {
    window.start += ms;
    for (Timer& t : window.timers) t.due += ms;
}

}  // namespace web

extern "C" {

void glutInit(int*, char**) {
    window.start = emscripten_get_now();
    std::atexit(stop_loop);
}
void glutInitDisplayMode(unsigned int mode) { window.mode = mode; }
void glutInitWindowSize(int width, int height) {
    window.width = width;
    window.height = height;
}
void glutInitWindowPosition(int, int) {}  // the page places the canvas

int glutCreateWindow(const char* title) {
    emscripten_set_canvas_element_size(kCanvas, window.width, window.height);
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = EM_FALSE;  // a window has no see-through pixels, whatever the clear alpha
    attrs.depth = (window.mode & GLUT_DEPTH) != 0;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;  // the desktop window is not multisampled either
    attrs.majorVersion = 1;
    // A single-buffered program draws once; its picture must survive the page's compositing.
    attrs.preserveDrawingBuffer = (window.mode & GLUT_DOUBLE) == 0;
    window.gl = emscripten_webgl_create_context(kCanvas, &attrs);
    if (window.gl <= 0) {
        std::fputs("glutCreateWindow: this browser gives no WebGL context\n", stderr);
        std::exit(1);
    }
    emscripten_webgl_make_context_current(window.gl);
    // A frame's batches are drawn from one buffer, past 65,535 vertices.
    if (!emscripten_webgl_enable_extension(window.gl, "OES_element_index_uint")) {
        std::fputs("glutCreateWindow: this browser's WebGL lacks 32-bit indices\n", stderr);
        std::exit(1);
    }
    window.backend = std::make_unique<ff::WebGLBackend>();
    window.probe = std::make_unique<ff::Probe>(*window.backend);
    window.context = std::make_unique<ff::Context>(*window.probe);
    ff::make_current(window.context.get());
    glutSetWindowTitle(title);

    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_key_down);
    emscripten_set_keypress_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_key_press);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_key_up);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, on_mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, on_mouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, on_mouse);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, on_lock_change);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, on_touch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, on_touch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, on_touch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, on_touch);
    return 1;
}

void glutSetWindowTitle(const char* title) {
    if (window.context && window.context->observed()) window.context->notify({"glutSetWindowTitle", {}, title});
    EM_ASM({ if (Module.showWindowTitle) Module.showWindowTitle(UTF8ToString($0)); }, title);
}

void glutDisplayFunc(void (*func)(void)) { window.on.display = func; }
void glutReshapeFunc(void (*func)(int, int)) { window.on.reshape = func; }
void glutKeyboardFunc(void (*func)(unsigned char, int, int)) { window.on.keyboard = func; }
void glutKeyboardUpFunc(void (*func)(unsigned char, int, int)) { window.on.keyboard_up = func; }
void glutSpecialFunc(void (*func)(int, int, int)) { window.on.special = func; }
void glutSpecialUpFunc(void (*func)(int, int, int)) { window.on.special_up = func; }
void glutMouseFunc(void (*func)(int, int, int, int)) { window.on.mouse = func; }
void glutMotionFunc(void (*func)(int, int)) { window.on.motion = func; }
void glutPassiveMotionFunc(void (*func)(int, int)) { window.on.passive_motion = func; }
void glutIdleFunc(void (*func)(void)) { window.on.idle = func; }
void glutTimerFunc(unsigned int millis, void (*func)(int), int value) {
    note("glutTimerFunc", {double(millis), double(value)});
    window.timers.push_back({emscripten_get_now() + millis, func, value});
}

void glutMainLoop(void) {
    // Never returns, like GLUT's: the browser calls frame() once per animation frame.
    emscripten_set_main_loop(frame, 0, 1);
}

void glutPostRedisplay(void) {
    note("glutPostRedisplay");
    window.redisplay = true;
}

void glutWarpPointer(int x, int y) {
    note("glutWarpPointer", {double(x), double(y)});
    // Only the pointer GLUT reports can move: the page's own stays where the user put it.
    if (!window.locked && touch.id < 0) return;
    window.mouse_x = x;
    window.mouse_y = y;
}

void glutSetCursor(int cursor) {
    note("glutSetCursor", {double(cursor)});
    EM_ASM({ Module.canvas.style.cursor = $0 ? "none" : ""; }, cursor == GLUT_CURSOR_NONE);
}

void glutIgnoreKeyRepeat(int ignore) { window.ignore_key_repeat = ignore != 0; }

int glutCreateMenu(void (*func)(int)) {
    window.menus.push_back({func, {}});
    window.current_menu = int(window.menus.size());
    return window.current_menu;
}

void glutAddMenuEntry(const char* label, int value) {
    if (window.current_menu) window.menus[std::size_t(window.current_menu - 1)].entries.emplace_back(label, value);
}

void glutAttachMenu(int button) {
    if (button >= 0 && button <= 2) window.attached[button] = window.current_menu;
}

// The menu's buttons: a choice is handled in turn with the other input.
EMSCRIPTEN_KEEPALIVE void web_menu_choose(int value) {
    if (!window.open_menu) return;
    window.events.push_back({Event::menu, value, window.open_menu, window.mouse_x, window.mouse_y});
    close_menu();
}
EMSCRIPTEN_KEEPALIVE void web_menu_close() {
    if (window.open_menu) close_menu();
}

// A key pressed on the page's key table, by the name the table shows (d,
// F7, PageDown, Up, Esc), into the queue the keyboard's keys go to.
EMSCRIPTEN_KEEPALIVE void web_key(const char* name, int down, int repeat) {
    static const std::map<std::string, std::string> keyboard_names = {
        {"Esc", "Escape"}, {"Up", "ArrowUp"}, {"Down", "ArrowDown"}, {"Left", "ArrowLeft"}, {"Right", "ArrowRight"}};
    const auto known = keyboard_names.find(name);
    const char* key = known == keyboard_names.end() ? name : known->second.c_str();
    if (down && repeat && window.ignore_key_repeat) return;
    if (const int k = special_key(key)) {
        post(down ? Event::special_down : Event::special_up, k);
        return;
    }
    int c = control_char(key);
    if (!c && std::strlen(key) == 1) c = static_cast<unsigned char>(key[0]);
    if (c) post(down ? Event::key_down : Event::key_up, c);
}
void glutSwapBuffers(void) {
    note("glutSwapBuffers");
    if (window.context) presented();  // the browser shows the canvas when the frame returns
}

int glutGet(GLenum state) {
    note("glutGet", {double(state)});
    switch (state) {
        case GLUT_WINDOW_WIDTH: return window.width;
        case GLUT_WINDOW_HEIGHT: return window.height;
        case GLUT_ELAPSED_TIME: return int(emscripten_get_now() - window.start);
        default: return 0;
    }
}

}  // extern "C"
