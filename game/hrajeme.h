// Playing a move with its bookkeeping, and the repetition test.
#pragma once

void hrajeme();
void test_opakovani();
