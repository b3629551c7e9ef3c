// What must hold of the game's state whatever happened before: the board, the lists of the
// rules and the search, the take-back record, and the state the saved game carries. The
// self-play soak checks them after every move, the fuzz targets after every input.
#pragma once
#include <string>
#include <utility>
#include <vector>

// Elements 0..82 of a board: the rim and the light squares 15, element 82 0, piece codes on
// the dark squares, at most twelve pieces a side. Empty when all hold, else the first fault.
std::string chyba_desky(const unsigned char* deska);
// A man on the rank where it is crowned: no move can leave one there.
std::string chyba_korunovace(const unsigned char* deska);

// pole and hrac in the tool's notation, "W:Wa1,Kc3:Bd6", so that a report can be replayed.
std::string text_pozice();

struct Kameny {
  int bile = 0, cerne = 0;
};
Kameny spocitej(const unsigned char* deska);

// Every move list, save list and square list of the rules and of the search ended by its end
// mark inside its storage (a list not yet used is all zeros), the position store empty, the
// take-back record a whole number of snapshots within its bound.
std::string chyba_seznamu();

// The globals the saved game holds, in the file's order of fields, the take-back record last.
struct UlozenyStav {
  std::vector<unsigned char> bajty;
  std::vector<std::pair<const char*, size_t>> polozky;  // each field's name and length
  static UlozenyStav ted(bool s_hodinami);  // the clocks count only in a tournament game
  bool operator==(const UlozenyStav&) const = default;
};
// The first field in which two states differ, by name; empty when equal.
std::string rozdil(const UlozenyStav& a, const UlozenyStav& b);
