#include "engine/vyhodnoceni.h"

#include <bit>
#include <cstdint>

#include "core/deska.h"
#include "core/dnovy.h"
#include "core/stav.h"
#include "engine/dmysleni.h"
#include "engine/tabulky.h"
#include "engine/hooky.h"

unsigned char c_material2 = 0;

namespace {

// The squares of each piece code on pole, as bits of maska; codes 1, 2, 5 and 6 are filled.
struct Kameny {
  uint64_t kod[7] = {};

  Kameny() {
    for (unsigned char k : {BILY_K, BILA_D, CERNY_K, CERNA_D}) kod[k] = maska(pole, k);
  }
  uint64_t strany(unsigned char muz) const { return kod[muz] | kod[muz + 1]; }
};

// The static score from side sh: men count 2, kings kral_hodnota; positional values from tab.
inline unsigned char skenuj(int sh, unsigned char kral_hodnota, const int16_t (&tab)[7][3][75],
                            const Kameny& kameny, unsigned char& pozice,
                            unsigned char& material) {
  const unsigned char moje = sh == 1 ? BILY_K : CERNY_K, tvoje = sh == 1 ? CERNY_K : BILY_K;
  int z = 128;
  int pocet[7] = {};
  for (unsigned char c : {moje, tvoje}) {
    for (unsigned char k : {c, static_cast<unsigned char>(c + 1)}) {
      int soucet = 0;
      for (uint64_t m = kameny.kod[k]; m != 0; m &= m - 1) {
        soucet += tab[k][sh][9 + std::countr_zero(m)];
        ++pocet[k];
      }
      z += c == moje ? soucet : -soucet;
    }
  }
  const int muj = 2 * pocet[moje] + kral_hodnota * pocet[moje + 1];
  const int tvuj = 2 * pocet[tvoje] + kral_hodnota * pocet[tvoje + 1];
  material = static_cast<unsigned char>(muj);
  pozice = static_cast<unsigned char>(z);
  return static_cast<unsigned char>(128 + muj - tvuj);
}

inline unsigned char sila_z(const Kameny& kameny, int sh, unsigned char& pozice,
                            unsigned char& material) {
  return styl == 11 ? skenuj(sh, 9, poz, kameny, pozice, material)
                    : skenuj(3 - sh, 1, zpoz, kameny, pozice, material);
}

// The delta of one move from side sht.
inline void korekce(int sht, unsigned char od, unsigned char ka, const int16_t (&mt)[7][3][75],
                    const int16_t (&pz)[7][3][75], const Kameny& kameny, int16_t& mm,
                    int16_t& hh, int16_t& pp) {
  const unsigned char p = pole[od];
  const unsigned char m1 = sht == 1 ? BILY_K : CERNY_K, t1 = sht == 1 ? CERNY_K : BILY_K;
  const bool vlastni = static_cast<unsigned char>(p - m1) <= 1;
  int h = mt[p][sht][ka] - mt[p][sht][od], z = pz[p][sht][ka] - pz[p][sht][od];
  // A step to a neighbouring square (ka - od is -9, -7, 7 or 9), most moves of a leaf, passes
  // no square on its way. Longer moves find the pieces they jump from the masks: a walk would
  // end at a different step for every move, which the processor cannot foresee.
  const unsigned rozdil = static_cast<unsigned>(ka - od + 9);
  if (rozdil > 18 || !(0x50005u >> rozdil & 1)) {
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
inline void c_korekce(const unsigned char* dej, unsigned char& hodnoceni, unsigned char& pozice,
                      unsigned char& material, int sh) {
  if (dej[0] == KONEC_SEZNAMU) return;  // no move leaves the preset triple
  const Kameny kameny;
  unsigned char za, ma;
  const unsigned char ya = sila_z(kameny, sh, za, ma);
  unsigned nejlepsi = trojice(hodnoceni, pozice, material);
  // KOREKCE for every move, with its choice of style and side made once.
  const bool normal = styl == 11;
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
  hodnoceni = static_cast<unsigned char>(nejlepsi >> 16);
  pozice = static_cast<unsigned char>(nejlepsi >> 8);
  material = static_cast<unsigned char>(nejlepsi);
  if (!normal) return;
  if (c_material2 != 0) {
    if (hodnoceni < c_hodnoceni && material < c_material && hodnoceni > 50) hodnoceni -= 20;
    if (material > c_material && pozice > 50) pozice -= 20;
  }
  if (Max) kont_dama(hodnoceni, sh);
}

template <bool Max>
inline unsigned char vyhodnoceni(int ss, unsigned char y_x, unsigned char z_x, unsigned char m_x,
                                 unsigned char& hodnoceni, unsigned char& pozice,
                                 unsigned char& material, unsigned char y, unsigned char z,
                                 unsigned char m, const unsigned char* a_p,
                                 const unsigned char* b_p) {
  const unsigned dite = trojice(y, z, m), uzel = trojice(hodnoceni, pozice, material);
  if (Max ? dite > uzel : dite < uzel) hodnoceni = y, pozice = z, material = m;
  for (int i = 0; a_p[i] != KONEC_SEZNAMU; ++i) pole[a_p[i]] = b_p[i];
  const unsigned mez = trojice(y_x, z_x, m_x);
  const unsigned char rez = ss == 0 && (Max ? dite >= mez : dite <= mez);
  if (t_turnaj != 0 && cas_turnaj > 17) {
    hooky.sekunda();
    cas_turnaj = 0;
  }
  return rez;
}

}  // namespace

unsigned char nsila(int sh, unsigned char& pozice, unsigned char& material) {
  return skenuj(sh, 9, poz, Kameny{}, pozice, material);
}

unsigned char zsila(int sh, unsigned char& pozice, unsigned char& material) {
  return skenuj(sh, 1, zpoz, Kameny{}, pozice, material);
}

unsigned char sila(int sh, unsigned char& pozice, unsigned char& material) {
  return sila_z(Kameny{}, sh, pozice, material);
}

void NKOREKCE(int sht, unsigned char od, unsigned char ka, int16_t& mm, int16_t& hh, int16_t& pp) {
  korekce(sht, od, ka, mat, poz, Kameny{}, mm, hh, pp);
}

void C_KOREKCE_A(const unsigned char* dej, unsigned char& hodnoceni, unsigned char& pozice,
                 unsigned char& material, int sh) {
  c_korekce<true>(dej, hodnoceni, pozice, material, sh);
}

void C_KOREKCE_B(const unsigned char* dej, unsigned char& hodnoceni, unsigned char& pozice,
                 unsigned char& material, int sh) {
  c_korekce<false>(dej, hodnoceni, pozice, material, sh);
}

void kont_dama(unsigned char& y, int sh) {
  bool hrozba = false;
  if (sh == 1) {
    for (int s : {18, 20, 22, 24})
      if (pole[s] == CERNY_K && (pole[s - 7] == PRAZDNE || pole[s - 9] == PRAZDNE)) hrozba = true;
  } else {
    for (int s : {57, 59, 61, 63})
      if (pole[s] == BILY_K && (pole[s + 7] == PRAZDNE || pole[s + 9] == PRAZDNE)) hrozba = true;
  }
  if (hrozba) y -= 7;
}

unsigned char A_VYHODNOCENI(int ss, unsigned char y_x, unsigned char z_x, unsigned char m_x,
                            unsigned char& hodnoceni, unsigned char& pozice,
                            unsigned char& material, unsigned char y, unsigned char z,
                            unsigned char m, const unsigned char* a_p, const unsigned char* b_p) {
  return vyhodnoceni<true>(ss, y_x, z_x, m_x, hodnoceni, pozice, material, y, z, m, a_p, b_p);
}

unsigned char B_VYHODNOCENI(int ss, unsigned char y_x, unsigned char z_x, unsigned char m_x,
                            unsigned char& hodnoceni, unsigned char& pozice,
                            unsigned char& material, unsigned char y, unsigned char z,
                            unsigned char m, const unsigned char* a_p, const unsigned char* b_p) {
  return vyhodnoceni<false>(ss, y_x, z_x, m_x, hodnoceni, pozice, material, y, z, m, a_p, b_p);
}
