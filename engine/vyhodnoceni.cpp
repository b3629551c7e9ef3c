#include "engine/vyhodnoceni.h"

#include <bit>
#include <cstdint>

#include "core/deska.h"
#include "core/dnovy.h"
#include "core/stav.h"
#include "engine/tabulky.h"

unsigned char c_hodnoceni = 0, c_pozice = 0, c_material = 0;

namespace {

// The bias of Stin::soucty's position fields.
constexpr uint64_t POSUN = uint64_t{0x8000} << 32 | uint64_t{0x8000} << 48;

// Both sides' sums of a board from its masks.
inline uint64_t soucty_desky(const Masky& kameny, const Radky& radky) {
  uint64_t soucty = POSUN;
  for (unsigned char k : {BILY_K, BILA_D, CERNY_K, CERNA_D})
    for (uint64_t m = kameny.kod[k]; m != 0; m &= m - 1)
      soucty += radky.prispevek[k][std::countr_zero(m)];
  return soucty;
}

// The delta of one move from side sht.
inline void korekce(int sht, unsigned char od, unsigned char ka, const int16_t (&mt)[7][3][75],
                    const int16_t (&pz)[7][3][75], const Masky& kameny, int16_t& mm,
                    int16_t& hh, int16_t& pp) {
  const unsigned char p = pole[od];
  const unsigned char m1 = sht == 1 ? BILY_K : CERNY_K, t1 = sht == 1 ? CERNY_K : BILY_K;
  const bool vlastni = static_cast<unsigned char>(p - m1) <= 1;
  int h = mt[p][sht][ka] - mt[p][sht][od], z = pz[p][sht][ka] - pz[p][sht][od];
  // A step, most moves of a leaf, passes no square. Longer moves find the pieces they jump
  // from the masks: a walk would end at a different step for every move, which the processor
  // cannot foresee.
  if (!krok_vedle(od, ka)) {
    // Whose pieces on the jumped squares count: the opponent's for an own move, and back.
    for (uint64_t s = mezi(od, ka) & kameny.strany(vlastni ? t1 : m1); s != 0; s &= s - 1) {
      const int q = 9 + std::countr_zero(s);
      const unsigned char c = pole[q];
      h += mt[c][sht][q];
      z += pz[c][sht][q];
    }
  }
  if (!vlastni) h = -h, z = -z;
  hh = static_cast<int16_t>(h);
  pp = static_cast<int16_t>(z);
  mm = hh;
}

// The leaf score: static triple plus each move's delta; better picks the best of them.
template <bool Max>
inline void c_korekce(const unsigned char* dej, const Stin& stin, unsigned char& hodnoceni,
                      unsigned char& pozice, unsigned char& material, int sh) {
  if (dej[0] == KONEC_SEZNAMU) return;  // no move leaves the preset triple
  const Masky& kameny = stin.kameny;
  unsigned char za, ma;
  const unsigned char ya = sila_z(stin, sh, za, ma);
  unsigned nejlepsi = trojice(hodnoceni, pozice, material);
  // KOREKCE for every move, with its choice of style and side made once.
  const bool normal = styl == STYL_NORMAL;
  const int sht = normal ? sh : 3 - sh;
  const auto& mt = normal ? mat : zmat;
  const auto& pz = normal ? poz : zpoz;
  for (int x = 0; dej[x] != KONEC_SEZNAMU; x += 2) {
    int16_t mb, yb, zb;
    korekce(sht, dej[x], dej[x + 1], mt, pz, kameny, mb, yb, zb);
    const unsigned kandidat = trojice(static_cast<unsigned char>(ya + yb),
                                      static_cast<unsigned char>(za + zb),
                                      static_cast<unsigned char>(ma + mb));
    if (Max ? kandidat > nejlepsi : kandidat < nejlepsi) nejlepsi = kandidat;
  }
  konec_korekce<Max>(nejlepsi, hodnoceni, pozice, material, sh, kameny);
}

}  // namespace

Stin::Stin(const unsigned char* deska)
    : kameny(deska), soucty(soucty_desky(kameny, styl == STYL_NORMAL ? nradky : zradky)) {}

unsigned char nsila(int sh, unsigned char& pozice, unsigned char& material) {
  return skore(soucty_desky(Masky{pole}, nradky), sh, pozice, material);
}

unsigned char zsila(int sh, unsigned char& pozice, unsigned char& material) {
  return skore(soucty_desky(Masky{pole}, zradky), sh, pozice, material);
}

unsigned char sila(int sh, unsigned char& pozice, unsigned char& material) {
  return sila_z(Stin{pole}, sh, pozice, material);
}

void NKOREKCE(int sht, unsigned char od, unsigned char ka, int16_t& mm, int16_t& hh, int16_t& pp) {
  korekce(sht, od, ka, mat, poz, Masky{pole}, mm, hh, pp);
}

void C_KOREKCE_A(const unsigned char* dej, unsigned char& hodnoceni, unsigned char& pozice,
                 unsigned char& material, int sh, const Stin& stin) {
  c_korekce<true>(dej, stin, hodnoceni, pozice, material, sh);
}

void C_KOREKCE_B(const unsigned char* dej, unsigned char& hodnoceni, unsigned char& pozice,
                 unsigned char& material, int sh, const Stin& stin) {
  c_korekce<false>(dej, stin, hodnoceni, pozice, material, sh);
}

void kont_dama(unsigned char& y, int sh, const Masky& kameny) {
  // The opponent's men on the row before their crowning row (Black's on row 1, White's on
  // row 6) with an empty square ahead; a light square is never empty, so no shift strays.
  const uint64_t prazdna = kameny.kod[PRAZDNE];
  const bool hrozba =
      sh == 1 ? (kameny.kod[CERNY_K] & 0xFF00ull & (prazdna << 7 | prazdna << 9)) != 0
              : (kameny.kod[BILY_K] & 0xFF000000000000ull & (prazdna >> 7 | prazdna >> 9)) != 0;
  if (hrozba) y -= 7;
}
