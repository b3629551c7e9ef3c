// The intro and the farewell box.
#pragma once

// The intro: the plate, then (after the caller has read the saved game) the wait for the space
// bar or about two seconds, then a clear screen.
void uvod();
void cekej_uvod();
void crub();
void pismo(int x, int y);
// The farewell: the box over the screen, false when there is no memory for what it covers;
// then (after the caller has saved the game) a second's pause and the screen as it was.
bool konec_tisk();
void smaz_konec();
