// The evaluation tables: material and position by piece code, side and square.
#pragma once
#include <cstdint>

extern int16_t mat[7][3][75], poz[7][3][75], zmat[7][3][75], zpoz[7][3][75];
// One style's tables by row, which hold one value for a whole row (see c_korekce_masky in
// engine/vyhodnoceni.h), for each piece code: 32 * material + position by row, which orders as the
// pair; and what a piece of the code on bit i of maska adds to the sums of Stin (men count 2, kings
// the style's king value; the White and then the Black material, then their positions, 16 bits
// each); and the greatest ([1]) and least ([0]) key over each set of rows (bit r for row r), for a
// man the key of a step from the row (that of the row ahead less its own). tabulka fills nradky
// from mat and poz, ztabulka zradky from zmat and zpoz.
struct Radky {
  int16_t klic[7][8];
  uint64_t prispevek[7][64];
  int16_t nej[7][2][256];
};
extern Radky nradky, zradky;

void tabulka();
void ztabulka();
