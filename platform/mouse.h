// The mouse driver: a pointer drawn over the screen through its masks, a show counter,
// position limits and button bits (1 left, 2 right, 4 middle).
#pragma once
#include <cstdint>

void mouse_show();   // function 1: the counter goes up, but not above 0; the pointer shows at 0
void mouse_hide();   // function 2: the counter goes down (hidden at start: -1)
// function 3: position in screen pixels and button bits. A read of the buttons starts the
// driver taking presses, until mouse_ignore_presses; each press taken is reported once, at
// the first call after it, with the position where it was made, even when let go before; so a
// click acts once however short or long, and one made while the program answers the last
// click is not lost. A button held down inside a repeat area is reported again after 500 ms
// and then at most every 200 ms, as a held key repeats. With buttons null only the position
// is read: no press is reported, and the taking does not start.
void mouse_state(int* x, int* y, int* buttons);
// The program goes on without reading the buttons (the computer thinks): the press not yet
// reported, and every press made until the next read of the buttons, are dropped; a button
// held meanwhile neither acts nor repeats until it is let go and pressed again. Until the
// program first reads the buttons, presses are dropped the same way.
void mouse_ignore_presses();
// Where a held button repeats: one pressed inside one of these rectangles (left, top, right,
// bottom, inclusive) repeats while the pointer stays inside that one. A press is judged by
// the areas set when it is made; with none set, nothing repeats.
struct MouseArea {
  int left, top, right, bottom;
};
void mouse_repeat_areas(const MouseArea* areas, int count);
// function 4. The position stays where it is set until the desktop's pointer moves; a press
// made before that acts here, where the pointer is drawn. The desktop's pointer is not moved.
void mouse_set_position(int x, int y);
// functions 7 and 8: ends in either order, kept on the screen; the position is confined.
void mouse_limit_x(int min_x, int max_x);
void mouse_limit_y(int min_y, int max_y);
// function 9: 16 words of screen mask, then 16 words of cursor mask; bit 15 is the leftmost
// pixel. A pixel under the pointer becomes (pixel AND screen mask) XOR cursor mask.
void mouse_set_shape(int hot_x, int hot_y, const uint16_t masks[32]);
