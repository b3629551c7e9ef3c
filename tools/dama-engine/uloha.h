// What every command taking a position shares: the position with its options, and setting
// up the game's state for it as at program start.
#pragma once
#include <string>

#include "core/notace.h"
#include "engine/hledani.h"
#include "prikazy.h"

struct Uloha {
  Pozice pozice;
  unsigned char pokracovat = 0;  // the capturing piece's square of a sequence under way, or 0
  int zpet = 0;                  // stary_smer
};

// The options every command taking a position accepts, collected while reading a command line.
struct VolbyPozice {
  std::string pokracovat;
  std::string zpet;
  // Takes --continue SQ or --back-step N at args[i] (advancing i past the value); false when
  // args[i] is neither.
  bool vezmi(const Argumenty& args, size_t& i);
};

// The position text with its options; throws ChybaVstupu naming the fault.
Uloha precti_ulohu(const std::string& text, const VolbyPozice& volby);

// Every global of the rules and the computer player as at program start, the tables built,
// the store in place, then the position with its side to move, brani_3, vvv and stary_smer.
// Throws ChybaVstupu when the piece of a capture under way has no jump to go on with.
void priprav(const Uloha& uloha);
// The search of the position priprav set up, in the style styl_hry, up to max_pulty plies.
Zadani zadani(int styl_hry, int max_pulty);

// Takes --threads N at args[i] (advancing i past the value) and lets the search use N
// threads; false when args[i] is another option. Without it a search uses every core.
bool vezmi_vlakna(const Argumenty& args, size_t& i);

// "C3" for a board index.
std::string ctverec(unsigned char s);
// Parses a whole decimal number within [od, po]; throws ChybaPouziti naming what.
int cislo(const std::string& text, int od, int po, const char* co);
