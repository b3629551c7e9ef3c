#include "tests/reference/reference.h"

#include <cstring>

namespace vzor {

plocha pole;
int styl = 11;
int brani = 0, vznik = 0, stary_smer = 0;

namespace {

int brani_3 = 0, vvv = 0;  // the capture under way the computer's turn continues
int lotus = 0;             // what the main loop's list of the position returned

// ---- Move generation ----

zasobnik kamen, dama;
unsigned char citac, vem;
int moula;
unsigned char moje1, moje2, tvoje1, tvoje2;
ulozeni a_pp_t, b_pp_t;

void nastav_kody(int sht) {
  if (sht == 1) {
    moje1 = 1, moje2 = 2, tvoje1 = 5, tvoje2 = 6;
  } else {
    moje1 = 5, moje2 = 6, tvoje1 = 1, tvoje2 = 2;
  }
}

bool souper(unsigned char kod) { return kod == tvoje1 || kod == tvoje2; }

// No position lists more than 96 moves, so the list never runs past its 200 bytes.
void pridej(unsigned char* ahoj, unsigned char y, unsigned char p) {
  ahoj[citac] = y;
  ahoj[citac + 1] = p;
  citac += 2;
}

void s_dama(int smer, unsigned char postaveni, unsigned char* ahoj) {
  const unsigned char y = postaveni;
  unsigned char p = y + smer;
  while (pole[p] == 0) {
    if (vem == 0) pridej(ahoj, y, p);
    p += smer;
  }
  if (souper(pole[p])) {
    p += smer;
    if (pole[p] == 0) {
      if (vem == 0) citac = 0;
      vem = 1;
      while (pole[p] == 0) {
        pridej(ahoj, y, p);
        p += smer;
      }
    }
  }
}

void s_kamen(int smer, unsigned char postaveni, unsigned char* ahoj) {
  const unsigned char y = postaveni;
  unsigned char p = y + smer;
  if (vem == 0 && pole[p] == 0) pridej(ahoj, y, p);
  if (souper(pole[p])) {
    p += smer;
    if (pole[p] == 0) {
      if (vem == 0) citac = 0;
      vem = 1;
      pridej(ahoj, y, p);
    }
  }
}

void s_dama2(int smer, unsigned char postaveni) {
  unsigned char p = postaveni + smer;
  while (pole[p] == 0) p += smer;
  if (souper(pole[p])) {
    p += smer;
    if (pole[p] == 0) vem = 1;
  }
}

void s_kamen2(int smer, unsigned char postaveni) {
  unsigned char p = postaveni + smer;
  if (souper(pole[p])) {
    p += smer;
    if (pole[p] == 0) vem = 1;
  }
}

constexpr int smery_damy[4] = {7, 9, -7, -9};

void t_dama(int pocitadlo, unsigned char* ahoj) {
  for (int smer : smery_damy)
    if (moula == 0 || smer != stary_smer) s_dama(smer, dama[pocitadlo], ahoj);
}

void t_kamen(int pocitadlo, int sht, unsigned char* ahoj) {
  const int k = sht == 1 ? 1 : -1;
  s_kamen(7 * k, kamen[pocitadlo], ahoj);
  s_kamen(9 * k, kamen[pocitadlo], ahoj);
}

void t_dama2(int pocitadlo) {
  for (int smer : smery_damy) s_dama2(smer, dama[pocitadlo]);
}

void t_kamen2(int pocitadlo, int sht) {
  const int k = sht == 1 ? 1 : -1;
  s_kamen2(7 * k, kamen[pocitadlo]);
  s_kamen2(9 * k, kamen[pocitadlo]);
}

// The diagonal step of a move: 7 when a walk from od by 7 reaches ka before a square of 15.
int krok_tahu(unsigned char od, unsigned char ka) {
  const int k = ka > od ? 7 : -7;
  for (unsigned char q = od + k;; q += k) {
    if (q == ka) return 7;
    if (pole[q] == 15) return 9;
  }
}

// What HRAJ and its test twin share: the piece put on ka and the way from od to ka cleared,
// each square recorded with its old code and ka last with 0; the length recorded.
int prenes(unsigned char od, unsigned char ka, int krok, unsigned char* aa_p, unsigned char* bb_p) {
  pole[ka] = pole[od];
  int n = 0;
  if (ka > od) {
    for (unsigned char q = od; q < ka; q += krok) {
      aa_p[n] = q;
      bb_p[n++] = pole[q];
      pole[q] = 0;
    }
  } else {
    for (unsigned char q = od; q > ka; q -= krok) {
      aa_p[n] = q;
      bb_p[n++] = pole[q];
      pole[q] = 0;
    }
  }
  aa_p[n] = ka;
  bb_p[n++] = 0;
  return n;
}

// White's men on row 8 after a move up, Black's on row 1 after a move down, become kings;
// true when any did.
bool korunuj(bool nahoru) {
  bool zmena = false;
  if (nahoru) {
    for (unsigned char s : {66, 68, 70, 72})
      if (pole[s] == 1) pole[s] = 2, zmena = true;
  } else {
    for (unsigned char s : {9, 11, 13, 15})
      if (pole[s] == 5) pole[s] = 6, zmena = true;
  }
  return zmena;
}

void HRAJ_2(unsigned char od, unsigned char ka, unsigned char* aa_p, unsigned char* bb_p) {
  const int n = prenes(od, ka, krok_tahu(od, ka), aa_p, bb_p);
  // The copy on the start square keeps a king from looking back past it.
  pole[od] = pole[ka];
  aa_p[n] = 99;
  korunuj(ka > od);
}

}  // namespace

unsigned char TAH(unsigned char* ahoj, int sht, int brani_4, unsigned char aaa) {
  moula = brani_4;
  nastav_kody(sht);
  int k = 0, d = 0;
  const auto vezmi = [&](unsigned char s) {
    if (pole[s] == moje1) kamen[k++] = s;
    if (pole[s] == moje2) dama[d++] = s;
  };
  if (brani_4 != 0) {
    vezmi(aaa);
  } else if (sht == 2) {
    for (int s = 9; s <= 72; ++s) vezmi(static_cast<unsigned char>(s));
  } else {
    for (int s = 72; s >= 9; --s) vezmi(static_cast<unsigned char>(s));
  }
  kamen[k] = 255;
  dama[d] = 255;
  citac = 0;
  vem = 0;
  for (int i = 0; dama[i] != 255; ++i) t_dama(i, ahoj);
  bool faze_kamenu = false;
  if (vem == 0) {
    for (int i = 0; kamen[i] != 255; ++i) t_kamen(i, sht, ahoj);
    faze_kamenu = true;
  }
  ahoj[citac] = 99;
  brani = vem;
  if (brani != 1) return 0;

  int w = 0;
  for (int r = 0; ahoj[r] != 99; r += 2) {
    const unsigned char a = ahoj[r], b = ahoj[r + 1];
    HRAJ_2(a, b, a_pp_t, b_pp_t);
    bool dale = false;
    if (pole[b] == moje1 && faze_kamenu) {
      kamen[0] = b;
      vem = 0;
      t_kamen2(0, sht);
      dale = vem == 1;
    }
    if (pole[b] == moje2 && !faze_kamenu) {
      dama[0] = b;
      vem = 0;
      t_dama2(0);
      dale = vem == 1;
    }
    if (dale) {
      ahoj[w] = a;
      ahoj[w + 1] = b;
      w += 2;
    }
    for (int i = 0; a_pp_t[i] != 99; ++i) pole[a_pp_t[i]] = b_pp_t[i];
  }
  if (w == 0) return 0;
  ahoj[w] = 99;
  return 1;
}

// ---- Move application ----

void HRAJ(unsigned char od, unsigned char ka, unsigned char* aa_p, unsigned char* bb_p) {
  const int smer = krok_tahu(od, ka);
  const int n = prenes(od, ka, smer, aa_p, bb_p);
  aa_p[n] = 99;
  bb_p[n] = 99;
  vznik = korunuj(ka > od) ? 1 : 0;
  stary_smer = ka > od ? -smer : smer;
}

namespace {

void vrat(const unsigned char* a_p, const unsigned char* b_p) {
  for (int i = 0; a_p[i] != 99; ++i) pole[a_p[i]] = b_p[i];
}

// ---- Evaluation tables ----

short mat[7][3][75], poz[7][3][75], zmat[7][3][75], zpoz[7][3][75];

constexpr int radek_od[8] = {9, 18, 25, 34, 41, 50, 57, 66};
constexpr int radek_do[8] = {15, 24, 31, 40, 47, 56, 63, 72};

// Row by row, the values of the codes 1, 2, 5 and 6.
struct Hodnoty {
  short h[4][8];
};

void vypln(short (&t)[7][3][75], const Hodnoty& hodnoty) {
  constexpr int kody[4] = {1, 2, 5, 6};
  for (int k = 0; k < 4; ++k)
    for (int r = 0; r < 8; ++r)
      for (int s = radek_od[r]; s <= radek_do[r]; ++s)
        for (int strana = 1; strana <= 2; ++strana) t[kody[k]][strana][s] = hodnoty.h[k][r];
}

void tabulka() {
  vypln(mat, {{{2, 2, 2, 2, 2, 2, 2, 9},
               {9, 9, 9, 9, 9, 9, 9, 9},
               {9, 2, 2, 2, 2, 2, 2, 2},
               {9, 9, 9, 9, 9, 9, 9, 9}}});
  vypln(poz, {{{4, 0, 0, 1, 2, 4, 8, 0},
               {0, 0, 1, 2, 2, 1, 0, 0},
               {0, 8, 4, 2, 1, 0, 0, 4},
               {0, 0, 1, 2, 2, 1, 0, 0}}});
}

void ztabulka() {
  vypln(zmat, {{{2, 2, 2, 2, 2, 2, 2, 1},
                {1, 1, 1, 1, 1, 1, 1, 1},
                {1, 2, 2, 2, 2, 2, 2, 2},
                {1, 1, 1, 1, 1, 1, 1, 1}}});
  vypln(zpoz, {{{0, 0, 0, -1, -2, -4, -8, 0},
                {0, 0, 0, 0, 0, 0, 0, 0},
                {0, -8, -4, -2, -1, 0, 0, 0},
                {0, 0, 0, 0, 0, 0, 0, 0}}});
}

// ---- Evaluation ----

unsigned char c_hodnoceni, c_pozice, c_material, c_material2;

constexpr int tmave[32] = {9,  11, 13, 15, 18, 20, 22, 24, 25, 27, 29, 31, 34, 36, 38, 40,
                           41, 43, 45, 47, 50, 52, 54, 56, 57, 59, 61, 63, 66, 68, 70, 72};

// nsila and zsila: a man counts 2, a king kral; the positional values are those of tabulka.
unsigned char sila_stylu(int sh, unsigned char& pozice, unsigned char& material, int kral,
                         const short (&tabulka_pozic)[7][3][75]) {
  unsigned char muj = 0, tvuj = 0, z = 128;
  for (int s : tmave) {
    const unsigned char c = pole[s];
    if (c != 1 && c != 2 && c != 5 && c != 6) continue;
    const int hodnota = c == 1 || c == 5 ? 2 : kral;
    const bool vlastni = sh == 1 ? c <= 2 : c >= 5;
    if (vlastni) {
      muj += hodnota;
      z += tabulka_pozic[c][sh][s];
    } else {
      tvuj += hodnota;
      z -= tabulka_pozic[c][sh][s];
    }
  }
  material = muj;
  pozice = z;
  return static_cast<unsigned char>(128 + muj - tvuj);
}

unsigned char nsila(int sh, unsigned char& pozice, unsigned char& material) {
  return sila_stylu(sh, pozice, material, 9, poz);
}

unsigned char zsila(int sh, unsigned char& pozice, unsigned char& material) {
  return sila_stylu(sh, pozice, material, 1, zpoz);
}

unsigned char sila(int sh, unsigned char& pozice, unsigned char& material) {
  return styl == 11 ? nsila(sh, pozice, material) : zsila(3 - sh, pozice, material);
}

// NKOREKCE and ZKOREKCE over their tables.
void korekce_stylu(int sht, unsigned char od, unsigned char ka, short& mm, short& hh, short& pp,
                   const short (&tm)[7][3][75], const short (&tp)[7][3][75]) {
  mm = hh = pp = 0;
  nastav_kody(sht);
  const int smer = krok_tahu(od, ka);
  const unsigned char p = pole[od];
  const bool vlastni = p == moje1 || p == moje2;
  const int k = ka > od ? smer : -smer;
  for (unsigned char q = od + k; q != ka; q += k) {
    const unsigned char c = pole[q];
    if (vlastni && (c == tvoje1 || c == tvoje2)) {
      hh += tm[c][sht][q];
      pp += tp[c][sht][q];
    }
    if (!vlastni && (c == moje1 || c == moje2)) {
      hh -= tm[c][sht][q];
      pp -= tp[c][sht][q];
    }
  }
  const int dh = tm[p][sht][ka] - tm[p][sht][od], dp = tp[p][sht][ka] - tp[p][sht][od];
  hh += vlastni ? dh : -dh;
  pp += vlastni ? dp : -dp;
  mm = hh;
}

void NKOREKCE(int sht, unsigned char od, unsigned char ka, short& mm, short& hh, short& pp) {
  korekce_stylu(sht, od, ka, mm, hh, pp, mat, poz);
}

void ZKOREKCE(int sht, unsigned char od, unsigned char ka, short& mm, short& hh, short& pp) {
  korekce_stylu(sht, od, ka, mm, hh, pp, zmat, zpoz);
}

void KOREKCE(int sht, unsigned char od, unsigned char ka, short& mm, short& hh, short& pp) {
  if (styl == 11)
    NKOREKCE(sht, od, ka, mm, hh, pp);
  else
    ZKOREKCE(3 - sht, od, ka, mm, hh, pp);
}

// (y, z, m) against (h, p, m2), hodnoceni first.
int porovnej(unsigned char y, unsigned char z, unsigned char m, unsigned char h, unsigned char p,
             unsigned char m2) {
  if (y != h) return y < h ? -1 : 1;
  if (z != p) return z < p ? -1 : 1;
  if (m != m2) return m < m2 ? -1 : 1;
  return 0;
}

void kont_dama(unsigned char& y, int sh) {
  bool hrozba = false;
  if (sh == 1) {
    for (int s : {18, 20, 22, 24})
      if (pole[s] == 5 && (pole[s - 7] == 0 || pole[s - 9] == 0)) hrozba = true;
  } else {
    for (int s : {57, 59, 61, 63})
      if (pole[s] == 1 && (pole[s + 7] == 0 || pole[s + 9] == 0)) hrozba = true;
  }
  if (hrozba) y -= 7;
}

// C_KOREKCE_A (max) and C_KOREKCE_B.
void c_korekce(bool max, const unsigned char* dej, unsigned char& hodnoceni,
               unsigned char& pozice, unsigned char& material, int sh) {
  unsigned char za, ma;
  const unsigned char ya = sila(sh, za, ma);
  for (int x = 0; dej[x] != 99; x += 2) {
    short mb, yb, zb;
    KOREKCE(sh, dej[x], dej[x + 1], mb, yb, zb);
    const unsigned char y = ya + yb, z = za + zb, m = ma + mb;
    const int c = porovnej(y, z, m, hodnoceni, pozice, material);
    if (max ? c > 0 : c < 0) hodnoceni = y, pozice = z, material = m;
  }
  if (styl != 11 || dej[0] == 99) return;
  if (c_material2 != 0) {
    if (hodnoceni < c_hodnoceni && material < c_material && hodnoceni > 50) hodnoceni -= 20;
    if (material > c_material && pozice > 50) pozice -= 20;
  }
  if (max) kont_dama(hodnoceni, sh);
}

void C_KOREKCE_A(const unsigned char* dej, unsigned char& hodnoceni, unsigned char& pozice,
                 unsigned char& material, int sh) {
  c_korekce(true, dej, hodnoceni, pozice, material, sh);
}

void C_KOREKCE_B(const unsigned char* dej, unsigned char& hodnoceni, unsigned char& pozice,
                 unsigned char& material, int sh) {
  c_korekce(false, dej, hodnoceni, pozice, material, sh);
}

// A_VYHODNOCENI (max) and B_VYHODNOCENI; the tournament clock does not run here.
unsigned char vyhodnoceni(bool max, int ss, unsigned char y_x, unsigned char z_x,
                          unsigned char m_x, unsigned char& hodnoceni, unsigned char& pozice,
                          unsigned char& material, unsigned char y, unsigned char z,
                          unsigned char m, const unsigned char* a_p, const unsigned char* b_p) {
  const int c = porovnej(y, z, m, hodnoceni, pozice, material);
  if (max ? c > 0 : c < 0) hodnoceni = y, pozice = z, material = m;
  vrat(a_p, b_p);
  const int k = porovnej(y, z, m, y_x, z_x, m_x);
  return ss == 0 && (max ? k >= 0 : k <= 0);
}

unsigned char A_VYHODNOCENI(int ss, unsigned char y_x, unsigned char z_x, unsigned char m_x,
                            unsigned char& hodnoceni, unsigned char& pozice,
                            unsigned char& material, unsigned char y, unsigned char z,
                            unsigned char m, const unsigned char* a_p, const unsigned char* b_p) {
  return vyhodnoceni(true, ss, y_x, z_x, m_x, hodnoceni, pozice, material, y, z, m, a_p, b_p);
}

unsigned char B_VYHODNOCENI(int ss, unsigned char y_x, unsigned char z_x, unsigned char m_x,
                            unsigned char& hodnoceni, unsigned char& pozice,
                            unsigned char& material, unsigned char y, unsigned char z,
                            unsigned char m, const unsigned char* a_p, const unsigned char* b_p) {
  return vyhodnoceni(false, ss, y_x, z_x, m_x, hodnoceni, pozice, material, y, z, m, a_p, b_p);
}

// ---- Position store ----

unsigned char zasobarna[10000];
short plavacek = 0;

void TAM_ZASOBARNA(unsigned char* dej, unsigned char* a_p, unsigned char* b_p) {
  for (unsigned char* seznam : {dej, a_p, b_p}) {
    int k = 0;
    while (seznam[k] != 99) zasobarna[plavacek++] = seznam[k++];
    zasobarna[plavacek++] = 99;
    zasobarna[plavacek++] = static_cast<unsigned char>(k);
  }
}

void SEM_ZASOBARNA(unsigned char* dej, unsigned char* a_p, unsigned char* b_p) {
  for (unsigned char* seznam : {b_p, a_p, dej}) {
    const int k = zasobarna[--plavacek];
    for (int i = k; i >= 0; --i) seznam[i] = zasobarna[--plavacek];
  }
}

// ---- Ply search ----

unsigned char obtiz[2] = {'0', 0};
unsigned long long uzly = 0;  // calls of the ply routines

// One routine of the chain: whether its side maximises, its start score, the depth counter
// from which it expands, and the score of no move in the zrava style.
struct Patro {
  bool max;
  unsigned char s, t, zrava;
};
constexpr int ZTAH = 0, TAH_1B = 1, TAH_2A = 2, TAH_9B = 17, M = 18;
constexpr Patro retez[18] = {
    {true, 1, 50, 254},    {false, 254, 51, 3},  {true, 3, 52, 253},   {false, 252, 53, 5},
    {true, 5, 54, 251},    {false, 250, 55, 7},  {true, 7, 56, 249},   {false, 248, 57, 9},
    {true, 9, 58, 247},    {false, 246, 59, 11}, {true, 11, 60, 245},  {false, 244, 61, 13},
    {true, 13, 62, 243},   {false, 242, 63, 15}, {true, 15, 64, 241},  {false, 240, 65, 17},
    {true, 17, 66, 239},   {false, 238, 0, 19},
};

// Each routine's own move list, save lists and bound (dej_2a, a_p_2a, b_p_2a, y_2a, z_2a,
// m_2a), by its place in retez; M is that of qmys and zqmys.
struct Udaje {
  plocha dej;
  ulozeni a_p, b_p;
  unsigned char y, z, m;
};
Udaje patra[19];

void nastav_mez(int i, unsigned char v) { patra[i].y = patra[i].z = patra[i].m = v; }

unsigned char tah_9b(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww);

// The node procedure of ztah and tah_1b to tah_9a: ply i of retez.
unsigned char tah_patra(int i, int sh, unsigned char* pp, unsigned char* mm, int ss,
                        unsigned char ww) {
  const Patro& P = retez[i];
  Udaje& u = patra[i];
  ++uzly;
  if (i == TAH_1B) c_material2 = 0;
  int zkouska = 0;
  int x = 0;
  unsigned char hodnoceni = P.s, pozice = P.s, material = P.s;
  const unsigned char opus = TAH(u.dej, sh, ss, ww);
  const int acdc = brani;
  // The leaves below an opposing capture on the first reply ply are penalised, unless the
  // computer captures in turn on the next ply.
  if (i == TAH_1B) c_material2 = static_cast<unsigned char>(brani);
  if (i == TAH_2A && brani != 0 && c_material2 != 0) {
    c_material2 = 0;
    zkouska = 1;
  }
  if (!P.max && opus == 0) sh = 3 - sh;
  nastav_mez(i + 1, P.max ? 0 : 255);
  if (obtiz[0] < P.t && acdc == 0) {
    if (P.max)
      C_KOREKCE_A(u.dej, hodnoceni, pozice, material, sh);
    else
      C_KOREKCE_B(u.dej, hodnoceni, pozice, material, sh);
  } else {
    bool rez = false;
    while (u.dej[x] != 99) {
      const unsigned char od = u.dej[x], ka = u.dej[x + 1], b = ka;
      HRAJ(od, ka, u.a_p, u.b_p);
      unsigned char y, z, m;
      if (opus == 1) {
        TAM_ZASOBARNA(u.dej, u.a_p, u.b_p);
        y = tah_patra(i, sh, &z, &m, 1, b);
        SEM_ZASOBARNA(u.dej, u.a_p, u.b_p);
      } else {
        const int dalsi = P.max ? 3 - sh : sh;
        y = i + 1 == TAH_9B ? tah_9b(dalsi, &z, &m, 0, 0) : tah_patra(i + 1, dalsi, &z, &m, 0, 0);
      }
      rez = (P.max ? A_VYHODNOCENI : B_VYHODNOCENI)(ss, u.y, u.z, u.m, hodnoceni, pozice,
                                                    material, y, z, m, u.a_p, u.b_p);
      if (rez) break;
      x += 2;
    }
    if (!rez && ss == 0) u.y = hodnoceni, u.z = pozice, u.m = material;
  }
  if ((i == ZTAH || styl == 36) && hodnoceni == P.s) hodnoceni = P.zrava;
  *pp = pozice;
  *mm = material;
  if (zkouska == 1) c_material2 = 1;
  return hodnoceni;
}

unsigned char ztah(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  return tah_patra(ZTAH, sh, pp, mm, ss, ww);
}

unsigned char tah_1b(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  return tah_patra(TAH_1B, sh, pp, mm, ss, ww);
}

unsigned char tah_9b(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  const Patro& P = retez[TAH_9B];
  Udaje& u = patra[TAH_9B];
  ++uzly;
  unsigned char hodnoceni = P.s, pozice = P.s, material = P.s;
  const unsigned char opus = TAH(u.dej, sh, ss, ww);
  if (opus == 0) {
    sh = 3 - sh;
    C_KOREKCE_B(u.dej, hodnoceni, pozice, material, sh);
  } else {
    for (int x = 0; u.dej[x] != 99; x += 2) {
      const unsigned char b = u.dej[x + 1];
      HRAJ(u.dej[x], b, u.a_p, u.b_p);
      TAM_ZASOBARNA(u.dej, u.a_p, u.b_p);
      unsigned char z, m;
      const unsigned char y = tah_9b(sh, &z, &m, 1, b);
      SEM_ZASOBARNA(u.dej, u.a_p, u.b_p);
      // The minimum by hodnoceni, material, pozice: material before pozice, here only.
      if (y == hodnoceni) {
        if (m == material && z < pozice) pozice = z;
        if (m < material) pozice = z, material = m;
      }
      if (y < hodnoceni) hodnoceni = y, pozice = z, material = m;
      vrat(u.a_p, u.b_p);
    }
  }
  if (styl == 36 && hodnoceni == P.s) hodnoceni = P.zrava;
  *pp = pozice;
  *mm = material;
  return hodnoceni;
}

// qmys (normal: a maximum, tah_1b below) and zqmys (zrava: a minimum, ztah below): the rest of
// the capture the computer's root move began.
unsigned char pokracovani(bool normal, int sh, unsigned char* pp, unsigned char* mm, int ss,
                          unsigned char ww) {
  Udaje& u = patra[M];
  ++uzly;
  const unsigned char s = normal ? 0 : 255;
  unsigned char hodnoceni = s, pozice = s, material = s;
  const unsigned char opus = TAH(u.dej, sh, ss, ww);
  nastav_mez(normal ? TAH_1B : ZTAH, s);
  for (int x = 0; u.dej[x] != 99; x += 2) {
    const unsigned char b = u.dej[x + 1];
    HRAJ(u.dej[x], b, u.a_p, u.b_p);
    unsigned char y, z, m;
    if (opus == 1) {
      TAM_ZASOBARNA(u.dej, u.a_p, u.b_p);
      y = pokracovani(normal, sh, &z, &m, 1, b);
      SEM_ZASOBARNA(u.dej, u.a_p, u.b_p);
    } else {
      y = normal ? tah_1b(3 - sh, &z, &m, 0, 0) : ztah(3 - sh, &z, &m, 0, 0);
    }
    const int c = porovnej(y, z, m, hodnoceni, pozice, material);
    if (normal ? c > 0 : c < 0) hodnoceni = y, pozice = z, material = m;
    vrat(u.a_p, u.b_p);
  }
  if (!normal && hodnoceni == 255) hodnoceni = 0;
  *pp = pozice;
  *mm = material;
  return hodnoceni;
}

unsigned char qmys(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  return pokracovani(true, sh, pp, mm, ss, ww);
}

unsigned char zqmys(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  return pokracovani(false, sh, pp, mm, ss, ww);
}

// ---- Search driver ----

plocha dej_1a;

void vymen(unsigned char* t, int i, int j) {
  const unsigned char v = t[i];
  t[i] = t[j];
  t[j] = v;
}

void vymen_tahy(unsigned char* dej, int i, int j) {
  vymen(dej, i, j);
  vymen(dej, i + 1, j + 1);
}

// nprehazeni (descending) and zprehazeni: the exchange sort with vetsi as ">" or "<".
void prehazeni(bool (*vetsi)(unsigned char, unsigned char), unsigned char* dej,
               unsigned char* hodnoceni, unsigned char* material, unsigned char* pozice,
               unsigned char nacitac) {
  for (int i = 0; i <= nacitac - 2; i += 2) {
    for (int j = i + 2; j <= nacitac - 2; j += 2) {
      if (hodnoceni[j] == hodnoceni[i]) {
        if (pozice[j] == pozice[i] && vetsi(material[j], material[i])) {
          vymen(material, i, j);
          vymen_tahy(dej, i, j);
        }
        if (vetsi(pozice[j], pozice[i])) {
          vymen(pozice, i, j);
          vymen(material, i, j);
          vymen_tahy(dej, i, j);
        }
      }
      if (vetsi(hodnoceni[j], hodnoceni[i])) {
        vymen(hodnoceni, i, j);
        vymen(pozice, i, j);
        vymen(material, i, j);
        vymen_tahy(dej, i, j);
      }
    }
  }
}

void nprehazeni(unsigned char* dej, unsigned char* hodnoceni, unsigned char* material,
                unsigned char* pozice, unsigned char nacitac) {
  prehazeni([](unsigned char a, unsigned char b) { return a > b; }, dej, hodnoceni, material,
            pozice, nacitac);
}

void zprehazeni(unsigned char* dej, unsigned char* hodnoceni, unsigned char* material,
                unsigned char* pozice, unsigned char nacitac) {
  prehazeni([](unsigned char a, unsigned char b) { return a < b; }, dej, hodnoceni, material,
            pozice, nacitac);
}

// One depth, with no clock and no keys: every root move is searched, and the best score of the
// depth before (oznacka_h), which only the time limit reads, is not kept.
unsigned char mysleni(unsigned char* hodnoceni, int sh, unsigned char* pozice,
                      unsigned char* material) {
  plocha dej;
  ulozeni a_p, b_p;
  const unsigned char sklad = obtiz[0];
  // Every depth's root list is made with the position's own back step, not the one the last
  // root move searched left behind.
  const int zpet = stary_smer;
  if (obtiz[0] > 48) ++obtiz[0];
  c_hodnoceni = sila(sh, c_pozice, c_material);
  const unsigned char ulazeni = TAH(dej, sh, brani_3, static_cast<unsigned char>(vvv));
  int konec = 0;
  while (dej_1a[konec] != 99) konec += 2;
  std::memcpy(dej, dej_1a, konec + 1);
  const bool normal = styl == 11;
  if (ulazeni == 0) nastav_mez(normal ? TAH_1B : ZTAH, normal ? 0 : 255);
  const int uklad = brani;
  int h = 0;
  if (ulazeni == 0) sh = 3 - sh;
  unsigned char nacitac = 0;
  while (dej[h] != 99) {
    const unsigned char a = dej[h], b = dej[h + 1];
    brani = uklad;
    HRAJ(a, b, a_p, b_p);
    unsigned char z, m;
    // The zrava chain is one routine longer at the front.
    if (!normal) --obtiz[0];
    if (ulazeni == 1)
      hodnoceni[h] = normal ? qmys(sh, &z, &m, 1, b) : zqmys(sh, &z, &m, 1, b);
    else
      hodnoceni[h] = normal ? tah_1b(sh, &z, &m, 0, 0) : ztah(sh, &z, &m, 0, 0);
    if (!normal) ++obtiz[0];
    pozice[h] = z;
    material[h] = m;
    vrat(a_p, b_p);
    h += 2;
    nacitac = static_cast<unsigned char>(h);
  }
  hodnoceni[konec] = 10;
  brani = uklad;
  obtiz[0] = sklad;
  stary_smer = zpet;
  if (normal)
    nprehazeni(dej_1a, hodnoceni, material, pozice, nacitac);
  else
    zprehazeni(dej_1a, hodnoceni, material, pozice, nacitac);
  return nacitac;
}

// ---- The computer's turn ----

plocha navrat;

// The turn up to its search: every global as at program start, the tables built, the position
// set up, the computer's moves in dej_1a, every triple level and the depth counter at its
// start. Returns brani of the computer's list, which the turn keeps.
int zacni(const Uloha& uloha, unsigned char* hodnoceni, unsigned char* pozice,
          unsigned char* material) {
  std::memset(pole, 0, sizeof pole);
  std::memcpy(pole, uloha.deska, 83);
  styl = uloha.styl;
  brani = vznik = lotus = 0;
  brani_3 = uloha.brani_3;
  vvv = uloha.vvv;
  stary_smer = uloha.stary_smer;
  c_hodnoceni = c_pozice = c_material = c_material2 = 0;
  std::memset(patra, 0, sizeof patra);
  plavacek = 0;
  uzly = 0;
  tabulka();
  ztabulka();
  TAH(dej_1a, uloha.hrac, brani_3, static_cast<unsigned char>(vvv));
  const int zaloha = brani;
  std::memset(hodnoceni, 128, 83);
  std::memset(pozice, 128, 83);
  std::memset(material, 128, 83);
  obtiz[0] = '0';
  return zaloha;
}

// The calling sequence's deepening.
std::vector<Iterace> hloubky(const Uloha& uloha, int zaloha, unsigned char* hodnoceni,
                             unsigned char* pozice, unsigned char* material) {
  std::vector<Iterace> iterace;
  const unsigned char nejhlubsi = styl == 11 ? 64 : 65;
  for (;;) {
    ++obtiz[0];
    const unsigned long long pred = uzly;
    mysleni(hodnoceni, uloha.hrac, pozice, material);
    Iterace it{obtiz[0] - '0' + 1, zaloha != 0, {}, {}, uzly - pred};
    for (int x = 0; dej_1a[x] != 99; x += 2) {
      it.dej.insert(it.dej.end(), {dej_1a[x], dej_1a[x + 1]});
      it.trojice.push_back({hodnoceni[x], pozice[x], material[x]});
    }
    iterace.push_back(std::move(it));
    if (hodnoceni[0] > 237 || hodnoceni[0] < 20) break;
    if (obtiz[0] >= nejhlubsi || obtiz[0] - '0' + 1 >= uloha.max_pulty) break;
  }
  return iterace;
}

// ---- The opening ----

unsigned nahoda;  // the game's generator: a linear congruence, values 0..32767

int nahodne() {
  nahoda = nahoda * 1103515245u + 12345u;
  return static_cast<int>(nahoda >> 16 & 0x7FFF);
}

int ctverec(const char* text) { return 9 + 8 * (text[1] - '1') + (text[0] - 'a'); }

bool bily_muz(const char* text) { return pole[ctverec(text)] == 1; }

// The opening moves the computer leaves alone: in the normal style Black's from h6 while a
// white man stands on f4; in the zrava one White's to f4, Black's to c5, Black's from anywhere
// but h6 while a white man stands on f4, and Black's d6-e5 while White's man on d4 has e3
// empty behind it.
bool odmitnuty(unsigned char od, unsigned char ka, int sh) {
  if (styl == 11) return sh == 2 && bily_muz("f4") && od == ctverec("h6");
  if (sh == 1) return ka == ctverec("f4");
  if (ka == ctverec("c5")) return true;
  if (bily_muz("f4") && od != ctverec("h6")) return true;
  return bily_muz("d4") && pole[ctverec("e3")] == 0 && od == ctverec("d6") && ka == ctverec("e5");
}

// The index in dej_1a of the move drawn: the draw is taken again until it falls on a move no
// rule refuses, or once when every move is refused (0 when there is none).
int los(int sh, unsigned semeno) {
  nahoda = semeno;
  int n = 0;
  bool nektery_prijaty = false;
  for (; dej_1a[2 * n] != 99; ++n)
    nektery_prijaty = nektery_prijaty || !odmitnuty(dej_1a[2 * n], dej_1a[2 * n + 1], sh);
  for (;;) {
    const int k = nahodne() * n / 32768;
    if (!nektery_prijaty || !odmitnuty(dej_1a[2 * k], dej_1a[2 * k + 1], sh)) return k;
  }
}

}  // namespace

bool zahajeni(const Uloha& uloha) {
  // The starting position's 64 squares: White's men on the dark squares of ranks 1 to 3,
  // Black's on those of ranks 6 to 8; a1 is dark.
  unsigned char zacatek[64];
  for (int r = 0; r < 8; ++r)
    for (int f = 0; f < 8; ++f)
      zacatek[8 * r + f] = (r + f) % 2 != 0 ? 15 : r < 3 ? 1 : r > 4 ? 5 : 0;
  if (uloha.snimku == 0) return uloha.hrac == 1 && std::memcmp(uloha.deska + 9, zacatek, 64) == 0;
  return uloha.snimku == 1 && uloha.prvni_snimek[0] == 2 &&
         std::memcmp(uloha.prvni_snimek + 2, zacatek, 64) == 0;
}

Volba pocitac(const Uloha& uloha, unsigned semeno) {
  plocha hodnoceni, pozice, material;
  const int zaloha = zacni(uloha, hodnoceni, pozice, material);
  // The main loop's list of the same position, whose result the turn reads as lotus.
  lotus = TAH(navrat, uloha.hrac, brani_3, static_cast<unsigned char>(vvv));
  Volba volba{false, false, dej_1a[0], dej_1a[1], {}};
  if (zahajeni(uloha)) {
    const int k = los(uloha.hrac, semeno);
    volba.nahodny = true;
    volba.odkud = dej_1a[2 * k];
    volba.kam = dej_1a[2 * k + 1];
    return volba;
  }
  if (dej_1a[2] == 99 && lotus != 0) return volba;
  volba.hledal = true;
  volba.iterace = hloubky(uloha, zaloha, hodnoceni, pozice, material);
  volba.odkud = dej_1a[0];
  volba.kam = dej_1a[1];
  return volba;
}

std::vector<Iterace> premysleni(const Uloha& uloha) {
  plocha hodnoceni, pozice, material;
  const int zaloha = zacni(uloha, hodnoceni, pozice, material);
  return hloubky(uloha, zaloha, hodnoceni, pozice, material);
}

}  // namespace vzor
