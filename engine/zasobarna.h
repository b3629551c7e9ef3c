// The position store: a byte stack that keeps a ply's lists across a capture continuation.
#pragma once
#include <cstdint>

constexpr int VELIKOST_ZASOBARNY = 10000;
extern unsigned char* zasobarna;
extern int16_t plavacek;

void TAM_ZASOBARNA(unsigned char* dej, unsigned char* a_p, unsigned char* b_p);
void SEM_ZASOBARNA(unsigned char* dej, unsigned char* a_p, unsigned char* b_p);
