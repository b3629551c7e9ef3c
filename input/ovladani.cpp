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

int mod = MOD_HRAC_PC;
int zmena = 0;
int konec = 0;

namespace {

bool v_oblasti(int cislo) { return v_tlacitku(cislo, mx, my); }

void zmena_modu(int m) {
  stlac(m);
  mod = m;
  zmena = 0;
  ledky(mod);
  setfillstyle(gfx::kSolidFill, 6);
  bar(495, 223, 582, 235);
  setcolor(11);
  outtextxy(498, 226, m == 3 ? "ČAS NA HRU" : "ČAS NA TAH");
  if (m != 3) {
    if (cas_konec_b != 0 || cas_konec_c != 0) vynuluj_tah();
    t_turnaj = 0;
    cas_konec_b = cas_konec_c = 0;
    casovy_panel(0);
    popis_tlacitka(HRAJ_PC, 11);
  } else if (u_vratit != 0 && t_turnaj == 0) {
    popis_tlacitka(HRAJ_PC, 8);
  }
}

// A click at (mx, my): the commands are tested in this order, each on its own.
void prikazy() {
  if (v_oblasti(KONEC)) {
    stlac(KONEC);
    konec = 1;
  }
  if (v_oblasti(ROTACE)) {
    stlac(ROTACE);
    rotace = -rotace;
    zmena = 0;
    oznac();
    if (t_turnaj != 0) limit_tisk();
    tisk();
  }
  if (v_oblasti(NOVA_HRA)) {
    stlac(NOVA_HRA);
    nova_hra();
    if (mod == MOD_TURNAJ) {
      popis_tlacitka(HRAJ_PC, 11);
      t_turnaj = 0;
      casovy_panel(0);
    }
    muj_tah = 36;
    zmena = 0;
    cas_konec_b = cas_konec_c = 0;
  }
  if (v_oblasti(VRAT_TAH) && mod != MOD_TURNAJ) {
    stlac(VRAT_TAH);
    vrat_tah();
    if (brani_3 == 1) vrat_tah();
    zmena = 0;
  }
  if (v_oblasti(HRAJ_PC) && (mod != MOD_TURNAJ || (t_turnaj == 0 && u_vratit == 0))) {
    stlac(HRAJ_PC);
    zmena = 1;
    tah_a[0] = tah_a[1] = 0;
    odkud = 99;
  }
  if (v_oblasti(MENE) && t_turnaj == 0) {
    stlac(MENE);
    cas_n[0] = cas_n[0] == 1 ? 59 : cas_n[0] - 1;
    tisk_obtiz();
  }
  if (v_oblasti(VICE) && t_turnaj == 0) {
    stlac(VICE);
    cas_n[0] = cas_n[0] == 59 ? 1 : cas_n[0] + 1;
    tisk_obtiz();
  }
  // Outside the mode buttons' column nothing below is tested.
  if (mx <= tlacitka[HRAC_HRAC].x1 || mx >= tlacitka[HRAC_HRAC].x2) return;
  for (int m = HRAC_HRAC; m <= TURNAJ; ++m) {
    if (v_oblasti(m)) {
      if (mod == m) return;
      zmena_modu(m);
    }
  }
  popis_tlacitka(VRAT_TAH, mod == MOD_TURNAJ ? 8 : 11);
  if (v_oblasti(NORMAL)) {
    if (styl == STYL_NORMAL) return;
    if (t_turnaj == 0) {
      stlac(NORMAL);
      styl = STYL_NORMAL;
      ledky(mod);
    }
  }
  if (v_oblasti(ZRAVA)) {
    if (styl == STYL_ZRAVA) return;
    if (t_turnaj == 0) {
      stlac(ZRAVA);
      styl = STYL_ZRAVA;
      ledky(mod);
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
  if (tlacitko_cislo < HRAC_HRAC || tlacitko_cislo > VICE) return;
  const Tlacitko& t = tlacitka[tlacitko_cislo];
  tlacitko(t.x1, t.y1, t.x2, t.y2, 8, 8, 7);
  popis_tlacitka(tlacitko_cislo, 2);
  delay_ms(200);
  tlacitko(t.x1, t.y1, t.x2, t.y2, 10, 7, 8);
  popis_tlacitka(tlacitko_cislo, 11);
}

void ovl_klav(int druh, int kod) {
  if (druh == 1 && kod == 27) {
    stlac(KONEC);
    konec = 1;
  }
}

void ovladani_na_zacatek() {
  mod = MOD_HRAC_PC;
  zmena = 0;
  konec = 0;
}
