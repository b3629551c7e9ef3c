/*
 * Keeps the text of the current move in tah_a and a message in vypis, and draws them in the player
 * box. zap_tah2 builds the move in two halves, from odkud and then kam; a zero tah_a[0] means no
 * move yet, a nonzero tah_a[3] a complete one. tisk_tahu redraws the box from this state, while
 * tiss and pol_tisk draw one line each and then clear a text. Each side's line follows rotace
 * through na_dolni_radce.
 */
#include "display/tahy.h"

#include <cstring>

#include "core/deska.h"
#include "core/stav.h"
#include "display/sachovnice.h"
#include "platform/graphics.h"
#include "platform/mouse.h"

// These are digit characters, not zero bytes, so the text counts as filled until it is emptied.
unsigned char tah_a[7] = {'0', '0', '0', '0', '0', '0', 0};
unsigned char vypis[20];

namespace {

constexpr int HORNI_Y = 49, DOLNI_Y = 84, TAH_X = 532;

// Draws a text of a fixed-size array that may lack its end mark.
template <size_t N>
void napis(int x, int y, const unsigned char (&text)[N]) {
  char s[N + 1];
  std::memcpy(s, text, N);
  s[N] = 0;
  outtextxy(x, y, s);
}

bool tahne_dole() { return na_dolni_radce(hrac); }

// Fills with the style the caller has set.
void smaz_radek(bool dole) {
  if (dole)
    bar(480, 74, 590, 93);
  else
    bar(480, 40, 590, 59);
}

void zapis_ctverec(unsigned char* kam_, int s) {
  kam_[0] = static_cast<unsigned char>(sloupec_ctverce(s));
  kam_[1] = static_cast<unsigned char>(radek_ctverce(s));
}

}  // namespace

void zap_tah2() {
  if (tah_a[0] == 0) {
    zapis_ctverec(tah_a, odkud);
  } else {
    // A further call without emptying tah_a replaces only the mark and the target square.
    tah_a[2] = brani != 0 ? 'x' : '-';
    zapis_ctverec(tah_a + 3, kam);
  }
}

void zap_tah() {
  zap_tah2();
  tisk_tahu();
}

void tisk_tahu() {
  setfillstyle(gfx::kSolidFill, 8);
  bar(482, 60, 588, 73);
  if (vypis[0] != 0) {
    setcolor(15);
    napis(484, 66, vypis);
  }
  setcolor(15);
  setfillstyle(gfx::kSolidFill, 0);
  if (hrac != 0) {
    const bool dole = tahne_dole();
    smaz_radek(dole);
    const int y = dole ? DOLNI_Y : HORNI_Y;
    if (tah_a[0] != 0)
      napis(TAH_X, y, tah_a);
    else
      outtextxy(TAH_X, y, "_");
    // With the move complete, the prompt passes to the opponent's line although hrac still names
    // the mover.
    if (tah_a[3] != 0) {
      smaz_radek(!dole);
      outtextxy(TAH_X, dole ? HORNI_Y : DOLNI_Y, "_");
    }
  }
  // Comes last because smaz_radek wipes the names too.
  jmena_hracu();
}

int radek_hrace(int strana) { return na_dolni_radce(strana) ? DOLNI_Y : HORNI_Y; }

void jmena_hracu() {
  setcolor(15);
  outtextxy(482, radek_hrace(2), "ČERNÝ:");
  outtextxy(482, radek_hrace(1), "BÍLÝ :");
}

void tiss() {
  setcolor(2);
  setfillstyle(gfx::kSolidFill, 0);
  if (tahne_dole()) {
    bar(TAH_X, 74, 570, 93);
    napis(TAH_X, DOLNI_Y, tah_a);
  } else {
    bar(TAH_X, 40, 570, 59);
    napis(TAH_X, HORNI_Y, tah_a);
  }
  std::memset(tah_a, 0, sizeof tah_a);
}

// Drawn while the hourglass may be up: the pointer is hidden around it, as the driver counts.
void pol_tisk(unsigned char hloubka) {
  mouse_hide();
  setfillstyle(gfx::kSolidFill, 8);
  bar(482, 60, 588, 73);
  const char desitky[2] = {hloubka > '9' ? '1' : '0', 0};
  // For '0' + 12 = 60 the tens digit is '1' and 60 - 10 = 50 is '2'; this holds up to 19.
  const char jednotky[2] = {static_cast<char>(hloubka > '9' ? hloubka - 10 : hloubka), 0};
  std::memset(vypis, 0, sizeof vypis);
  setcolor(7);
  outtextxy(483, 66, "POLOTAH:");
  outtextxy(546, 66, desitky);
  outtextxy(556, 66, jednotky);
  mouse_show();
}

void tahy_na_zacatek() {
  std::memset(tah_a, '0', 6);
  tah_a[6] = 0;
  std::memset(vypis, 0, sizeof vypis);
}
