// The computer's turn and the draw offer.
#pragma once

void pocitac(int barva);
void vyber(unsigned char* hodnoceni, int sh);
void test_remizy();
void nabidka_remizy();

void hooky_hry();  // the search shows itself, turns the hourglass, runs the clock, hears keys
