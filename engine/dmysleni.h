// The computer player: one depth of the root search, and the root ordering.
#pragma once
#include "core/deska.h"

extern plocha dej_1a;        // the computer's candidate moves; best first after a search
extern int oznacka_h;        // the best root score of the last completed search
extern unsigned char c_hodnoceni, c_pozice, c_material;
extern long start, end;      // tick clock at the start of the turn / after each root move
extern unsigned long long uzly;  // calls of the ply routines (the root not counted)

unsigned char mysleni(unsigned char* hodnoceni, int sh, unsigned char* pozice,
                      unsigned char* material);
void nprehazeni(unsigned char* dej, unsigned char* hodnoceni, unsigned char* material,
                unsigned char* pozice, unsigned char nacitac);
void zprehazeni(unsigned char* dej, unsigned char* hodnoceni, unsigned char* material,
                unsigned char* pozice, unsigned char nacitac);

void engine_reset();  // every global of the computer player as at program start
