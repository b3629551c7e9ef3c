/*
 * Draws the board from pole as eight by eight squares of 50 pixels, with a frame and edge labels.
 * The shared rotace decides which way round it stands: policko uses it to turn a screen cell into
 * an index of pole, and oznac to order the labels. After rotace changes, tisk has to redraw the
 * squares and oznac the labels, since neither does the other's part.
 */
#include "display/sachovnice.h"

#include <new>
#include <vector>

#include "core/stav.h"
#include "display/grutiny.h"
#include "platform/graphics.h"

int rotace = 1;

namespace {

// The pictures cover the whole square, background included. Before they are loaded there is
// nothing to put.
void obrazek(int left, int top, const unsigned char* obr) {
  if (obr) putimage(left, top, obr, gfx::kCopyPut);
}

}  // namespace

void sachovnice() {
  tlacitko(30, 20, 450, 440, 10, 7, 8);
  setcolor(8);
  line(31, 21, 39, 29);
  line(449, 21, 441, 29);
  line(31, 439, 39, 431);
  line(449, 439, 441, 431);
  rectangle(39, 29, 441, 431);
}

void policko(int x, int y) {
  // x counts from the right edge and y from the top. With rotace 1 the bottom left cell, x 7 and y
  // 7, reads 72 - 56 - 7 = 9; with -1 it reads 9 + 56 + 7 = 72.
  int citac = rotace == -1 ? 9 + 8 * y + x : 72 - 8 * y - x;
  int left = 40 + 50 * (7 - x);
  int top = 30 + 50 * y;
  switch (pole[citac]) {
    case PRAZDNE:
      setfillstyle(gfx::kSolidFill, 6);
      bar(left, top, left + 49, top + 49);
      break;
    case MIMO:
      setfillstyle(gfx::kSolidFill, 11);
      bar(left, top, left + 49, top + 49);
      break;
    case ZNACKA:
      setfillstyle(gfx::kSolidFill, 6);
      bar(left, top, left + 49, top + 49);
      setfillstyle(gfx::kSolidFill, 7);
      bar(left + 14, top + 14, left + 35, top + 35);
      break;
    case BILY_K:
      obrazek(left, top, white_k);
      break;
    case BILA_D:
      obrazek(left, top, white_d);
      break;
    case CERNY_K:
      obrazek(left, top, black_k);
      break;
    case CERNA_D:
      obrazek(left, top, black_d);
      break;
    default:
      break;
  }
}

void tisk() {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) policko(x, y);
  }
}

void oznac() {
  setcolor(15);
  setfillstyle(gfx::kSolidFill, 0);
  bar(14, 40, 24, 510);
  bar(59, 447, 461, 459);

  // rotace is also the step between labels, so -1 has to start from 8 and H and count down.
  char sloupec[2] = {rotace == 1 ? '1' : '8', 0};
  char radka[2] = {rotace == 1 ? 'A' : 'H', 0};
  for (int i = 0; i < 8; ++i) {
    outtextxy(15, 400 - 50 * i, sloupec);
    outtextxy(60 + 50 * i, 450, radka);
    sloupec[0] = static_cast<char>(sloupec[0] + rotace);
    radka[0] = static_cast<char>(radka[0] + rotace);
  }

  // The player lines change places with the board, pixels and all.
  std::vector<unsigned char> pomoc_1, pomoc_2;
  try {
    pomoc_1.resize(imagesize(480, 40, 590, 59));
    pomoc_2.resize(imagesize(480, 74, 590, 93));
  } catch (const std::bad_alloc&) {
    return;
  }
  // Both lines are saved before either is overwritten. Each full run swaps them, so a second call
  // without a turn of the board would put them back.
  getimage(480, 40, 590, 59, pomoc_1.data());
  getimage(480, 74, 590, 93, pomoc_2.data());
  putimage(480, 74, pomoc_1.data(), gfx::kCopyPut);
  putimage(480, 40, pomoc_2.data(), gfx::kCopyPut);
}

void sachovnice_na_zacatek() { rotace = 1; }
