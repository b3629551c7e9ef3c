// The take-back record: clearing the move entry, taking moves back, a new game and its start
// position.
#include "display/zaznam.h"

#include <cstring>

#include "core/deska.h"
#include "core/stav.h"
#include "display/grutiny.h"
#include "display/sachovnice.h"
#include "display/tahy.h"
#include "platform/graphics.h"

unsigned char* vratit;
int u_vratit = 0;
signed char remiza = 0;

namespace {

// Both player lines and the message line go back to their empty look.
void smaz_radky() {
  setfillstyle(gfx::kSolidFill, 0);
  bar(480, 40, 590, 93);
  setfillstyle(gfx::kSolidFill, 8);
  bar(482, 60, 588, 73);
}

}  // namespace

bool zahajeni() {
  const unsigned char* zacatek = zakladni_postaveni + 9;
  if (u_vratit == 0) return hrac == 1 && std::memcmp(pole + 9, zacatek, 64) == 0;
  // A snapshot holds the side to move after its move: Black, when White made the first.
  return u_vratit == SNIMEK && vratit[0] == 2 && std::memcmp(vratit + 2, zacatek, 64) == 0;
}

void vynuluj_tah() {
  std::memset(tah_a, 0, 6);
  odkud = kam = 99;
  smaz_radky();
  tisk_tahu();
  std::memset(vypis, 0, sizeof vypis);
  tisk_tahu();
}

void vrat_tah() {
  std::memset(vypis, 0, sizeof vypis);
  if (tah_a[0] != 0) {
    beep();
    std::memset(tah_a, 0, 6);
    tisk_tahu();
    odkud = kam = 99;
    return;
  }
  if (u_vratit <= 0) return;
  beep();
  brani_3 = 0;
  for (int s = 72; s >= 9; --s) pole[s] = vratit[--u_vratit];
  remiza = static_cast<signed char>(vratit[--u_vratit]);
  hrac = vratit[--u_vratit];
  smaz_radky();
  tisk();
  hrac = hrac == 1 ? 2 : 1;
  tisk_tahu();
}

void nova_hra() {
  hrac = 1;
  remiza = 0;
  zakl_nast();
  brani_3 = 0;
  smaz_radky();
  tisk();
  std::memset(tah_a, 0, 6);
  std::memset(vypis, 0, sizeof vypis);
  tisk_tahu();
  odkud = kam = 99;
  u_vratit = 0;
}

void zakl_nast() { std::memcpy(pole, zakladni_postaveni, sizeof zakladni_postaveni); }

void zaznam_na_zacatek() {
  u_vratit = 0;
  remiza = 0;
}
