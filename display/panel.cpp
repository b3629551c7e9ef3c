// The control panel: buttons, lamps, the time setting.
#include "display/panel.h"

#include "core/stav.h"
#include "display/grutiny.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/timer.h"

namespace {

constexpr int ZAPNUTO = 2, VYPNUTO = 12;
constexpr int DOSTUPNE = 11, SEDE = 8;

void napis(int x, int y, int barva, const char* text) {
  setcolor(barva);
  outtextxy(x, y, text);
}

void ledka(int y, bool zapnuto) { tlacitko(480, y, 490, y + 6, zapnuto ? ZAPNUTO : VYPNUTO, 7, 8); }

}  // namespace

void ovl_panel() {
  tlacitko(450, 20, 620, 440, 10, 7, 8);
  line(451, 21, 451, 440);
  line(450, 20, 460, 30);
  line(620, 20, 610, 30);
  line(620, 440, 610, 430);
  line(450, 440, 460, 430);

  tlacitko(460, 30, 610, 430, 6, 8, 7);
  rectangle(470, 355, 600, 420);
  rectangle(470, 287, 600, 335);
  rectangle(470, 230, 600, 267);
  rectangle(470, 102, 600, 207);

  setfillstyle(gfx::kSolidFill, 6);
  bar(495, 230, 582, 243);
  bar(512, 285, 557, 293);
  bar(515, 353, 555, 361);

  tlacitko(468, 36, 602, 97, 10, 7, 8);
  rectangle(479, 39, 591, 94);
  setfillstyle(gfx::kSolidFill, 0);
  bar(480, 40, 590, 93);
  setfillstyle(gfx::kSolidFill, 8);
  bar(482, 60, 588, 73);

  tlacitko(500, 361, 590, 377, 10, 7, 8);
  tlacitko(500, 380, 590, 396, 10, 7, 8);
  tlacitko(500, 399, 590, 415, 10, 7, 8);
  tlacitko(500, 295, 590, 311, 10, 7, 8);
  tlacitko(500, 314, 590, 330, 10, 7, 8);
  for (int i = 0; i < 5; ++i) tlacitko(480, 106 + 20 * i, 590, 122 + 20 * i, 10, 7, 8);

  napis(515, 351, DOSTUPNE, " MÓD ");
  napis(512, 283, DOSTUPNE, " STYL");
  napis(498, 226, DOSTUPNE, mod == 3 ? "ČAS NA HRU" : "ČAS NA TAH");
  napis(508, 368, DOSTUPNE, "hráč-hráč");
  napis(508, 387, DOSTUPNE, " hráč-PC");
  napis(505, 406, DOSTUPNE, "  turnaj");
  napis(505, 113, DOSTUPNE, " konec");
  napis(505, 133, mod == 3 && u_vratit != 0 ? SEDE : DOSTUPNE, "hraj PC");
  napis(505, 153, DOSTUPNE, "nová hra");
  napis(505, 193, mod == 3 ? SEDE : DOSTUPNE, "vrať tah");
  napis(505, 173, DOSTUPNE, " rotace");

  casovy_panel(t_turnaj);

  napis(350, 470, 2, "Česká dáma pro dva hráče i s PC.");
}

void ledky() {
  if (mod >= 1 && mod <= 3) {
    ledka(366, mod == 1);
    ledka(386, mod == 2);
    ledka(405, mod == 3);
  }
  if (styl == 11 || styl == 36) {
    ledka(300, styl == 11);
    ledka(319, styl == 36);
  }
}

void casovy_panel(int turnaj) {
  tlacitko(480, 238, 510, 260, 10, 7, 8);
  tlacitko(560, 238, 590, 260, 10, 7, 8);
  setcolor(7);
  rectangle(511, 238, 559, 260);
  setfillstyle(gfx::kSolidFill, 8);
  bar(512, 239, 558, 259);
  if (turnaj == 0) {
    napis(488, 248, DOSTUPNE, "<<");
    napis(569, 248, DOSTUPNE, ">>");
    napis(512, 302, DOSTUPNE, " normál");
    napis(512, 321, DOSTUPNE, " žravá ");
    tisk_obtiz();
  } else {
    napis(488, 248, SEDE, "<<");
    napis(569, 248, SEDE, ">>");
    limit_tisk();
    napis(512, 302, SEDE, " normál");
    napis(512, 321, SEDE, " žravá ");
  }
}

void text_hodin(char* text, int strana) {
  const char m1 = strana == 1 ? b_min_1 : c_min_1, m2 = strana == 1 ? b_min_2 : c_min_2;
  const char s1 = strana == 1 ? b_sec_1 : c_sec_1, s2 = strana == 1 ? b_sec_2 : c_sec_2;
  text[0] = m1;
  text[1] = m2;
  text[2] = ':';
  text[3] = s1;
  text[4] = s2;
  text[5] = 0;
}

void pismo_hodin() {
  settextstyle(gfx::kFontBitmap, gfx::kHorizontal, 1);
  setfillstyle(gfx::kSolidFill, 8);
  setcolor(7);
}

void normalni_pismo() { settextstyle(gfx::kFontSmall, gfx::kHorizontal, 4); }

void limit_tisk() {
  char bily[6], cerny[6];
  text_hodin(bily, 1);
  text_hodin(cerny, 2);
  const char* dolni = na_dolni_radce(1) ? bily : cerny;
  const char* horni = na_dolni_radce(1) ? cerny : bily;
  mouse_hide();
  pismo_hodin();
  bar(517, 251, 557, 259);
  outtextxy(517, 255, dolni);
  bar(517, 240, 557, 248);
  outtextxy(517, 245, horni);
  normalni_pismo();
  mouse_show();
}

void tisk_obtiz() {
  settextstyle(gfx::kFontBitmap, gfx::kHorizontal, 2);
  setcolor(11);
  setfillstyle(gfx::kSolidFill, 8);
  bar(512, 239, 558, 259);
  char desitky[2] = {static_cast<char>('0' + cas_n[0] / 10), 0};
  char jednotky[2] = {static_cast<char>('0' + cas_n[0] % 10), 0};
  outtextxy(518, 250, desitky);
  outtextxy(538, 250, jednotky);
  delay_ms(10);
  settextstyle(gfx::kFontSmall, gfx::kHorizontal, 4);
}
