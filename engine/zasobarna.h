// The position store: a byte stack that keeps a ply's lists across a capture continuation.
#pragma once
#include <cstdint>

#include "engine/vlakno.h"

// Enough, and with room: a push keeps a move list (at most 92 moves, 185 bytes, and its
// length byte) and two save lists (at most 20 bytes and a length byte each), 228 bytes. A push
// is taken back before the search leaves the jump that made it, and every push on the current
// path belongs to a jump whose piece is still off the board, so at most 24 are held at once:
// 5,472 bytes.
constexpr int VELIKOST_ZASOBARNY = 10000;

void TAM_ZASOBARNA(unsigned char* dej, unsigned char* a_p, unsigned char* b_p);
void SEM_ZASOBARNA(unsigned char* dej, unsigned char* a_p, unsigned char* b_p);
