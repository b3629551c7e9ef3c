// The computer player's one entry, for the game, the tool and the tests: its iterative
// deepening over the position asked for, each finished iteration handed back.
#pragma once
#include <functional>

#include "core/deska.h"

// What one thought is asked for. The position comes in the rules' own terms (core/stav.h):
// it becomes pole, stary_smer, hrac, styl, brani_3 and vvv for the thought.
struct Zadani {
  const unsigned char* deska;  // the board, as pole holds it
  int strana;                  // the side to move: 1 White, 2 Black
  int styl;                    // STYL_NORMAL or STYL_ZRAVA
  int pokracovat = 0;          // a capture under way with the piece on this square, 0 for none
  int zpet = 0;                // the step back along the last jump (stary_smer)
  int sekundy = 59;            // the thinking time: a depth ends, and none begins, once it is up
  int max_pulty = 99;          // the deepest iteration
  bool hodiny = false;         // the tournament clock runs: hooky.sekunda once a second
};

// The root moves and their score triples after one iteration.
struct Iterace {
  int pulty;                       // plies of the iteration, 2 for the first
  bool brani;                      // the root moves are captures
  const unsigned char* dej;        // dej_1a, in the order the iteration left it
  const unsigned char* hodnoceni;  // entry 2i: the triple of move i
  const unsigned char* pozice;
  const unsigned char* material;
  unsigned long long uzly;  // calls of the ply routines in the iteration
};

// The thought's end: the triples of the moves in dej_1a, entry 2i for move i, the last
// iteration's or, when none was searched, all level.
struct VysledekHledani {
  plocha hodnoceni, pozice, material;
};

// Thinks as asked, on the threads nastav_vlakna allows; po_iteraci, when given, sees every
// iteration. hledat, when given, is asked once the root moves are in dej_1a whether to search
// them at all (the game plays a forced continuation or an opening move without). The hooks
// hear the keys, turn the hourglass and run the clock meanwhile.
VysledekHledani prohledej(const Zadani& zadani,
                          const std::function<void(const Iterace&)>& po_iteraci = {},
                          const std::function<bool()>& hledat = {});
