// The evaluation tables: material and position by piece code, side and square.
#pragma once
#include <cstdint>

extern int16_t mat[7][3][75], poz[7][3][75], zmat[7][3][75], zpoz[7][3][75];
void tabulka();
void ztabulka();
