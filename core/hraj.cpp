#include "core/hraj.h"

#include <initializer_list>

#include "core/deska.h"
#include "core/stav.h"

void HRAJ(unsigned char od, unsigned char ka, unsigned char* aa_p, unsigned char* bb_p) {
  vznik = 0;
  // krok for two squares of one diagonal: the distance is a multiple of 9 exactly on the
  // 9-diagonals. Said so it takes no branch, which the mix of moves would make unforeseeable.
  const int vzdalenost = ka > od ? ka - od : od - ka;
  const int smer = vzdalenost % 9 == 0 ? 9 : 7;
  pole[ka] = pole[od];
  int n = 0;
  if (ka > od) {
    for (unsigned char x = od; x < ka; x += smer) {
      aa_p[n] = x;
      bb_p[n++] = pole[x];
      pole[x] = PRAZDNE;
    }
  } else {
    for (unsigned char x = od; x > ka; x -= smer) {
      aa_p[n] = x;
      bb_p[n++] = pole[x];
      pole[x] = PRAZDNE;
    }
  }
  aa_p[n] = ka;
  bb_p[n++] = PRAZDNE;
  aa_p[n] = KONEC_SEZNAMU;
  bb_p[n] = KONEC_SEZNAMU;
  // The crowned square is not recorded again: the take-back empties ka, which undoes it.
  if (ka > od) {
    for (unsigned char s : {66, 68, 70, 72})
      if (pole[s] == BILY_K) pole[s] = BILA_D, vznik = 1;
    stary_smer = -smer;
  } else {
    for (unsigned char s : {9, 11, 13, 15})
      if (pole[s] == CERNY_K) pole[s] = CERNA_D, vznik = 1;
    stary_smer = smer;
  }
}
