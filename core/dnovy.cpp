// Move generation. The list is built in place with no bound test: no position can list more
// than 96 moves. A listed move (y, p) is fixed by its landing square p and the direction from
// p back to y (y is the first piece that way, or the second behind an enemy piece for a
// capture), and the list never mixes steps with captures, so it holds at most 4 moves per
// empty square; a king has at most 13 moves. With n pieces of the side that is at most
// min(13n, 4(32 - n)) <= 96 moves: 193 bytes of a 200-byte list.
#include "core/dnovy.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/stav.h"

zasobnik kamen, dama;
unsigned char citac, vem;
int moula;
unsigned char moje1, moje2, tvoje1, tvoje2;
ulozeni a_pp_t, b_pp_t;

namespace {

// The working state of one generation, kept in locals while the list is built and handed back
// to the globals citac and vem at the end.
struct Sber {
  unsigned char* ahoj;
  int citac;
  unsigned char vem;
  unsigned char tvoje1;

  bool nepritel(unsigned char c) const { return static_cast<unsigned char>(c - tvoje1) <= 1; }
  void pridej(unsigned char y, unsigned char p) {
    ahoj[citac] = y;
    ahoj[citac + 1] = p;
    citac += 2;
  }
  // A step is listed only while no capture is known. The pair is written either way (it fits:
  // citac stays within the list's bound), and kept by moving on, so that no branch is taken.
  void pridej_krok(unsigned char y, unsigned char p, bool plati) {
    ahoj[citac] = y;
    ahoj[citac + 1] = p;
    citac += 2 * (plati & (vem == 0));
  }
};

inline void s_dama(Sber& g, int smer, unsigned char postaveni) {
  unsigned char p = postaveni + smer;
  while (pole[p] == PRAZDNE) {
    g.pridej_krok(postaveni, p, true);
    p += smer;
  }
  if (g.nepritel(pole[p])) {
    p += smer;
    if (pole[p] == PRAZDNE) {
      if (g.vem == 0) g.citac = 0;
      g.vem = 1;
      while (pole[p] == PRAZDNE) {
        g.pridej(postaveni, p);
        p += smer;
      }
    }
  }
}

inline void t_dama(Sber& g, unsigned char y) {
  for (int smer : {7, 9, -7, -9})
    if (moula == 0 || smer != stary_smer) s_dama(g, smer, y);
}

inline void s_kamen(Sber& g, int smer, unsigned char postaveni) {
  unsigned char p = postaveni + smer;
  const unsigned char c = pole[p];
  g.pridej_krok(postaveni, p, c == PRAZDNE);
  if (g.nepritel(c)) {
    p += smer;
    if (pole[p] == PRAZDNE) {
      if (g.vem == 0) g.citac = 0;
      g.vem = 1;
      g.pridej(postaveni, p);
    }
  }
}

inline void t_kamen(Sber& g, unsigned char y, int sht) {
  if (sht == 1) {
    s_kamen(g, 7, y);
    s_kamen(g, 9, y);
  } else {
    s_kamen(g, -7, y);
    s_kamen(g, -9, y);
  }
}

inline bool nepritel(unsigned char c) { return static_cast<unsigned char>(c - tvoje1) <= 1; }

inline void s_dama2(int smer, unsigned char postaveni) {
  unsigned char p = postaveni + smer;
  while (pole[p] == PRAZDNE) p += smer;
  if (nepritel(pole[p]) && pole[static_cast<unsigned char>(p + smer)] == PRAZDNE) vem = 1;
}

inline void t_dama2(int pocitadlo) {
  for (int smer : {7, 9, -7, -9}) s_dama2(smer, dama[pocitadlo]);
}

inline void s_kamen2(int smer, unsigned char postaveni) {
  const unsigned char p = postaveni + smer;
  if (nepritel(pole[p]) && pole[static_cast<unsigned char>(p + smer)] == PRAZDNE) vem = 1;
}

inline void t_kamen2(int pocitadlo, int sht) {
  if (sht == 1) {
    s_kamen2(7, kamen[pocitadlo]);
    s_kamen2(9, kamen[pocitadlo]);
  } else {
    s_kamen2(-7, kamen[pocitadlo]);
    s_kamen2(-9, kamen[pocitadlo]);
  }
}

// The men's phase when no man can capture, which is most of the time: the steps straight from
// the masks of the men and the empty squares, in the order of the scan and of the directions
// that t_kamen follows. False, listing nothing, when some man can capture.
inline bool kroky_muzu(Sber& g, uint64_t muzi, int sht) {
  const uint64_t prazdna = maska(pole, PRAZDNE);
  const uint64_t nepratele = maska(pole, g.tvoje1) | maska(pole, g.tvoje1 + 1);
  if (sht == 1) {
    if (((((muzi << 7) & nepratele) << 7) | (((muzi << 9) & nepratele) << 9)) & prazdna)
      return false;
    const uint64_t o7 = ((muzi << 7) & prazdna) >> 7, o9 = ((muzi << 9) & prazdna) >> 9;
    for (uint64_t a = o7 | o9; a != 0;) {
      const int b = 63 - std::countl_zero(a);
      a ^= uint64_t{1} << b;
      const unsigned char y = 9 + b;
      g.pridej_krok(y, y + 7, (o7 >> b) & 1);
      g.pridej_krok(y, y + 9, (o9 >> b) & 1);
    }
  } else {
    if (((((muzi >> 7) & nepratele) >> 7) | (((muzi >> 9) & nepratele) >> 9)) & prazdna)
      return false;
    const uint64_t o7 = ((muzi >> 7) & prazdna) << 7, o9 = ((muzi >> 9) & prazdna) << 9;
    for (uint64_t a = o7 | o9; a != 0; a &= a - 1) {
      const int b = std::countr_zero(a);
      const unsigned char y = 9 + b;
      g.pridej_krok(y, y - 7, (o7 >> b) & 1);
      g.pridej_krok(y, y - 9, (o9 >> b) & 1);
    }
  }
  return true;
}

// The narrowing: keeps the captures after which the same piece can capture again.
inline unsigned char zuz(unsigned char* ahoj, int sht, bool kameny_tahly) {
  int w = 0;
  for (int r = 0; ahoj[r] != KONEC_SEZNAMU; r += 2) {
    const unsigned char a = ahoj[r], b = ahoj[r + 1];
    HRAJ_2(a, b, a_pp_t, b_pp_t);
    if (pole[b] == moje1 && kameny_tahly) {
      kamen[0] = b;
      vem = 0;
      t_kamen2(0, sht);
      if (vem == 1) {
        ahoj[w] = a;
        ahoj[w + 1] = b;
        w += 2;
      }
    }
    if (pole[b] == moje2 && !kameny_tahly) {
      dama[0] = b;
      vem = 0;
      t_dama2(0);
      if (vem == 1) {
        ahoj[w] = a;
        ahoj[w + 1] = b;
        w += 2;
      }
    }
    for (int i = 0; a_pp_t[i] != KONEC_SEZNAMU; ++i) pole[a_pp_t[i]] = b_pp_t[i];
  }
  if (w == 0) return 0;
  ahoj[w] = KONEC_SEZNAMU;
  return 1;
}

}  // namespace

