// Positions to search: every position of games in both styles, from the start or from an
// ending, with moves drawn from a seed (a quarter of them the reference's choice, half of them
// ones that leave the opponent more than one jump where there are such); and every capture under
// way the jumps of a position lead to. Each holds its game's take-back record as the game keeps
// it, so that the openings and a set-up ending's first moves are among them.
#pragma once
#include <string>
#include <vector>

#include "tests/reference/reference.h"

namespace korpus {

// What a position holds; one position is usually of several kinds.
enum Druh {
  POKRACUJE,    // a capture under way: the piece on vvv must jump again
  BRANI,        // the side to move must capture (its first jump)
  BILY_TAHNE,
  CERNY_TAHNE,
  BILE_DAMY,
  CERNE_DAMY,
  MATERIAL2,    // normal style: a root move lets the opponent capture on the first reply
  REMIZA,       // normal style: a thin ending with a king each, where the game offers a draw
  MALO_KAMENU,  // six pieces or fewer
  ZAHAJENI,     // the opening of a game from the start, whose move the computer draws
  ROZESTAVENA,  // a set-up position or its answer: a record of one snapshot or none, searched
  NORMAL,
  ZRAVA,
  POCET_DRUHU
};
const char* jmeno(Druh druh);

struct Polozka {
  vzor::Uloha uloha;
  unsigned druhy;  // bit d for each Druh d it is
};

// pocet distinct positions (board, side, capture state and style) of the games of semeno, in
// the order played; the games take turns in the two styles.
std::vector<Polozka> vytvor(int pocet, unsigned long long semeno);

// One move or jump played on hra as the game plays it: a capture from a list narrowed to those
// that go on is followed by the same piece unless it cannot capture again or was crowned, and
// the take-back record gains a snapshot unless the move is a capture's next jump.
void hraj(vzor::Uloha& hra, unsigned char odkud, unsigned char kam);

// "c3" for a board index.
std::string ctverec(int s);

// The position in the engine tool's notation ("B:Wg1,d2:BKc3,b6"), and the command that
// searches it as the guard does.
std::string text(const vzor::Uloha& uloha);
std::string prikaz(const vzor::Uloha& uloha, int pulty, int vlakna);
// An iteration as dama-engine search prints it: {"plies":3,"moves":[["C3xE1",147,136,23]],...}
std::string radek(const vzor::Iterace& it);

}  // namespace korpus
