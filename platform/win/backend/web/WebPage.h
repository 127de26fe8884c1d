// The functions of the page that the backend calls (vandomar-web.js). Sizes and positions are
// in the programs' pixels; the page scales them to the screen.
#pragma once

#include <cstdint>

extern "C" {

int vandomar_web_init();
void vandomar_web_create_window(int hwnd, const char* title, int outerX, int outerY, int outerWidth,
                                int outerHeight, int clientX, int clientY, int clientWidth,
                                int clientHeight, int hasCaption, int visible);
void vandomar_web_update_window(int hwnd, const char* title, int outerX, int outerY, int outerWidth,
                                int outerHeight, int clientX, int clientY, int clientWidth,
                                int clientHeight, int hasCaption, int visible);
void vandomar_web_destroy_window(int hwnd);
void vandomar_web_raise_window(int hwnd);
// Copies the rectangles (left, top, right, bottom, as 16-bit values) of a framebuffer of
// 0x00RRGGBB pixels; the page shows them at its next display frame.
void vandomar_web_present(int hwnd, const std::uint32_t* pixels, int width, int height,
                          const std::int16_t* rects, int rectCount);
// Fills `fields` (kWebEventFields values) and `text` (one Windows-1252 byte, or 0) with the
// oldest waiting event; 0 when none waits.
int vandomar_web_next_event(std::int32_t* fields);
// Returns when input arrives or `timeoutMs` has passed (-1: no limit), the browser running
// meanwhile.
void vandomar_web_wait(int timeoutMs);
void vandomar_web_wake();
double vandomar_web_now_ms();
int vandomar_web_screen_width();
int vandomar_web_screen_height();
void vandomar_web_set_cursor(int shape);
void vandomar_web_beep(int type);
// The clipboard's text as UTF-8 in a buffer the caller frees, or null.
char* vandomar_web_clipboard_text();
void vandomar_web_set_clipboard_text(const char* utf8);
// The oldest request of the page not yet taken, in a buffer the caller frees, with its kind
// and number; null when none waits. Each one taken is answered by its number.
char* vandomar_web_take_request(int* kind, int* number);
void vandomar_web_answer(int number, int ok, const char* text);
}

namespace win::web {

// The order of the values vandomar_web_next_event fills.
enum WebEventField {
    kFieldKind,
    kFieldWindow,
    kFieldX,
    kFieldY,
    kFieldWidth,
    kFieldHeight,
    kFieldButton,
    kFieldWheel,
    kFieldKey,
    kFieldModifiers,
    kFieldText,
    kWebEventFields
};

}  // namespace win::web
