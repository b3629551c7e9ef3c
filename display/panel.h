// The control panel: buttons, lamps, the time setting.
#pragma once

void ovl_panel();
void ledky();
void casovy_panel(int turnaj);
void tisk_obtiz();
