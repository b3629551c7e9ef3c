// Any text as a position of the engine tool. A refused text gets a reason; a taken one is a
// board the game could hold, on which the move generator lists only moves of the side's own
// pieces to empty squares, ends its list inside it and leaves the board as it was, in both
// its modes; and every move listed, played and taken back, leaves a sound board and then the
// board it started from.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/dnovy.h"
#include "core/hraj.h"
#include "core/notace.h"
#include "core/stav.h"
#include "tests/fuzz/targets.h"
#include "tools/dama-engine/invarianty.h"

namespace {

constexpr const char* kTarget = "position";

bool own(unsigned char code, int side) {
  return side == 1 ? code == BILY_K || code == BILA_D : code == CERNY_K || code == CERNA_D;
}

void check_moves(int side, int restricted, unsigned char square) {
  unsigned char board[200];
  std::memcpy(board, pole, sizeof board);
  plocha list;
  std::memset(list, 0xEE, sizeof list);
  TAH(list, side, restricted, square);
  if (std::memcmp(board, pole, sizeof board) != 0) fuzz::fault(kTarget, "TAH changed the board");
  const unsigned char* end = std::find(list, list + sizeof list, KONEC_SEZNAMU);
  if (end == list + sizeof list) fuzz::fault(kTarget, "a move list without its end mark");
  for (const unsigned char* m = list; m < end; m += 2) {
    if (m + 1 == end) fuzz::fault(kTarget, "a move list of an odd length");
    if (!own(pole[m[0]], side) || pole[m[1]] != PRAZDNE)
      fuzz::fault(kTarget, "a move that is not of a piece of the side to an empty square");
    if (restricted && m[0] != square) fuzz::fault(kTarget, "a restricted list with another piece");
  }
  for (const unsigned char* m = list; m < end; m += 2) {
    ulozeni squares, codes;
    std::memset(squares, 0xEE, sizeof squares);
    HRAJ(m[0], m[1], squares, codes);
    if (std::find(squares, squares + sizeof squares, KONEC_SEZNAMU) == squares + sizeof squares)
      fuzz::fault(kTarget, "a save list without its end mark");
    for (const std::string& f : {chyba_desky(pole), chyba_korunovace(pole)})
      if (!f.empty()) fuzz::fault(kTarget, "after a move: " + f);
    for (int i = 0; squares[i] != KONEC_SEZNAMU; ++i) pole[squares[i]] = codes[i];
    if (std::memcmp(board, pole, sizeof board) != 0) fuzz::fault(kTarget, "a move not taken back exactly");
  }
}

}  // namespace

void fuzz::position(const uint8_t* data, size_t size) {
  const CteniPozice read =
      precti_pozici(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.pozice) {
    if (read.chyba.empty()) fault(kTarget, "refused without a reason");
    return;
  }
  const Pozice& p = *read.pozice;
  if (p.strana != 1 && p.strana != 2) fault(kTarget, "side " + std::to_string(p.strana));
  for (const std::string& f : {chyba_desky(p.deska), chyba_korunovace(p.deska)})
    if (!f.empty()) fault(kTarget, f);

  stav_na_zacatek();
  postav(p);
  check_moves(p.strana, 0, 0);
  for (int s = 9; s <= 72; ++s)
    if (own(pole[s], p.strana)) check_moves(p.strana, 1, static_cast<unsigned char>(s));
}
