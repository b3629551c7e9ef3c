// Playing one move or jump on the live board, recorded for an exact take-back.
#pragma once

void HRAJ(unsigned char od, unsigned char ka, unsigned char* aa_p, unsigned char* bb_p);
