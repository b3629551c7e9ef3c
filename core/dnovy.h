// Move generation: the rules of movement and capture.
#pragma once
#include "core/deska.h"

extern zasobnik kamen, dama;
extern unsigned char citac, vem;
extern int moula;
extern unsigned char moje1, moje2, tvoje1, tvoje2;
extern ulozeni a_pp_t, b_pp_t;

// Fills ahoj with the legal moves of side sht (only those of the piece on aaa when brani_4 is
// non-zero); sets brani; returns 1 when the captures were narrowed to those that go on.
unsigned char TAH(unsigned char* ahoj, int sht, int brani_4, unsigned char aaa);
// The playing of one step or jump for the narrowing test: as HRAJ, but the piece also stays
// on its start square, and neither vznik nor stary_smer is set.
void HRAJ_2(unsigned char od, unsigned char ka, unsigned char* aa_p, unsigned char* bb_p);

void dnovy_reset();  // the working globals as at program start
