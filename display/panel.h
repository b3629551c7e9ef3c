// The control panel: buttons, lamps, the time setting.
#pragma once

// The panel's buttons, numbered as the control loop presses them: the box, the caption's
// place and text. A click counts inside the box's frame; the arrows' reach down to y 279.
struct Tlacitko {
  int x1, y1, x2, y2;
  int tx, ty;
  const char* popis;
};
// The modes, numbered as their buttons and as the saved game holds them: two players at one
// board, a player against the computer, the same on the game clocks.
constexpr int MOD_HRAC_HRAC = 1, MOD_HRAC_PC = 2, MOD_TURNAJ = 3;
enum : int {
  HRAC_HRAC = 1, HRAC_PC, TURNAJ, NORMAL, ZRAVA, KONEC, VRAT_TAH, NOVA_HRA, ROTACE, HRAJ_PC,
  MENE, VICE
};
extern const Tlacitko tlacitka[VICE + 1];  // [0] is no button
constexpr int DOSTUPNE = 11, SEDE = 8;     // a caption's colour: the button takes a click, or not
bool v_tlacitku(int cislo, int x, int y);
void box(int cislo);  // the button's frame
void popis_tlacitka(int cislo, int barva);

// The panel, the time field aside (input/hodiny.h), for the mode m.
void ovl_panel(int m);
void ledky(int m);  // the lamps of the mode m and of the style

void pismo_hodin();     // the clocks' font and colours
void normalni_pismo();  // the small font again
