// The control panel: buttons, lamps, the time setting.
#pragma once

// The panel's buttons, numbered as the control loop presses them: the box, the caption's
// place and text. A click counts inside the box's frame; the arrows' reach down to y 279.
struct Tlacitko {
  int x1, y1, x2, y2;
  int tx, ty;
  const char* popis;
};
enum : int {
  HRAC_HRAC = 1, HRAC_PC, TURNAJ, NORMAL, ZRAVA, KONEC, VRAT_TAH, NOVA_HRA, ROTACE, HRAJ_PC,
  MENE, VICE
};
extern const Tlacitko tlacitka[VICE + 1];  // [0] is no button
bool v_tlacitku(int cislo, int x, int y);
void popis_tlacitka(int cislo, int barva);

void ovl_panel();
void ledky();
void casovy_panel(int turnaj);
void tisk_obtiz();

// The two game clocks in the time field.
void limit_tisk();                        // both clocks
void text_hodin(char* text, int strana);  // side strana's clock as "MM:SS"
void pismo_hodin();                       // the clocks' font and colours
void normalni_pismo();                    // the small font again
