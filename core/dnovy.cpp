// Move generation. The list is built in place with no bound test: no position can list more
// than 96 moves. A listed move (y, p) is fixed by its landing square p and the direction from
// p back to y (y is the first piece that way, or the second behind an enemy piece for a
// capture), and the list never mixes steps with captures, so it holds at most 4 moves per
// empty square; a king has at most 13 moves. With n pieces of the side that is at most
// min(13n, 4(32 - n)) <= 96 moves: 193 bytes of a 200-byte list.
#include "core/dnovy.h"

#include <cstring>

#include "core/stav.h"

zasobnik kamen, dama;
unsigned char citac, vem;
int moula;
unsigned char moje1, moje2, tvoje1, tvoje2;
ulozeni a_pp_t, b_pp_t;

namespace {

inline bool nepritel(unsigned char c) { return static_cast<unsigned char>(c - tvoje1) <= 1; }

inline void pridej(unsigned char* ahoj, unsigned char y, unsigned char p) {
  ahoj[citac] = y;
  ahoj[citac + 1] = p;
  citac += 2;
}

inline void s_dama(int smer, unsigned char postaveni, unsigned char* ahoj) {
  unsigned char p = postaveni + smer;
  while (pole[p] == PRAZDNE) {
    if (vem == 0) pridej(ahoj, postaveni, p);
    p += smer;
  }
  if (nepritel(pole[p])) {
    p += smer;
    if (pole[p] == PRAZDNE) {
      if (vem == 0) citac = 0;
      vem = 1;
      while (pole[p] == PRAZDNE) {
        pridej(ahoj, postaveni, p);
        p += smer;
      }
    }
  }
}

inline void t_dama(int pocitadlo, unsigned char* ahoj) {
  const unsigned char y = dama[pocitadlo];
  for (int smer : {7, 9, -7, -9})
    if (moula == 0 || smer != stary_smer) s_dama(smer, y, ahoj);
}

inline void s_kamen(int smer, unsigned char postaveni, unsigned char* ahoj) {
  unsigned char p = postaveni + smer;
  if (vem == 0 && pole[p] == PRAZDNE) pridej(ahoj, postaveni, p);
  if (nepritel(pole[p])) {
    p += smer;
    if (pole[p] == PRAZDNE) {
      if (vem == 0) citac = 0;
      vem = 1;
      pridej(ahoj, postaveni, p);
    }
  }
}

inline void t_kamen(int pocitadlo, int sht, unsigned char* ahoj) {
  const unsigned char y = kamen[pocitadlo];
  if (sht == 1) {
    s_kamen(7, y, ahoj);
    s_kamen(9, y, ahoj);
  } else {
    s_kamen(-7, y, ahoj);
    s_kamen(-9, y, ahoj);
  }
}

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

}  // namespace

unsigned char TAH(unsigned char* ahoj, int sht, int brani_4, unsigned char aaa) {
  moula = brani_4;
  if (sht == 1) {
    moje1 = BILY_K, moje2 = BILA_D, tvoje1 = CERNY_K, tvoje2 = CERNA_D;
  } else {
    moje1 = CERNY_K, moje2 = CERNA_D, tvoje1 = BILY_K, tvoje2 = BILA_D;
  }

  int kameny = 0, damy = 0;
  if (brani_4 != 0) {
    if (pole[aaa] == moje1) kamen[kameny++] = aaa;
    if (pole[aaa] == moje2) dama[damy++] = aaa;
  } else if (sht == 2) {
    for (unsigned char s : tmave_ctverce) {
      if (pole[s] == moje1) kamen[kameny++] = s;
      else if (pole[s] == moje2) dama[damy++] = s;
    }
  } else {
    for (int i = 31; i >= 0; --i) {
      const unsigned char s = tmave_ctverce[i];
      if (pole[s] == moje1) kamen[kameny++] = s;
      else if (pole[s] == moje2) dama[damy++] = s;
    }
  }
  kamen[kameny] = 255;
  dama[damy] = 255;

  citac = 0;
  vem = 0;
  for (int i = 0; i < damy; ++i) t_dama(i, ahoj);
  const bool kameny_tahly = vem == 0;
  if (kameny_tahly)
    for (int i = 0; i < kameny; ++i) t_kamen(i, sht, ahoj);
  ahoj[citac] = KONEC_SEZNAMU;
  brani = vem;
  if (brani != 1) return 0;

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
  if (w > 0) {
    ahoj[w] = KONEC_SEZNAMU;
    return 1;
  }
  return 0;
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
