// A plain reading of the rules and the computer player, to judge the optimised engine by: one
// thread, the board scanned square by square, every ply routine played through as written. It
// shares nothing with core/ or engine/, so that a fault there cannot hide in both.
#pragma once
#include <vector>

namespace vzor {

typedef unsigned char plocha[200];  // a board, also a move list: (from, to) pairs ended by 99
typedef unsigned char zasobnik[15];  // board squares ended by 255
typedef unsigned char ulozeni[20];   // squares ended by 99, paired with their old codes

// The game state the rules read and write.
extern plocha pole;
extern int styl;        // 11 normal, 36 zrava
extern int brani;       // 1: the list last generated holds captures
extern int vznik;       // 1: the last HRAJ crowned a man
extern int stary_smer;  // the step back along the last HRAJ

// The moves of side sht into ahoj (restricted to the piece on aaa when brani_4 is non-zero);
// 1 when the captures were narrowed to those after which the piece captures again.
unsigned char TAH(unsigned char* ahoj, int sht, int brani_4, unsigned char aaa);
void HRAJ(unsigned char od, unsigned char ka, unsigned char* aa_p, unsigned char* bb_p);

// The position the computer thinks about, as the game leaves it when the computer's turn
// comes.
struct Uloha {
  plocha deska = {};  // elements 0..82 as pole holds them
  int hrac = 1;       // the side to move, which the computer plays
  int styl = 11;
  int brani_3 = 0;    // 1: a capture is under way with the piece on vvv
  int vvv = 0;
  int stary_smer = 0;  // as the capture's last jump left it
  int max_pulty = 99;  // the deepest iteration, in plies
  // The take-back record: its snapshots, one for each move that was not a capture's next
  // jump, and the first of them (the side to move after that move, the draw state, the 64
  // squares before it).
  int snimku = 0;
  unsigned char prvni_snimek[66] = {};
};

// The first move of either side of a game that began from the starting position, White to
// move: no snapshot yet and the starting board with White to move, or one snapshot, of the
// starting board before White's move. The computer draws these moves at random.
bool zahajeni(const Uloha& uloha);

struct Trojice {
  unsigned char hodnoceni, pozice, material;
  bool operator==(const Trojice&) const = default;
};

// One call of mysleni.
struct Iterace {
  int pulty;   // 2 for the first
  bool brani;  // the root moves are captures
  std::vector<unsigned char> dej;  // the root moves as mysleni left dej_1a, without the 99
  std::vector<Trojice> trojice;    // the score of each of them
  unsigned long long uzly;         // calls of the ply routines
};

// The computer's iterative deepening with no clock and no keys, every iteration, as the turn
// runs it when it searches at all.
std::vector<Iterace> premysleni(const Uloha& uloha);

// The computer's turn: whether it searches, the move it then plays (the first of dej_1a, or in
// the opening the one drawn with the game's generator seeded with semeno, as the game seeds it
// at every turn), and the iterations.
struct Volba {
  bool hledal;
  bool nahodny;  // drawn at random
  unsigned char odkud, kam;
  std::vector<Iterace> iterace;
};
Volba pocitac(const Uloha& uloha, unsigned semeno);

}  // namespace vzor
