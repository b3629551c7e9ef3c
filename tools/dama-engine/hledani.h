// The computer's own iterative deepening, with the search alone: no keys, and a clock that
// stands still, so no time limit; without the random first move.
#pragma once
#include <functional>

// The root moves and their score triples after one call of mysleni.
struct Iterace {
  int pulty;                      // plies of the iteration, 2 for the first
  bool brani;                     // the root moves are captures
  const unsigned char* dej;       // dej_1a, in the order mysleni left it
  const unsigned char* hodnoceni;  // entry 2i: the triple of move i
  const unsigned char* pozice;
  const unsigned char* material;
  unsigned long long uzly;        // calls of the ply routines in the iteration
};

// Searches the position pole holds for side hrac (after priprav) in the style styl, up to
// max_pulty plies; calls back after every iteration.
void prohledej(int max_pulty, const std::function<void(const Iterace&)>& po_iteraci);
