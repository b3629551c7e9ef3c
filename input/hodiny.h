// The two game clocks of a tournament game, and the time setting they start from.
#pragma once

extern int cas_n[2];          // [0] the time setting 1..59 (up to 295 during a computer move)
extern signed char t_turnaj;  // 1 while the game clocks run
extern signed char muj_tah;   // moves the computer budgets its clock for
extern signed char cas_konec_b, cas_konec_c;     // a flag has fallen
extern signed char cas_tur_b, cas_tur_c;         // parked tick counters
extern char b_min_1, b_min_2, b_sec_1, b_sec_2;  // White's clock digits
extern char c_min_1, c_min_2, c_sec_1, c_sec_2;  // Black's clock digits

void casovy_limit();  // one second off the clock of the side to move

// The panel's time field: the clocks while they run (turnaj 1), else the time setting.
void casovy_panel(int turnaj);
void tisk_obtiz();                        // the time setting
void limit_tisk();                        // both clocks
void text_hodin(char* text, int strana);  // side strana's clock as "MM:SS"

void hodiny_na_zacatek();  // the clocks and the time setting as at program start
