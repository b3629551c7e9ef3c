// The control loop: the panel's commands, the right button and the Esc key.
#include "input/ovladani.h"

#include "core/stav.h"
#include "display/grutiny.h"
#include "display/panel.h"
#include "display/sachovnice.h"
#include "display/tahy.h"
#include "display/zaznam.h"
#include "input/hodiny.h"
#include "input/mys1.h"
#include "input/vyber.h"
#include "platform/graphics.h"
#include "platform/timer.h"

namespace {

struct Tlacitko {
  int x1, y1, x2, y2;
  int tx, ty;
  const char* popis;
};

// Buttons 1..12 as stlac numbers them.
constexpr Tlacitko tlacitka[12] = {
    {500, 361, 590, 377, 508, 368, "hráč-hráč"}, {500, 380, 590, 396, 508, 387, " hráč-PC"},
    {500, 399, 590, 415, 505, 406, "  turnaj"},  {500, 295, 590, 311, 512, 302, " normál"},
    {500, 314, 590, 330, 512, 321, " žravá "},   {480, 106, 590, 122, 505, 113, " konec"},
    {480, 186, 590, 202, 505, 193, "vrať tah"},  {480, 146, 590, 162, 505, 153, "nová hra"},
    {480, 166, 590, 182, 505, 173, " rotace"},   {480, 126, 590, 142, 505, 133, "hraj PC"},
    {480, 238, 510, 260, 488, 248, "<<"},        {560, 238, 590, 260, 569, 248, ">>"},
};

enum : int { KONEC = 6, VRAT_TAH = 7, NOVA_HRA = 8, ROTACE = 9, HRAJ_PC = 10, MENE = 11, VICE = 12 };

bool v_oblasti(int x1, int y1, int x2, int y2) { return mx >= x1 && mx <= x2 && my >= y1 && my <= y2; }

void popis_hraj_pc(int barva) {
  setcolor(barva);
  outtextxy(505, 133, "hraj PC");
}

void zmena_modu(int m) {
  stlac(m);
  mod = m;
  zmena = 0;
  ledky();
  setfillstyle(gfx::kSolidFill, 6);
  bar(495, 223, 582, 235);
  setcolor(11);
  outtextxy(498, 226, m == 3 ? "ČAS NA HRU" : "ČAS NA TAH");
  if (m != 3) {
    if (cas_konec_b != 0 || cas_konec_c != 0) vynuluj_tah();
    t_turnaj = 0;
    cas_konec_b = cas_konec_c = 0;
    casovy_panel(0);
    popis_hraj_pc(11);
  } else if (u_vratit != 0 && t_turnaj == 0) {
    popis_hraj_pc(8);
  }
}

// A click at (mx, my): the commands are tested in this order, each on its own.
void prikazy() {
  if (v_oblasti(481, 107, 589, 121)) {
    stlac(KONEC);
    konec = 1;
  }
  if (v_oblasti(481, 167, 589, 181)) {
    stlac(ROTACE);
    rotace = -rotace;
    zmena = 0;
    oznac();
    if (t_turnaj != 0) limit_tisk();
    tisk();
  }
  if (v_oblasti(481, 147, 589, 161)) {
    stlac(NOVA_HRA);
    nova_hra();
    if (mod == 3) {
      popis_hraj_pc(11);
      t_turnaj = 0;
      casovy_panel(0);
    }
    muj_tah = 36;
    zmena = 0;
    cas_konec_b = cas_konec_c = 0;
  }
  if (v_oblasti(481, 187, 589, 201) && mod != 3) {
    stlac(VRAT_TAH);
    vrat_tah();
    if (brani_3 == 1) vrat_tah();
    zmena = 0;
  }
  if (v_oblasti(481, 127, 589, 141) && (mod != 3 || (t_turnaj == 0 && u_vratit == 0))) {
    stlac(HRAJ_PC);
    zmena = 1;
    tah_a[0] = tah_a[1] = 0;
    odkud = 99;
  }
  if (v_oblasti(481, 239, 509, 279) && t_turnaj == 0) {
    stlac(MENE);
    cas_n[0] = cas_n[0] == 1 ? 59 : cas_n[0] - 1;
    tisk_obtiz();
  }
  if (v_oblasti(561, 239, 589, 279) && t_turnaj == 0) {
    stlac(VICE);
    cas_n[0] = cas_n[0] == 59 ? 1 : cas_n[0] + 1;
    tisk_obtiz();
  }
  if (mx < 501 || mx > 589) return;
  for (int m = 1; m <= 3; ++m) {
    const Tlacitko& t = tlacitka[m - 1];
    if (my >= t.y1 + 1 && my <= t.y2 - 1) {
      if (mod == m) return;
      zmena_modu(m);
    }
  }
  setcolor(mod == 3 ? 8 : 11);
  outtextxy(505, 193, "vrať tah");
  if (v_oblasti(501, 296, 589, 310)) {
    if (styl == 11) return;
    if (t_turnaj == 0) {
      stlac(4);
      styl = 11;
      ledky();
    }
  }
  if (v_oblasti(501, 315, 589, 329)) {
    if (styl == 36) return;
    if (t_turnaj == 0) {
      stlac(5);
      styl = 36;
      ledky();
    }
  }
}

}  // namespace

void ovladani() {
  for (;;) {
    myska(&mx, &my, &znak1, &znak2, &buton);
    if (buton == 2 && tah_a[0] != 0) {
      vrat_tah();
      continue;
    }
    if (buton == 4) return;
    if (buton == 2 || buton == 3) continue;
    if (znak1 > 0) {
      ovl_klav(znak1, znak2);
      znak2 = 0;
      if (konec != 0) return;
      continue;
    }
    prikazy();
    return;
  }
}

void stlac(int tlacitko_cislo) {
  beep();
  if (tlacitko_cislo < 1 || tlacitko_cislo > 12) return;
  const Tlacitko& t = tlacitka[tlacitko_cislo - 1];
  tlacitko(t.x1, t.y1, t.x2, t.y2, 8, 8, 7);
  setcolor(2);
  outtextxy(t.tx, t.ty, t.popis);
  delay_ms(200);
  tlacitko(t.x1, t.y1, t.x2, t.y2, 10, 7, 8);
  setcolor(11);
  outtextxy(t.tx, t.ty, t.popis);
}

void ovl_klav(int druh, int kod) {
  if (druh == 1 && kod == 27) {
    stlac(KONEC);
    konec = 1;
  }
}