unsigned char TAH(unsigned char* ahoj, int sht, int brani_4, unsigned char aaa) {
  moula = brani_4;
  const unsigned char m1 = sht == 1 ? BILY_K : CERNY_K, m2 = m1 + 1;
  const unsigned char t1 = sht == 1 ? CERNY_K : BILY_K;
  moje1 = m1, moje2 = m2, tvoje1 = t1, tvoje2 = t1 + 1;

  int kameny = 0, damy = 0;
  uint64_t vsichni_muzi = 0;
  if (brani_4 != 0) {
    if (pole[aaa] == m1) kamen[kameny++] = aaa, vsichni_muzi = uint64_t{1} << (aaa - 9);
    if (pole[aaa] == m2) dama[damy++] = aaa;
  } else {
    uint64_t muzi = maska(pole, m1), kralove = maska(pole, m2);
    vsichni_muzi = muzi;
    if (sht == 2) {
      for (; muzi != 0 && kameny < 14; muzi &= muzi - 1) kamen[kameny++] = 9 + std::countr_zero(muzi);
      for (; kralove != 0 && damy < 14; kralove &= kralove - 1) dama[damy++] = 9 + std::countr_zero(kralove);
    } else {
      for (; muzi != 0 && kameny < 14; muzi ^= uint64_t{1} << (63 - std::countl_zero(muzi)))
        kamen[kameny++] = 72 - std::countl_zero(muzi);
      for (; kralove != 0 && damy < 14; kralove ^= uint64_t{1} << (63 - std::countl_zero(kralove)))
        dama[damy++] = 72 - std::countl_zero(kralove);
    }
  }
  kamen[kameny] = 255;
  dama[damy] = 255;

  Sber g{ahoj, 0, 0, t1};
  for (int i = 0; i < damy; ++i) t_dama(g, dama[i]);
  const bool kameny_tahly = g.vem == 0;
  if (kameny_tahly) {
    if (kameny == 14 || !kroky_muzu(g, vsichni_muzi, sht))
      for (int i = 0; i < kameny; ++i) t_kamen(g, kamen[i], sht);
  }
  ahoj[g.citac] = KONEC_SEZNAMU;
  citac = static_cast<unsigned char>(g.citac);
  vem = g.vem;
  brani = vem;
  if (brani != 1) return 0;
  return zuz(ahoj, sht, kameny_tahly);
}

void HRAJ_2(unsigned char od, unsigned char ka, unsigned char* aa_p, unsigned char* bb_p) {
  const int smer = krok(od, ka);
  pole[ka] = pole[od];
  int n = 0;
  if (ka > od) {
    for (unsigned char q = od; q < ka; q += smer) {
      aa_p[n] = q;
      bb_p[n++] = pole[q];
      pole[q] = PRAZDNE;
    }
  } else {
    for (unsigned char q = od; q > ka; q -= smer) {
      aa_p[n] = q;
      bb_p[n++] = pole[q];
      pole[q] = PRAZDNE;
    }
  }
  aa_p[n] = ka;
  bb_p[n++] = PRAZDNE;
  pole[od] = pole[ka];
  aa_p[n] = KONEC_SEZNAMU;
  if (ka > od) {
    for (unsigned char s : {66, 68, 70, 72})
      if (pole[s] == BILY_K) pole[s] = BILA_D;
  } else {
    for (unsigned char s : {9, 11, 13, 15})
      if (pole[s] == CERNY_K) pole[s] = CERNA_D;
  }
}

void dnovy_reset() {
  std::memset(kamen, 0, sizeof kamen);
  std::memset(dama, 0, sizeof dama);
  citac = vem = 0;
  moula = 0;
  moje1 = moje2 = tvoje1 = tvoje2 = 0;
  std::memset(a_pp_t, 0, sizeof a_pp_t);
  std::memset(b_pp_t, 0, sizeof b_pp_t);
}
