// The game-state globals shared by every part of the program.
#pragma once
#include <atomic>
#include <cstdint>
#include "core/deska.h"

// The values of mod and styl, as the saved game holds them: two players at one board, a player
// against the computer, the same on the game clocks; the side that cannot move loses in the
// normal style and wins in the zrava one.
constexpr int MOD_HRAC_HRAC = 1, MOD_HRAC_PC = 2, MOD_TURNAJ = 3;
constexpr int STYL_NORMAL = 11, STYL_ZRAVA = 36;

extern thread_local constinit plocha pole;       // the live board
extern int hrac;             // side to move: 1 White, 2 Black, 0 while a finished game waits
extern int rotace;           // 1 White at the bottom, -1 Black at the bottom
extern int mod;              // MOD_HRAC_HRAC, MOD_HRAC_PC or MOD_TURNAJ
extern int styl;             // STYL_NORMAL or STYL_ZRAVA
extern int zmena;            // 1: the computer plays the next pass
extern int konec;            // 1: end after this pass
extern int c_s;              // 1: a valid saved game was read
extern signed char remiza;   // 0, 5 win announced, 10 offered, 15 declined, 20 drawn
extern int u_vratit;         // bytes in use in the take-back record, a multiple of 66
extern int cas_n[2];         // [0] the time setting 1..59 (up to 295 during a computer move)
extern signed char t_turnaj;           // 1 while the game clocks run
extern signed char muj_tah;            // moves the computer budgets its clock for
extern signed char cas_konec_b, cas_konec_c;  // a flag has fallen
extern signed char cas_tur_b, cas_tur_c;      // parked tick counters
extern char b_min_1, b_min_2, b_sec_1, b_sec_2;  // White's clock digits
extern char c_min_1, c_min_2, c_sec_1, c_sec_2;  // Black's clock digits
extern int odkud, kam;       // the move being chosen or played; 99 for none
extern thread_local constinit int brani;       // 1: the last list generated holds captures
extern int brani_3;          // 1: a capture sequence is under way with the piece on vvv
extern int lotus;            // what the main loop's last TAH returned
extern int vvv;
extern thread_local constinit int vznik;       // 1: the last HRAJ crowned a man
extern thread_local constinit int stary_smer;       // step back along the last jump of HRAJ
extern plocha navrat;        // the legal moves of the side to move
extern thread_local constinit unsigned char obtiz[2];  // [0] the search depth counter as '0' + n
extern int mx, my;           // pointer position

// Raised only by the tick routine; the main flow reads, resets and swaps them.
extern std::atomic<int16_t> count;
extern std::atomic<int8_t> cas_turnaj;

// Side strana plays up the screen, so its player line and clock are the lower ones.
inline bool na_dolni_radce(int strana) { return (strana == 1) == (rotace == 1); }

void stav_na_zacatek();  // every global of this file as at program start
