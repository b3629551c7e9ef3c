// The event wait of the control loop and the choice of a move's squares with the mouse.
#include "input/vyber.h"

#include <array>

#include "core/deska.h"
#include "core/stav.h"
#include "display/grutiny.h"
#include "display/panel.h"
#include "display/sachovnice.h"
#include "display/tahy.h"
#include "display/zaznam.h"
#include "input/hodiny.h"
#include "input/mys1.h"
#include "input/ovladani.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/timer.h"


namespace {

constexpr int CAS_VYPRSEL = 4;  // the button value that tells the side to move is out of time

bool na_desce(int x, int y) { return x > 40 && x < 440 && y > 30 && y < 430; }

int ctverec_pod(int x, int y) {
  const int c = (x - 40) / 50, r = (y - 30) / 50;
  return rotace == 1 ? 9 + c + 8 * (7 - r) : 9 + (7 - c) + 8 * r;
}

bool je_odkud(int i) {
  for (int k = 0; navrat[k] != KONEC_SEZNAMU; k += 2)
    if (navrat[k] == i) return true;
  return false;
}

bool je_tah(int od, int ka) {
  for (int k = 0; navrat[k] != KONEC_SEZNAMU; k += 2)
    if (navrat[k] == od && navrat[k + 1] == ka) return true;
  return false;
}

// The pieces that can move blink once.
void ukaz_kameny() {
  unsigned char puvodni[200];
  for (int k = 0; navrat[k] != KONEC_SEZNAMU; k += 2) puvodni[k] = pole[navrat[k]];
  for (int k = 0; navrat[k] != KONEC_SEZNAMU; k += 2) pole[navrat[k]] = PRAZDNE;
  tisk();
  delay_ms(100);
  for (int k = 0; navrat[k] != KONEC_SEZNAMU; k += 2) pole[navrat[k]] = puvodni[k];
  tisk();
}

// The chosen piece slides briefly to each square it can reach.
void ukaz_cile() {
  for (int k = 0; navrat[k] != KONEC_SEZNAMU; k += 2) {
    if (navrat[k] != odkud) continue;
    const int cil = navrat[k + 1];
    pole[cil] = pole[odkud];
    pole[odkud] = PRAZDNE;
    tisk();
    delay_ms(100);
    pole[odkud] = pole[cil];
    pole[cil] = brani_3 != 0 ? ZNACKA : PRAZDNE;
  }
  tisk();
  for (int k = 0; navrat[k] != KONEC_SEZNAMU; k += 2)
    if (navrat[k] == odkud) pole[navrat[k + 1]] = PRAZDNE;
}

// The panel's buttons where the control loop hits them, the arrows' reach below them too:
// held there, a button repeats as a held key does; on the board a press acts once.
std::array<MouseArea, VICE> oblasti_tlacitek() {
  std::array<MouseArea, VICE> oblasti{};
  for (int cislo = HRAC_HRAC; cislo <= VICE; ++cislo) {
    const Tlacitko& t = tlacitka[cislo];
    int dole = t.y1 + 1;
    while (v_tlacitku(cislo, t.x1 + 1, dole + 1)) ++dole;
    oblasti[cislo - 1] = {t.x1 + 1, t.y1 + 1, t.x2 - 1, dole};
  }
  return oblasti;
}

}  // namespace

void myska(int* x, int* y, int* znak_1, int* znak_2, int* button) {
  static const std::array<MouseArea, VICE> oblasti = oblasti_tlacitek();
  mouse_repeat_areas(oblasti.data(), static_cast<int>(oblasti.size()));
  mouse_set_position(*x, *y);
  sipka(1);
  for (;;) {
    if (t_turnaj != 0 && cas_turnaj > 17) {
      casovy_limit();
      cas_turnaj = 0;
    }
    // A closed window ends the game as Esc does.
    if (quit_requested()) {
      sipka(2);
      *znak_1 = 1;
      *znak_2 = 27;
      *button = 0;
      return;
    }
    if (kbhit()) {
      sipka(2);
      const int kod = getch();
      if (kod != 0) {
        *znak_1 = 1;
        *znak_2 = kod;
      } else {
        *znak_1 = 2;
        *znak_2 = getch();
      }
      *button = 0;
      return;
    }
    int tlacitka;
    mouse_state(x, y, &tlacitka);
    // Only the left and right buttons count: the middle one's bit is the time-out marker.
    tlacitka &= 3;
    if ((hrac == 1 && cas_konec_b == 1) || (hrac == 2 && cas_konec_c == 1)) tlacitka = CAS_VYPRSEL;
    if (tlacitka != 0) {
      sipka(2);
      *znak_1 = *znak_2 = 0;
      *button = tlacitka;
      return;
    }
  }
}

void vyber() {
  if (konec != 0) return;
  if (mod == MOD_TURNAJ && u_vratit != 0 && t_turnaj == 0) return;
  if (na_desce(mx, my)) {
    const int i = ctverec_pod(mx, my);
    if (odkud == 99) {
      if (je_odkud(i)) {
        beep();
        odkud = i;
        delay_ms(200);
        zap_tah();
      } else {
        beep_2();
        ukaz_kameny();
      }
    } else if (kam == 99) {
      if (je_tah(odkud, i)) {
        beep();
        delay_ms(200);
        kam = i;
        zap_tah();
      } else {
        beep_2();
        ukaz_cile();
        kam = 99;
      }
    }
  }
  if (mod == MOD_TURNAJ && t_turnaj == 1) {
    setcolor(8);
    outtextxy(505, 133, "hraj PC");
  }
}
