// Positions in the engine tool's notation: "start", or "<side>:W<list>:B<list>" such as
// "B:WKc3,e5:Bf6,Kh8" (side to move, then White's and Black's squares, a king prefixed by K).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/deska.h"

struct Pozice {
  unsigned char deska[83];  // elements 0..82 of a board
  int strana;               // side to move: 1 White, 2 Black
};

struct CteniPozice {
  std::optional<Pozice> pozice;
  std::string chyba;  // what is wrong with the text when there is no position
};

CteniPozice precti_pozici(std::string_view text);

// Square text "c3" or "C3" to a board index; 0 when it is not a square of the board.
unsigned char precti_ctverec(std::string_view text);

// Puts a position on pole (elements 0..82); the rest of the board is left alone.
void postav(const Pozice& pozice);
