// The computer's turn and the draw offer.
#pragma once
#include "display/panel.h"

// The draw offer's two answers.
constexpr Tlacitko ODPOVED_ANO{153, 205, 183, 235, 157, 217, "ANO"};
constexpr Tlacitko ODPOVED_NE{292, 205, 322, 235, 300, 217, "NE"};

void pocitac(int barva);
void vyber(unsigned char* hodnoceni, int sh);
void test_remizy();
void nabidka_remizy();

void hooky_hry();  // the search shows itself, turns the hourglass, runs the clock, hears keys
