// Playing one move or jump for the side to move, with its bookkeeping.
#include "game/hrajeme.h"

#include <cstring>

#include "core/deska.h"
#include "core/dnovy.h"
#include "core/hraj.h"
#include "core/stav.h"
#include "display/panel.h"
#include "display/sachovnice.h"
#include "display/tahy.h"
#include "display/zaznam.h"
#include "input/hodiny.h"
#include "input/ovladani.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/timer.h"

namespace {


int druha_strana(int strana) { return strana == 1 ? 2 : 1; }

// The landing squares of the capturing piece, shown once as markers.
void ukaz_pokracovani() {
  for (int i = 0; navrat[i] != KONEC_SEZNAMU; i += 2) pole[navrat[i + 1]] = ZNACKA;
  tisk();
  delay_ms(100);
  for (int i = 0; navrat[i] != KONEC_SEZNAMU; i += 2) pole[navrat[i + 1]] = PRAZDNE;
}

void spust_hodiny() {
  t_turnaj = 1;
  casovy_panel(1);
  setcolor(8);
  outtextxy(505, 133, "hraj PC");
  cas_turnaj = 0;
  cas_tur_b = cas_tur_c = 0;
  b_min_1 = c_min_1 = static_cast<char>('0' + cas_n[0] / 10);
  b_min_2 = c_min_2 = static_cast<char>('0' + cas_n[0] % 10);
  b_sec_1 = b_sec_2 = c_sec_1 = c_sec_2 = '0';
  limit_tisk();
}

}  // namespace

void uloz_snimek() {
  unsigned char* snimek = vratit + u_vratit;
  snimek[0] = static_cast<unsigned char>(hrac);
  snimek[1] = static_cast<unsigned char>(remiza);
  std::memcpy(snimek + 2, pole + 9, 64);
  u_vratit += SNIMEK;
  if (u_vratit > PLNY_ZAZNAM) u_vratit = 0;
}

void hrajeme() {
  ulozeni a_p, b_p;
  if (hrac == 1) {
    cas_tur_b = cas_turnaj;
    cas_turnaj = cas_tur_c;
  } else {
    cas_tur_c = cas_turnaj;
    cas_turnaj = cas_tur_b;
  }
  hrac = druha_strana(hrac);
  if (brani_3 == 0) uloz_snimek();
  brani_3 = lotus;
  vvv = kam;
  HRAJ(static_cast<unsigned char>(odkud), static_cast<unsigned char>(kam), a_p, b_p);
  tisk();
  odkud = kam = 99;
  std::memset(tah_a, 0, 6);

  if (brani_3 == 1) {
    hrac = druha_strana(hrac);
    TAH(navrat, hrac, 1, static_cast<unsigned char>(vvv));
    if (brani == 0 || vznik == 1) {
      hrac = druha_strana(hrac);
      if (vznik == 1) brani = 0;
      brani_3 = 0;
    } else {
      ukaz_pokracovani();
      odkud = vvv;
      zap_tah();
    }
  } else {
    brani = 0;
  }
  if (u_vratit > 10 * SNIMEK) test_opakovani();
  if (mod == MOD_TURNAJ && t_turnaj == 0) spust_hodiny();
}

void test_opakovani() {
  auto deska_snimku = [](int k) { return vratit + u_vratit - SNIMEK * k + 2; };
  if (std::memcmp(deska_snimku(1), deska_snimku(5), 64) != 0) return;
  if (std::memcmp(pole + 9, deska_snimku(4), 64) != 0) return;
  remiza = 20;
}
