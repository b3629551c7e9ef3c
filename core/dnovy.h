// Move generation: the rules of movement and capture.
#pragma once
#include <array>
#include <cstdint>

#include "core/deska.h"
#include "core/stav.h"

extern thread_local constinit int moula;

// The squares seen from each square up to the edge, as bits of maska, in the directions +7,
// +9, -7 and -9 (index 0 to 3).
extern const std::array<std::array<uint64_t, 64>, 4> paprsky;

// Whether the move from od to ka is a step to a neighbouring square (ka - od is -9, -7, 7 or
// 9), which passes no square on its way: a bit of a mask, where a walk along the move would
// end at a different step for every move, which the processor cannot foresee.
inline bool krok_vedle(unsigned char od, unsigned char ka) {
  const unsigned rozdil = static_cast<unsigned>(ka - od + 9);
  return rozdil <= 18 && (0x50005u >> rozdil & 1);
}

// The squares strictly between od and ka, two squares of one diagonal, as bits of maska. On a
// diagonal the distance is a multiple of 9 exactly on the 9-diagonals (krok without a branch).
inline uint64_t mezi(unsigned char od, unsigned char ka) {
  const unsigned d = ka > od ? ka - od : od - ka;
  const int k = (ka < od ? 2 : 0) + (d % 9 == 0 ? 1 : 0);
  return paprsky[k][od - 9] & ~paprsky[k][ka - 9] & ~(uint64_t{1} << (ka - 9));
}

// The squares of each code on a board as bits of maska: kod[0] the empty squares, kod[1], kod[2],
// kod[5] and kod[6] the pieces.
struct Masky {
  uint64_t kod[7] = {};
  Masky() = default;
  explicit Masky(const unsigned char* deska) {
    for (unsigned char k : {PRAZDNE, BILY_K, BILA_D, CERNY_K, CERNA_D}) kod[k] = maska(deska, k);
  }
  uint64_t strany(unsigned char muz) const { return kod[muz] | kod[muz + 1]; }
};

// Fills ahoj with the legal moves of side sht (only those of the piece on aaa when brani_4 is
// non-zero); sets brani; returns 1 when the captures were narrowed to those that go on. The
// board is pole, seen through kameny: the search hands the masks it keeps.
unsigned char TAH(unsigned char* ahoj, int sht, int brani_4, unsigned char aaa,
                  const Masky& kameny = Masky{pole});

// Whether side sht has a capture: what brani would be after TAH for the whole side.
bool muze_brat(const Masky& m, int sht);

// The empty squares a king on bit i of maska reaches in its four directions.
uint64_t dosah_damy(int i, uint64_t prazdna);

void dnovy_na_zacatek();  // the working globals as at program start
