// The control loop and the panel's commands.
#pragma once
#include "display/panel.h"

extern int mod;    // MOD_HRAC_HRAC, MOD_HRAC_PC or MOD_TURNAJ
extern int zmena;  // 1: the computer plays the next pass
extern int konec;  // 1: end after this pass

void ovladani();
void stlac(int tlacitko_cislo);
void ovl_klav(int druh, int kod);

void ovladani_na_zacatek();  // the mode and the requests as at program start
