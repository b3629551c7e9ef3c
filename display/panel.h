// The control panel: buttons, lamps, the time setting.
#pragma once

void ovl_panel();
void ledky();
void casovy_panel(int turnaj);
void tisk_obtiz();

// The two game clocks in the time field.
void limit_tisk();                        // both clocks
void text_hodin(char* text, int strana);  // side strana's clock as "MM:SS"
void pismo_hodin();                       // the clocks' font and colours
void normalni_pismo();                    // the small font again
