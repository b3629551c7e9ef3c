// The computer's turn: thinking time, iterative deepening, the choice of the move, draw offers.
#include "game/pocitac.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "core/deska.h"
#include "core/dnovy.h"
#include "core/stav.h"
#include "display/grutiny.h"
#include "display/sachovnice.h"
#include "display/tahy.h"
#include "display/zaznam.h"
#include "engine/dmysleni.h"
#include "engine/hledani.h"
#include "engine/hooky.h"
#include "game/hrajeme.h"
#include "game/nahoda.h"
#include "game/soubor.h"
#include "input/hodiny.h"
#include "input/mys1.h"
#include "input/ovladani.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/timer.h"

namespace {

int zbyva_sekund(char min_1, char min_2, char sec_1, char sec_2) {
  return 600 * (min_1 - '0') + 60 * (min_2 - '0') + 10 * (sec_1 - '0') + (sec_2 - '0');
}

// The opening moves the computer does not choose at random.
bool odmitnuty(int k, int sh) {
  const int od = dej_1a[2 * k], ka = dej_1a[2 * k + 1];
  if (styl == STYL_NORMAL) return sh == 2 && pole[38] == BILY_K && od == 56;
  if (sh == 1) return ka == 38;
  if (ka == 43) return true;
  if (pole[38] == BILY_K && od != 56) return true;
  return pole[29] == PRAZDNE && pole[36] == BILY_K && od == 52 && ka == 45;
}

void nahodny_prvni_tah(int sh) {
  int n = 0;
  while (dej_1a[2 * n] != KONEC_SEZNAMU) ++n;
  if (n == 0) return;
  bool nektery_prijaty = false;
  for (int k = 0; k < n && !nektery_prijaty; ++k) nektery_prijaty = !odmitnuty(k, sh);
  // When every move is refused the draw is taken among them all, so that the choice ends.
  int k;
  do {
    k = nahodne() * n / 32768;
  } while (nektery_prijaty && odmitnuty(k, sh));
  std::swap(dej_1a[0], dej_1a[2 * k]);
  std::swap(dej_1a[1], dej_1a[2 * k + 1]);
}

// "konec N.tahem" for a forced win in N moves; without a number for any other score.
void oznameni_vyhry(unsigned char skore) {
  int tahu = 0;
  if (styl == STYL_NORMAL && skore >= 238 && skore % 2 == 0) tahu = (256 - skore) / 2;
  if (styl == STYL_ZRAVA && skore <= 19 && skore % 2 == 1) tahu = (skore - 1) / 2;
  if (tahu >= 1 && tahu <= 9) {
    std::snprintf(reinterpret_cast<char*>(vypis), sizeof vypis, "konec %d.tahem", tahu);
  } else {
    std::snprintf(reinterpret_cast<char*>(vypis), sizeof vypis, "konec tahem");
  }
}

int pocet(int od, int po, std::initializer_list<unsigned char> kody) {
  int n = 0;
  for (int s = od; s <= po; ++s)
    for (unsigned char kod : kody) n += pole[s] == kod;
  return n;
}

// The search on the screen: the depth, and each root move in green as it is searched.
void hloubka(unsigned char obtiz_) {
  pol_tisk(obtiz_);
  while (kbhit()) getch();
}

void zkoumany_tah(int od, int ka) {
  odkud = od;
  kam = ka;
  zap_tah2();  // the from square, or nothing when a text is already there
  zap_tah2();  // the to square
  tiss();
}

// A key stops the thinking except in a tournament game; a quit request always does.
bool zastavit() { return key_or_quit() && (mod != MOD_TURNAJ || quit_requested()); }

}  // namespace

void hooky_hry() {
  hooky = {hloubka, zkoumany_tah, [] { otoc_mys(); }, casovy_limit, zastavit, give_turn};
}

