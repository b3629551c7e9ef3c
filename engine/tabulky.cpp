/*
 * Fills the evaluation tables of both styles from short per-row lists and derives the packed row
 * tables from them. In each style vypln spreads the eight rows over the squares first, since zabal
 * then reads one square of a row for all of it. Codes other than the four pieces are never written
 * and keep the zeros of static storage.
 */
#include "engine/tabulky.h"

#include <initializer_list>

#include "core/deska.h"

int16_t mat[7][3][75], poz[7][3][75], zmat[7][3][75], zpoz[7][3][75];
Radky nradky, zradky;

namespace {

// One row's values for the piece codes 1, 2, 5 and 6.
struct Rada {
  int16_t bily_k, bila_d, cerny_k, cerna_d;
};

void vypln(int16_t (&tab)[7][3][75], const Rada (&rady)[8]) {
  for (int r = 0; r < 8; ++r) {
    // Odd rows start one square further on: row 1 covers 18 to 24, row 2 covers 25 to 31.
    const int od = 9 + 8 * r + (r % 2), po = od + 6;
    const int16_t hodnoty[4] = {rady[r].bily_k, rady[r].bila_d, rady[r].cerny_k, rady[r].cerna_d};
    const int kody[4] = {1, 2, 5, 6};
    for (int k = 0; k < 4; ++k)
      for (int strana = 1; strana <= 2; ++strana)
        for (int s = od; s <= po; ++s) tab[kody[k]][strana][s] = hodnoty[k];
  }
}

void zabal(const int16_t (&mt)[7][3][75], const int16_t (&pz)[7][3][75], int kral,
           Radky& radky) {
  for (int k = 0; k < 7; ++k) {
    const bool cerny = k >= CERNY_K, muz = k == BILY_K || k == CERNY_K;
    const bool kamen = muz || k == BILA_D || k == CERNA_D;
    for (int r = 0; r < 8; ++r) {
      const int s = 9 + 8 * r + (r % 2), v = pz[k][1][s];
      // Positions run from -8 to 8, so 32 outweighs any difference between them and material
      // decides first.
      radky.klic[k][r] = static_cast<int16_t>(32 * mt[k][1][s] + v);
      // A negative position is added as its two's complement: the sums stay exact as long as
      // every field of the total fits its 16 bits, which Stin's bias sees to.
      const uint64_t hodnota =
          !kamen ? 0
                 : (static_cast<uint64_t>(muz ? 2 : kral) << (cerny ? 16 : 0)) +
                       (static_cast<uint64_t>(static_cast<int64_t>(v)) << (cerny ? 48 : 32));
      for (int f = 0; f < 8; ++f) radky.prispevek[k][8 * r + f] = hodnota;
    }
  }
  for (unsigned char k : {BILY_K, BILA_D, CERNY_K, CERNA_D}) {
    const bool muz = k == BILY_K || k == CERNY_K;
    const int d = k == BILY_K ? 1 : -1;
    for (unsigned rady = 1; rady < 256; ++rady) {
      bool je = false;
      // These zeros stand when no row of the set allows a step, as for a white man on row 7 alone.
      int nejvic = 0, nejmin = 0;
      for (int r = 0; r < 8; ++r) {
        if (!(rady >> r & 1) || (muz && (r + d < 0 || r + d > 7))) continue;
        const int v = muz ? radky.klic[k][r + d] - radky.klic[k][r] : radky.klic[k][r];
        // je lets the first value replace the zero even when it is negative.
        nejvic = je && nejvic > v ? nejvic : v;
        nejmin = je && nejmin < v ? nejmin : v;
        je = true;
      }
      radky.nej[k][1][rady] = static_cast<int16_t>(nejvic);
      radky.nej[k][0][rady] = static_cast<int16_t>(nejmin);
    }
  }
}

}  // namespace

void tabulka() {
  // A man on its last row has a king's 9 here, so a white step from row 6 gains 288 - 72 = 216.
  vypln(mat, {{2, 9, 9, 9}, {2, 9, 2, 9}, {2, 9, 2, 9}, {2, 9, 2, 9},
              {2, 9, 2, 9}, {2, 9, 2, 9}, {2, 9, 2, 9}, {9, 9, 2, 9}});
  vypln(poz, {{4, 0, 0, 0}, {0, 0, 8, 0}, {0, 1, 4, 1}, {1, 2, 2, 2},
              {2, 2, 1, 2}, {4, 1, 0, 1}, {8, 0, 0, 0}, {0, 0, 4, 0}});
  zabal(mat, poz, 9, nradky);
}

void ztabulka() {
  // Here the last row lowers a man from 2 to 1, and the same step gives 32 - 56 = -24.
  vypln(zmat, {{2, 1, 1, 1}, {2, 1, 2, 1}, {2, 1, 2, 1}, {2, 1, 2, 1},
               {2, 1, 2, 1}, {2, 1, 2, 1}, {2, 1, 2, 1}, {1, 1, 2, 1}});
  vypln(zpoz, {{0, 0, 0, 0}, {0, 0, -8, 0}, {0, 0, -4, 0}, {-1, 0, -2, 0},
               {-2, 0, -1, 0}, {-4, 0, 0, 0}, {-8, 0, 0, 0}, {0, 0, 0, 0}});
  zabal(zmat, zpoz, 1, zradky);
}
