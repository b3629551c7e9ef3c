// The evaluation tables: material and position by piece code, side and square.
#pragma once
#include <cstdint>

extern int16_t mat[7][3][75], poz[7][3][75], zmat[7][3][75], zpoz[7][3][75];
// One style's tables by row, which hold one value for a whole row (see vyhodnoceni.cpp), for
// each piece code: the positional values packed for a dot product with the pieces counted by
// row (byte 7 - r holds row r's value, split into the positive and the negative part), and
// 32 * material + position by row, which orders as the pair. tabulka fills nradky from mat and
// poz, ztabulka zradky from zmat and zpoz.
struct Radky {
  uint64_t plus[7], minus[7];
  int16_t klic[7][8];
};
extern Radky nradky, zradky;

void tabulka();
void ztabulka();
