/*
 * Shows the intro plate and the farewell box, each in two steps between which the caller does its
 * own work. uvod draws and cekej_uvod waits, then clears the screen. konec_tisk keeps the pixels
 * under its box in vysek, and smaz_konec puts them back, so it may run only after konec_tisk has
 * returned true.
 */
#include "display/uvod.h"

#include <new>
#include <vector>

#include "display/grutiny.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/timer.h"

namespace {

constexpr int POCET_DOTAZU = 10000;
// 10,000 polls of the keyboard pass in a blink on this machine: keep the intro up about two
// seconds unless the space bar ends it.
constexpr long NEJMENE_TIKU = 36;
constexpr int MEZERNIK = 32;

constexpr const char* NAPIS_ROZLOUCENI = "Hra uložena, ahoj!";

std::vector<unsigned char> vysek;  // the screen under the farewell box

}  // namespace

void crub() {
  tlacitko(288, 123, 347, 182, 10, 7, 8);
  tlacitko(180, 255, 240, 315, 10, 7, 8);
  tlacitko(400, 255, 460, 315, 10, 7, 8);
  // A picture that is not loaded is left out and its plate stays bare.
  if (rub) putimage(293, 128, rub, gfx::kCopyPut);
  if (white_k) putimage(185, 260, white_k, gfx::kCopyPut);
  if (black_k) putimage(405, 260, black_k, gfx::kCopyPut);
  setcolor(14);
  rectangle(292, 127, 343, 178);
}

// The colour is the caller's, since uvod writes the text three times. The small font at size 4
// stays set afterwards.
void pismo(int x, int y) {
  settextstyle(gfx::kFontSmall, gfx::kHorizontal, 6);
  outtextxy(x + 20, y + 20, "Hra dáma");
  settextstyle(gfx::kFontSmall, gfx::kHorizontal, 3);
  outtextxy(x + 40, y + 140, "česká klasika");
  settextstyle(gfx::kFontSmall, gfx::kHorizontal, 4);
  outtextxy(x + 55, y - 135, "- dobře se bavte -");
  outtextxy(x + 55, y - 120, "dáma v.3.00 TARVIK");
  outtextxy(x + 25, y - 105, "hra česká dáma s počítačem");
}

void uvod() {
  tlacitko(135, 50, 505, 390, 10, 7, 8);
  line(135, 50, 145, 60);
  line(505, 390, 495, 380);
  line(135, 390, 145, 380);
  line(505, 50, 495, 60);
  tlacitko(145, 60, 495, 380, 10, 8, 7);
  crub();
  // Three copies, each a pixel or two apart, give the letters relief; the last one drawn lies on
  // top.
  setcolor(15);
  pismo(190, 210);
  setcolor(8);
  pismo(192, 212);
  setcolor(7);
  pismo(191, 211);
}

void cekej_uvod() {
  // A closed window ends the wait at once: the program then goes straight on to saving.
  long zacatek = tick_clock();
  for (int dotazy = 0; !quit_requested();) {
    if (kbhit()) {
      int kod = getch();
      if (kod == MEZERNIK) break;
      // A 0 announces a second code, read here so that it cannot pass for the space bar.
      if (kod == 0) getch();
    }
    if (dotazy < POCET_DOTAZU) {
      ++dotazy;
    } else if (tick_clock() - zacatek >= NEJMENE_TIKU) {
      break;
    } else {
      // Once the quick polls are used up, the rest of the wait sleeps between looks at the
      // keyboard.
      delay_ms(1);
    }
  }
  cleardevice();
}

bool konec_tisk() {
  try {
    vysek.resize(imagesize(100, 100, 500, 200));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The saved area, 100 to 500 by 100 to 200, must enclose the box drawn next, or its edge would
  // stay on the screen.
  getimage(100, 100, 500, 200, vysek.data());
  tlacitko(102, 102, 498, 198, 10, 7, 8);
  tlacitko(112, 112, 486, 186, 10, 8, 7);
  setcolor(8);
  settextstyle(gfx::kFontSmall, gfx::kHorizontal, 4);
  outtextxy(120, 145, NAPIS_ROZLOUCENI);
  setcolor(7);
  outtextxy(125, 150, NAPIS_ROZLOUCENI);
  return true;
}

void smaz_konec() {
  delay_ms(1000);
  putimage(100, 100, vysek.data(), gfx::kCopyPut);
  vysek = {};
  delay_ms(500);
}
