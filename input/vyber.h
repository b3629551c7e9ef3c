// The event wait of the control loop and the choice of a move's squares.
#pragma once

void myska(int* x, int* y, int* znak_1, int* znak_2, int* button);

// Presses from elsewhere beside the player's own, for a game whose other side is played on
// another machine: at every turn of the wait cizi may give a left press at a point of the
// screen (true), and vlastni says whether the player's own press of the buttons counts. With
// none set every press is the player's.
struct Vstup {
  bool (*cizi)(int* x, int* y);
  bool (*vlastni)(int x, int y, int tlacitka);
};
void nastav_vstup(const Vstup* vstup);
void vyber();
