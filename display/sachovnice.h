// The board on screen: frame, squares, labels.
#pragma once

extern int rotace;  // 1 White at the bottom, -1 Black at the bottom

// Side strana plays up the screen, so its player line and clock are the lower ones.
inline bool na_dolni_radce(int strana) { return (strana == 1) == (rotace == 1); }

void sachovnice();
void policko(int x, int y);
void tisk();
void oznac();

void sachovnice_na_zacatek();  // the board's turn as at program start
