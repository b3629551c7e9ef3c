// A game as a list of whole moves: the moves the rules allow on the board, the game rebuilt
// from the take-back record, and a move played into the record as the game plays it.
#pragma once
#include <string>
#include <vector>

#include "core/notace.h"

struct CelyTah {
  std::vector<unsigned char> ctverce;  // the from-square, then every landing square
  bool brani = false;
  unsigned char deska[64];  // pole elements 9..72 after the move
};

// Every whole move of the side on pole, a capture sequence as one, in the order the game lists
// them; pole is left as it was.
std::vector<CelyTah> cele_tahy(int strana);

// "c3" for a board index.
std::string text_ctverce(unsigned char s);
// "c3-d4", or "a1xc3xe5" for a capture.
std::string text_tahu(const std::vector<unsigned char>& ctverce, bool brani);

struct Partie {
  Pozice zacatek;  // the oldest position the record keeps, with its side to move
  std::vector<CelyTah> tahy;
  std::string rozehrany;  // a capture under way: "the capture c3xe5 is under way", or empty
};

// The game held by the globals a saved game fills. Throws ChybaVstupu when a step of the
// record is no move of the rules, or the record does not lead to the board.
Partie partie_ze_zaznamu();

// Plays a whole move of hrac as the game does: the snapshot pushed, every jump played, hrac
// handed over, the repetition test.
void zahraj(const CelyTah& tah);
