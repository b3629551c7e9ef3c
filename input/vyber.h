// The event wait of the control loop and the choice of a move's squares.
#pragma once

void myska(int* x, int* y, int* znak_1, int* znak_2, int* button);
void vyber();