void pocitac(int barva) {
  const int zaloha_2 = cas_n[0];
  if (t_turnaj != 0 && (hrac == 1 || hrac == 2)) {
    if (muj_tah > 12) --muj_tah;
    const int sekundy = hrac == 1 ? zbyva_sekund(b_min_1, b_min_2, b_sec_1, b_sec_2)
                                  : zbyva_sekund(c_min_1, c_min_2, c_sec_1, c_sec_2);
    cas_n[0] = sekundy / muj_tah;
  }
  // A press made while the computer thinks would act on the position it leaves, unseen.
  zahod_stisky();
  count = 0;
  count_2 = 1;
  moje_mys(1);
  sipka(1);
  const Zadani zadani{.deska = pole,
                      .strana = barva,
                      .styl = styl,
                      .pokracovat = brani_3 != 0 ? vvv : 0,
                      .zpet = stary_smer,
                      .sekundy = cas_n[0],
                      .hodiny = t_turnaj != 0};
  // A capture's only continuation, or an opening move, is played without a thought.
  bool hledano = false;
  int zaloha = 0;  // brani of the root moves, given back after the move is played
  VysledekHledani v = prohledej(zadani, {}, [&] {
    zaloha = brani;
    return hledano = !((dej_1a[2] == KONEC_SEZNAMU && lotus != 0) || zahajeni());
  });
  if (!hledano) v.hodnoceni[2] = 10;

  moje_mys(8);
  sipka(2);
  souradnice_mysi(&mx, &my);
  vyber(v.hodnoceni, barva);
  beep();
  hrajeme();
  if (brani == 0) zmena = 0;
  zapis_po_tahu();
  brani = zaloha;
  if (remiza == 0) test_remizy();
  if (remiza == 10) {
    TAH(dej_1a, barva == 1 ? 2 : 1, brani_3, static_cast<unsigned char>(vvv));
    test_remizy();
  }
  if (remiza == 10) nabidka_remizy();
  while (kbhit()) getch();
  cas_n[0] = zaloha_2;
}

void vyber(unsigned char* hodnoceni, int sh) {
  zamichej();
  if (zahajeni()) nahodny_prvni_tah(sh);
  odkud = dej_1a[0];
  zap_tah();
  kam = dej_1a[1];
  std::memset(vypis, 0, sizeof vypis);
  if (lotus == 0 &&
      ((styl == STYL_NORMAL && hodnoceni[0] > 237) || (styl == STYL_ZRAVA && hodnoceni[0] < 20))) {
    for (int i = 0; i < 4; ++i) {
      std::memset(vypis, 0, sizeof vypis);
      zap_tah();
      sound(6000);
      delay_ms(200);
      oznameni_vyhry(hodnoceni[0]);
      zap_tah();
      nosound();
      if (styl == STYL_NORMAL) remiza = 5;
      delay_ms(200);
    }
  }
  zap_tah();
  if (vypis[0] == 0) pol_tisk(static_cast<unsigned char>(obtiz[0] + 1));
}

void test_remizy() {
  if (styl != STYL_NORMAL || brani != 0) {
    remiza = 0;
    return;
  }
  const int kw = pocet(0, 72, {BILA_D}), kb = pocet(0, 72, {CERNA_D});
  if (kw == 0 || kb == 0) return;
  const int pw = pocet(0, 72, {BILY_K, BILA_D}), pb = pocet(0, 72, {CERNY_K, CERNA_D});
  if ((pw <= 2 && pb <= 2) || (pw == 3 && pb == 2 && kw == kb) ||
      (pw == 2 && pb == 3 && kw == kb)) {
    remiza = 10;
  }
}

void nabidka_remizy() {
  delay_ms(500);
  sipka(2);
  tlacitko(115, 152, 361, 248, 10, 7, 8);
  setcolor(2);
  tlacitko(153, 175, 322, 193, 10, 8, 7);
  outtextxy(171, 183, "Nabízím ti remízu !");
  for (const Tlacitko& t : {ODPOVED_ANO, ODPOVED_NE}) tlacitko(t.x1, t.y1, t.x2, t.y2, 10, 7, 8);
  setcolor(15);
  for (const Tlacitko& t : {ODPOVED_ANO, ODPOVED_NE}) outtextxy(t.tx, t.ty, t.popis);
  sipka(1);
  // A quit request leaves the offer unanswered.
  while (remiza == 10 && !quit_requested()) {
    mouse(&mx, &my, &znak1, &znak2, &buton);
    if (my >= ODPOVED_ANO.y1 && my <= ODPOVED_ANO.y2) {
      if (mx >= ODPOVED_ANO.x1 && mx <= ODPOVED_ANO.x2) {
        beep();
        remiza = 20;
      } else if (mx >= ODPOVED_NE.x1 && mx <= ODPOVED_NE.x2) {
        beep();
        remiza = 15;
      }
    }
  }
  tisk();
}
