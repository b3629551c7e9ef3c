// The computer's turn and the draw offer.
#pragma once

void pocitac(int barva);
void vyber(unsigned char* hodnoceni, int sh);
void test_remizy();
void nabidka_remizy();
