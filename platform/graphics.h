// Graphics: a 640x480 screen of 4-bit palette indices with a 16-entry palette of EGA colour
// numbers, drawing primitives clipped to the screen, planar images and two fonts.
#pragma once
#include <cstdint>

namespace gfx {
constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kDriverVga = 9;    // the only driver there is
constexpr int kModeVgaHi = 2;    // 640x480, 16 colours
constexpr int kSolidFill = 1;
constexpr int kCopyPut = 0;
constexpr int kFontBitmap = 0;   // 8x8 bitmap font, size n draws 8n x 8n
constexpr int kFontSmall = 2;    // small stroked font, size 4 is its normal size
constexpr int kHorizontal = 0;
constexpr int kJustLeft = 0, kJustCentre = 1, kJustRight = 2;  // horizontal
constexpr int kJustBottom = 0, kJustTop = 2;                      // vertical (1 = centre)
}  // namespace gfx

// Registering the built-in font and driver; they are always there. Return the font or driver
// number, never negative.
int registerbgifont(int font);
int registerbgidriver(int driver);

// Opens the screen. *driver and *mode are 9 and 2; the path is ignored. On failure (no window
// or renderer can be created) graphresult() reports a negative code. On success the screen
// is cleared and palette and drawing state are as at start: the adapter's own palette,
// colour 15, solid fill in 15, the bitmap font at size 1, left and top justified.
void initgraph(int* driver, int* mode, const char* path);
int graphresult();                       // result of the last initgraph, then reset to 0
const char* grapherrormsg(int code);
void detectgraph(int* driver, int* mode); // 9 and 2 while a screen can be opened, else -2
void closegraph();
void cleardevice();                      // whole screen colour 0

// Palette entry 0..15 takes an EGA colour number, of which it keeps the low six bits; -1
// (the end-of-file value) leaves it unchanged, as does an entry outside 0..15.
void setpalette(int entry, int colour);
int getpalette_entry(int entry);          // the EGA colour number an entry holds, 0..63
uint32_t palette_rgb(int colour);         // 0xRRGGBB of an EGA colour number

void setcolor(int colour);
int getcolor();
void setfillstyle(int pattern, int colour);  // every fill is solid, whatever the pattern
void putpixel(int x, int y, int colour);
int getpixel(int x, int y);               // 0 outside the screen
// Every drawing call is clipped to the screen, whatever its arguments; corners may come in
// either order.
void bar(int left, int top, int right, int bottom);        // filled, both corners included
void line(int x1, int y1, int x2, int y2);                  // both end points included
void rectangle(int left, int top, int right, int bottom);

// Images: word w-1, word h-1 (little endian), then for each row the four bit planes
// (see graphics.cpp for the order), ceil(w/8) bytes each, then two bytes of padding.
// imagesize is 6 + 4*ceil(w/8)*h, or 0 for a side longer than 65536 (which getimage skips).
// Pixels off the screen read as 0.
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void* image);
// Reads the two words and then exactly the 4*ceil(w/8)*h bytes they promise. Only the copy
// mode is drawn; any other op draws nothing.
void putimage(int left, int top, const void* image, int op);

void settextstyle(int font, int direction, int size);
void settextjustify(int horizontal, int vertical);
void outtextxy(int x, int y, const char* utf8);  // in the drawing colour
int textwidth(const char* utf8);
int textheight(const char* utf8);
