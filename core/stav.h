// The rules' state: the board, the side to move, the style and the move being played, which
// the rules, the search and every layer above read, and the tick counters. The game's own state
// lives with the layer that owns it: the mode and the panel's requests in input/ovladani.h, the
// clocks and the time setting in input/hodiny.h, the pointer in input/mys1.h, the board's turn in
// display/sachovnice.h, the take-back record and the draw state in display/zaznam.h, the
// saved game's flag in game/soubor.h.
#pragma once
#include <atomic>
#include <cstdint>
#include "core/deska.h"

// The values of styl, as the saved game holds them: the side that cannot move loses in the
// normal style and wins in the zrava one.
constexpr int STYL_NORMAL = 11, STYL_ZRAVA = 36;

extern thread_local constinit plocha pole;       // the live board
extern int hrac;             // side to move: 1 White, 2 Black, 0 while a finished game waits
extern int styl;             // STYL_NORMAL or STYL_ZRAVA
extern int odkud, kam;       // the move being chosen or played; 99 for none
extern thread_local constinit int brani;       // 1: the last list generated holds captures
extern int brani_3;          // 1: a capture sequence is under way with the piece on vvv
extern int lotus;            // what the main loop's last TAH returned
extern int vvv;
extern thread_local constinit int vznik;       // 1: the last HRAJ crowned a man
extern thread_local constinit int stary_smer;       // step back along the last jump of HRAJ
extern plocha navrat;        // the legal moves of the side to move
extern thread_local constinit unsigned char obtiz[2];  // [0] the search depth counter as '0' + n

// The tick counters, which the search reads too. Raised only by the tick routine; the main flow
// reads, resets and swaps them.
extern std::atomic<int16_t> count;
extern std::atomic<int8_t> cas_turnaj;

void stav_na_zacatek();  // every global of this file as at program start
