// The game's own rules for the games the server holds. The rules are core/'s routines over
// the program's globals, which hold one position at a time: every call here loads its game's
// position into them and keeps what the move left, so all of them run on one thread (the
// server's), with one HraVPameti alive for the take-back record the rules push to.
#pragma once
#include <string>
#include <vector>

#include "core/notace.h"

// One game's position between its moves, as the globals of the game hold it.
struct Deska {
  Pozice zacatek;
  unsigned char pole[83];
  int hrac = 1;
  signed char remiza = 0;
  std::vector<unsigned char> zaznam;  // the take-back record's bytes in use
};

enum class KonecPravidel { ZADNY, BEZ_TAHU, OPAKOVANI };

// A new game from the position.
Deska nova_deska(const Pozice& zacatek);

// Plays the path when it is a whole legal move of the side to move (from-square and every
// landing square, as the game lists them); false, the board left alone, when it is not.
bool zahraj_cestu(Deska& deska, const std::vector<unsigned char>& cesta);

// What the rules say of the game now: the side to move has no move, or the position came
// back as the game's repetition rule counts it.
KonecPravidel konec_pravidel(const Deska& deska);

// "c3" for a board index, and the path as the protocol writes it.
std::vector<std::string> text_cesty(const std::vector<unsigned char>& cesta);
