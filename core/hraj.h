// Playing one move or jump on the live board, recorded for an exact take-back.
#pragma once
#include "core/deska.h"
#include "core/stav.h"

// Whether the piece kus moving from od to ka is a man reaching its far rank, and is crowned.
// Only the moving man can get there: no position holds a man on it (the loaders refuse one).
inline bool korunovace(unsigned char kus, unsigned char od, unsigned char ka) {
  return ka > od ? kus == BILY_K && ka >= 66 : kus == CERNY_K && ka <= 15;
}

// Inline: the search plays every node's move through it, and a call would cost a good part of
// its work.
inline void HRAJ(unsigned char od, unsigned char ka, unsigned char* aa_p, unsigned char* bb_p) {
  const int d = KROKY[ka - od + 63];
  const bool nahoru = d > 0;
  const unsigned char kus = pole[od];
  aa_p[0] = od;
  bb_p[0] = kus;
  pole[od] = PRAZDNE;
  int n = 1;
  // A step, most moves, passes no square; a longer move records the squares it passes.
  if (ka != od + d) {
    for (int x = od + d; nahoru ? x < ka : x > ka; x += d) {
      aa_p[n] = static_cast<unsigned char>(x);
      bb_p[n++] = pole[x];
      pole[x] = PRAZDNE;
    }
  }
  aa_p[n] = ka;
  bb_p[n++] = PRAZDNE;
  aa_p[n] = KONEC_SEZNAMU;
  bb_p[n] = KONEC_SEZNAMU;
  // The crowned square is not recorded again: the take-back empties ka.
  const bool koruna = korunovace(kus, od, ka);
  pole[ka] = static_cast<unsigned char>(kus + koruna);
  vznik = koruna;
  stary_smer = -d;
}
