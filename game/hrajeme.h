// Playing a move with its bookkeeping, and the repetition test.
#pragma once

void hrajeme();
// Pushes the snapshot of the position before a move: hrac already the side after it, remiza,
// the board. A record grown past its bound starts again empty.
void uloz_snimek();
void test_opakovani();
