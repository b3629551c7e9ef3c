// The control loop and the panel's commands.
#pragma once

void ovladani();
void stlac(int tlacitko_cislo);
void ovl_klav(int druh, int kod);
