#include "display/panel.h"

#include <initializer_list>

#include "core/stav.h"
#include "display/grutiny.h"
#include "display/zaznam.h"
#include "platform/graphics.h"

namespace {

constexpr int ZAPNUTO = 2, VYPNUTO = 12;

void napis(int x, int y, int barva, const char* text) {
  setcolor(barva);
  outtextxy(x, y, text);
}

void ledka(int y, bool zapnuto) { tlacitko(480, y, 490, y + 6, zapnuto ? ZAPNUTO : VYPNUTO, 7, 8); }

}  // namespace

const Tlacitko tlacitka[VICE + 1] = {
    {},
    {500, 361, 590, 377, 508, 368, "hráč-hráč"}, {500, 380, 590, 396, 508, 387, " hráč-PC"},
    {500, 399, 590, 415, 505, 406, "  turnaj"},  {500, 295, 590, 311, 512, 302, " normál"},
    {500, 314, 590, 330, 512, 321, " žravá "},   {480, 106, 590, 122, 505, 113, " konec"},
    {480, 186, 590, 202, 505, 193, "vrať tah"},  {480, 146, 590, 162, 505, 153, "nová hra"},
    {480, 166, 590, 182, 505, 173, " rotace"},   {480, 126, 590, 142, 505, 133, "hraj PC"},
    {480, 238, 510, 260, 488, 248, "<<"},        {560, 238, 590, 260, 569, 248, ">>"},
};

void box(int cislo) {
  const Tlacitko& t = tlacitka[cislo];
  tlacitko(t.x1, t.y1, t.x2, t.y2, 10, 7, 8);
}

void popis_tlacitka(int cislo, int barva) {
  const Tlacitko& t = tlacitka[cislo];
  napis(t.tx, t.ty, barva, t.popis);
}

bool v_tlacitku(int cislo, int x, int y) {
  const Tlacitko& t = tlacitka[cislo];
  const int dole = cislo == MENE || cislo == VICE ? 279 : t.y2 - 1;
  return x >= t.x1 + 1 && x <= t.x2 - 1 && y >= t.y1 + 1 && y <= dole;
}

void ovl_panel(int m) {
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

  for (int cislo : {HRAC_HRAC, HRAC_PC, TURNAJ, NORMAL, ZRAVA, KONEC, HRAJ_PC, NOVA_HRA, ROTACE, VRAT_TAH})
    box(cislo);

  napis(515, 351, DOSTUPNE, " MÓD ");
  napis(512, 283, DOSTUPNE, " STYL");
  napis(498, 226, DOSTUPNE, m == MOD_TURNAJ ? "ČAS NA HRU" : "ČAS NA TAH");
  for (int cislo : {HRAC_HRAC, HRAC_PC, TURNAJ, KONEC}) popis_tlacitka(cislo, DOSTUPNE);
  popis_tlacitka(HRAJ_PC, m == MOD_TURNAJ && u_vratit != 0 ? SEDE : DOSTUPNE);
  popis_tlacitka(NOVA_HRA, DOSTUPNE);
  popis_tlacitka(VRAT_TAH, m == MOD_TURNAJ ? SEDE : DOSTUPNE);
  popis_tlacitka(ROTACE, DOSTUPNE);

  napis(350, 470, 2, "Česká dáma pro dva hráče i s PC.");
}

void ledky(int m) {
  if (m >= MOD_HRAC_HRAC && m <= MOD_TURNAJ) {
    ledka(366, m == MOD_HRAC_HRAC);
    ledka(386, m == MOD_HRAC_PC);
    ledka(405, m == MOD_TURNAJ);
  }
  if (styl == STYL_NORMAL || styl == STYL_ZRAVA) {
    ledka(300, styl == STYL_NORMAL);
    ledka(319, styl == STYL_ZRAVA);
  }
}

void pismo_hodin() {
  settextstyle(gfx::kFontBitmap, gfx::kHorizontal, 1);
  setfillstyle(gfx::kSolidFill, 8);
  setcolor(7);
}

void normalni_pismo() { settextstyle(gfx::kFontSmall, gfx::kHorizontal, 4); }

