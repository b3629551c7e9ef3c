#include "engine/tabulky.h"

int16_t mat[7][3][75], poz[7][3][75], zmat[7][3][75], zpoz[7][3][75];
Radky nradky, zradky;

namespace {

// One row's values for the piece codes 1, 2, 5 and 6.
struct Rada {
  int16_t bily_k, bila_d, cerny_k, cerna_d;
};

void vypln(int16_t (&tab)[7][3][75], const Rada (&rady)[8]) {
  for (int r = 0; r < 8; ++r) {
    const int od = 9 + 8 * r + (r % 2), po = od + 6;
    const int16_t hodnoty[4] = {rady[r].bily_k, rady[r].bila_d, rady[r].cerny_k, rady[r].cerna_d};
    const int kody[4] = {1, 2, 5, 6};
    for (int k = 0; k < 4; ++k)
      for (int strana = 1; strana <= 2; ++strana)
        for (int s = od; s <= po; ++s) tab[kody[k]][strana][s] = hodnoty[k];
  }
}

void zabal(const int16_t (&mt)[7][3][75], const int16_t (&pz)[7][3][75], Radky& radky) {
  for (int k = 0; k < 7; ++k) {
    radky.plus[k] = radky.minus[k] = 0;
    for (int r = 0; r < 8; ++r) {
      const int s = 9 + 8 * r + (r % 2), v = pz[k][1][s];
      (v >= 0 ? radky.plus[k] : radky.minus[k]) |= static_cast<uint64_t>(v >= 0 ? v : -v)
                                                    << 8 * (7 - r);
      radky.klic[k][r] = static_cast<int16_t>(32 * mt[k][1][s] + v);
    }
  }
}

}  // namespace

void tabulka() {
  vypln(mat, {{2, 9, 9, 9}, {2, 9, 2, 9}, {2, 9, 2, 9}, {2, 9, 2, 9},
              {2, 9, 2, 9}, {2, 9, 2, 9}, {2, 9, 2, 9}, {9, 9, 2, 9}});
  vypln(poz, {{4, 0, 0, 0}, {0, 0, 8, 0}, {0, 1, 4, 1}, {1, 2, 2, 2},
              {2, 2, 1, 2}, {4, 1, 0, 1}, {8, 0, 0, 0}, {0, 0, 4, 0}});
  zabal(mat, poz, nradky);
}

void ztabulka() {
  vypln(zmat, {{2, 1, 1, 1}, {2, 1, 2, 1}, {2, 1, 2, 1}, {2, 1, 2, 1},
               {2, 1, 2, 1}, {2, 1, 2, 1}, {2, 1, 2, 1}, {1, 1, 2, 1}});
  vypln(zpoz, {{0, 0, 0, 0}, {0, 0, -8, 0}, {0, 0, -4, 0}, {-1, 0, -2, 0},
               {-2, 0, -1, 0}, {-4, 0, 0, 0}, {-8, 0, 0, 0}, {0, 0, 0, 0}});
  zabal(zmat, zpoz, zradky);
}
