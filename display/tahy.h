// The move text, the message line, and their display in the player box.
#pragma once

extern unsigned char tah_a[7];   // "C3", "C3-D4", "C3xE5"; empty when [0] is 0
extern unsigned char vypis[20];  // the message line, ended by 0

void zap_tah();    // adds the next half of the move text and redraws
void zap_tah2();   // the same without drawing
void tisk_tahu();  // message line, move text of the side to move, names
void tiss();       // the move under examination, in green; then empties tah_a
void pol_tisk(unsigned char hloubka);  // "POLOTAH:" and the depth counter's plies
int radek_hrace(int strana);  // the y of side strana's line in the player box
void jmena_hracu();           // "ČERNÝ:" and "BÍLÝ :" on their lines

void tahy_na_zacatek();  // tah_a and vypis as at program start
