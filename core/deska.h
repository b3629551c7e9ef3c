// The board, the list formats and the square text.
#pragma once

// A board of 200 bytes, also used as a move list: (from, to) pairs ended by 99.
// Square of file f, rank r (0..7) is element 9 + 8r + f; light squares and the rim hold 15.
typedef unsigned char plocha[200];
typedef unsigned char zasobnik[15];  // board squares ended by 255
typedef unsigned char ulozeni[20];   // squares ended by 99, paired with their old codes

constexpr unsigned char PRAZDNE = 0, BILY_K = 1, BILA_D = 2, CERNY_K = 5, CERNA_D = 6,
                        ZNACKA = 10, MIMO = 15;
constexpr unsigned char KONEC_SEZNAMU = 99;

extern const unsigned char zakladni_postaveni[83];  // elements 0..82 of a new game
extern const unsigned char tmave_ctverce[32];        // the playable squares, rank 1 first

// The diagonal step (7 or 9) of a move from od to ka along a diagonal. It is what walking from
// od in steps of 7 finds: ka reached before a square holding 15. The distance is a multiple of
// 7 only on the 7-diagonals, except 63, which is the long 9-diagonal.
inline int krok(unsigned char od, unsigned char ka) {
  const int d = ka > od ? ka - od : od - ka;
  return d % 7 == 0 && d != 63 ? 7 : 9;
}

// "A1" .. "H8" for a board index 9..72.
inline char sloupec_ctverce(int s) { return static_cast<char>('A' + (s - 9) % 8); }
inline char radek_ctverce(int s) { return static_cast<char>('1' + (s - 9) / 8); }
