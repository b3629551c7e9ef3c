// Evaluation: the static score of the board, the change one move makes to it, the leaf score
// of a node, and the fold of a child's score with the cut-off test.
#pragma once
#include <bit>
#include <cstdint>

#include "core/deska.h"
#include "core/dnovy.h"
#include "core/hraj.h"
#include "core/stav.h"
#include "engine/tabulky.h"
#include "engine/vlakno.h"

// The static score of the search's root from the computer's side, which the driver sets once a
// depth.
extern unsigned char c_hodnoceni, c_pozice, c_material;

// A score triple as one number, so that triples compare (hodnoceni, pozice, material) in order.
inline unsigned trojice(unsigned char h, unsigned char p, unsigned char m) {
  return static_cast<unsigned>(h) << 16 | static_cast<unsigned>(p) << 8 | m;
}

// The board as the search sees it: the masks of pole and both sides' material and position in
// the style's tables (see Radky::prispevek). The chain carries it from a node to each child, so
// that no node scans the board; pole stays the authority, and the chain makes a Stin from pole
// wherever it is entered.
struct Stin {
  Masky kameny;
  uint64_t soucty;  // each position field biased by 2^15, so that it never leaves its 16 bits

  explicit Stin(const unsigned char* deska);
  // The child's after the move od-ka, worked out from pole before the move is played: the
  // piece leaves od and lands, perhaps crowned, on ka; the squares between lose what they held.
  // A child scored from the masks alone then needs no move on pole at all. Each field is
  // stored once, from the parent's: a copy changed in place would load fields straight back
  // from the wider stores of the copy, which the processor cannot forward.
  Stin po_tahu(unsigned char od, unsigned char ka) const {
    const Radky& radky = styl == STYL_NORMAL ? nradky : zradky;
    const unsigned char kus = pole[od];
    const bool koruna = korunovace(kus, od, ka);
    const unsigned char je = static_cast<unsigned char>(kus + koruna);
    const int o = od - 9, k = ka - 9;
    const uint64_t bo = uint64_t{1} << o, bk = uint64_t{1} << k;
    uint64_t mezi_plna = 0, soucet = soucty + radky.prispevek[je][k] - radky.prispevek[kus][o];
    if (!krok_vedle(od, ka)) {
      mezi_plna = mezi(od, ka) & ~kameny.kod[PRAZDNE];
      for (uint64_t m = mezi_plna; m != 0; m &= m - 1) {
        const int q = std::countr_zero(m);
        soucet -= radky.prispevek[pole[9 + q]][q];
      }
    }
    Stin dite;
    dite.soucty = soucet;
    dite.kameny.kod[PRAZDNE] = kameny.kod[PRAZDNE] ^ bo ^ bk ^ mezi_plna;
    for (unsigned char c : {BILY_K, BILA_D, CERNY_K, CERNA_D})
      dite.kameny.kod[c] = kameny.kod[c] & ~mezi_plna;
    // Uncrowned, je is kus and both store the same mask.
    const uint64_t zustava = koruna ? 0 : ~uint64_t{0};
    dite.kameny.kod[kus] = (kameny.kod[kus] & ~mezi_plna) ^ bo ^ (bk & zustava);
    dite.kameny.kod[je] = (kameny.kod[je] & ~mezi_plna) ^ bk ^ (bo & zustava);
    return dite;
  }

 private:
  Stin() = default;
};

unsigned char sila(int sh, unsigned char& pozice, unsigned char& material);
unsigned char nsila(int sh, unsigned char& pozice, unsigned char& material);
unsigned char zsila(int sh, unsigned char& pozice, unsigned char& material);

// The change one move of side sht would make to the normal style's static score; the leaf
// score does the same for every move of a list, in either style.
void NKOREKCE(int sht, unsigned char od, unsigned char ka, int16_t& mm, int16_t& hh, int16_t& pp);

// The leaf score over the list dej; stin is pole's unless the chain hands its own.
void C_KOREKCE_A(const unsigned char* dej, unsigned char& hodnoceni, unsigned char& pozice,
                 unsigned char& material, int sh, const Stin& stin = Stin{pole});
void C_KOREKCE_B(const unsigned char* dej, unsigned char& hodnoceni, unsigned char& pozice,
                 unsigned char& material, int sh, const Stin& stin = Stin{pole});
void kont_dama(unsigned char& y, int sh, const Masky& kameny = Masky{pole});

// The static score from side strana out of the sums: material and position, its own less the
// opponent's, about 128, and its own material.
inline unsigned char skore(uint64_t soucty, int strana, unsigned char& pozice,
                           unsigned char& material) {
  const int ja = strana == 1 ? 0 : 16, ty = 16 - ja;
  const auto cast = [soucty](int posun) { return static_cast<int>(soucty >> posun & 0xFFFF); };
  material = static_cast<unsigned char>(cast(ja));
  pozice = static_cast<unsigned char>(128 + cast(32 + ja) - cast(32 + ty));
  return static_cast<unsigned char>(128 + cast(ja) - cast(ty));
}

// The static score of the style from side sh: the zrava style counts from the other side.
inline unsigned char sila_z(const Stin& stin, int sh, unsigned char& pozice,
                            unsigned char& material) {
  return skore(stin.soucty, styl == STYL_NORMAL ? sh : 3 - sh, pozice, material);
}

// The end of a leaf score: the best triple, then the normal style's corrections.
template <bool Max>
inline void konec_korekce(unsigned nejlepsi, unsigned char& hodnoceni, unsigned char& pozice,
                          unsigned char& material, int sh, const Masky& kameny) {
  hodnoceni = static_cast<unsigned char>(nejlepsi >> 16);
  pozice = static_cast<unsigned char>(nejlepsi >> 8);
  material = static_cast<unsigned char>(nejlepsi);
  if (styl != STYL_NORMAL) return;
  if (c_material2 != 0) {
    if (hodnoceni < c_hodnoceni && material < c_material && hodnoceni > 50) hodnoceni -= 20;
    if (material > c_material && pozice > 50) pozice -= 20;
  }
  if (Max) kont_dama(hodnoceni, sh, kameny);
}

// The rows that hold a square of m, as the bits 0..7.
inline unsigned radky_masky(uint64_t m) {
  m |= m >> 4;
  m |= m >> 2;
  m |= m >> 1;
  return static_cast<unsigned>(((m & 0x0101010101010101ull) * 0x0102040810204080ull) >> 56);
}

// A static score far enough from the ends of a byte that no move's delta wraps it. The material
// never decides: it changes by h as hodnoceni does, so two candidates equal in hodnoceni are
// equal in it.
constexpr bool v_pasmu(unsigned char x) { return x >= 16 && x <= 239; }

// C_KOREKCE_A (Max) or C_KOREKCE_B for a node whose side to move, tahne, has no capture, from
// the masks and sums of stin without the move list. False, with nothing changed, when the
// static scores lie so near the ends of a byte that the list is needed. Inline: most nodes of
// the search are such leaves.
//
// Without captures a move changes the static triple by (h, z, h), h from a crowning only. While
// neither hodnoceni nor pozice wraps, the best candidate is the move with the best (h, z), and a
// move's (h, z) depends only on the rows it leaves and reaches: so the best is found over the
// rows of the men that can step and the rows each king reaches, in any order.
template <bool Max>
inline bool c_korekce_masky(const Stin& stin, int tahne, unsigned char& hodnoceni,
                            unsigned char& pozice, unsigned char& material, int sh) {
  const Masky& kameny = stin.kameny;
  const int sht = styl == STYL_NORMAL ? sh : 3 - sh;
  const Radky& radky = styl == STYL_NORMAL ? nradky : zradky;
  // An own move adds its delta to the triple, the opponent's subtracts it.
  const bool nahoru = Max == (tahne == sht);
  const unsigned char muz = tahne == 1 ? BILY_K : CERNY_K, kral = muz + 1;
  const uint64_t prazdna = kameny.kod[PRAZDNE], muzi = kameny.kod[muz];
  const uint64_t kroky = tahne == 1 ? muzi & (prazdna >> 7 | prazdna >> 9)
                                    : muzi & (prazdna << 7 | prazdna << 9);
  bool tah = false;
  int nej = 0;
  const auto zvaz = [&](int k) {
    if (!tah || (nahoru ? k > nej : k < nej)) nej = k;
    tah = true;
  };
  // (h, z) of a move as one number: the key of the row reached less that of the row left.
  if (const unsigned r = radky_masky(kroky); r != 0) zvaz(radky.nej[muz][nahoru][r]);
  for (uint64_t m = kameny.kod[kral]; m != 0; m &= m - 1) {
    const int i = std::countr_zero(m);
    if (const unsigned r = radky_masky(dosah_damy(i, prazdna)); r != 0)
      zvaz(radky.nej[kral][nahoru][r] - radky.klic[kral][i / 8]);
  }
  if (!tah) return true;  // no move leaves the preset triple
  unsigned char za, ma;
  const unsigned char ya = sila_z(stin, sh, za, ma);
  if (!v_pasmu(ya) || !v_pasmu(za)) return false;
  // The pair back out of the number: z lies in -16..16.
  int h = (nej + 16) >> 5, z = nej - 32 * h;
  if (tahne != sht) h = -h, z = -z;
  const unsigned kandidat = trojice(static_cast<unsigned char>(ya + h),
                                    static_cast<unsigned char>(za + z),
                                    static_cast<unsigned char>(ma + h));
  unsigned nejlepsi = trojice(hodnoceni, pozice, material);
  if (Max ? kandidat > nejlepsi : kandidat < nejlepsi) nejlepsi = kandidat;
  konec_korekce<Max>(nejlepsi, hodnoceni, pozice, material, sh, kameny);
  return true;
}

// The fold of a child's score (y, z, m) into the node's, pole taken back from the save lists,
// and whether the bound (y_x, z_x, m_x) cuts the node off. Inline: the chain calls it once a
// child, and its dozen arguments would cost more than its work.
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
  krok_hodin();
  return rez;
}

inline unsigned char A_VYHODNOCENI(int ss, unsigned char y_x, unsigned char z_x, unsigned char m_x,
                                   unsigned char& hodnoceni, unsigned char& pozice,
                                   unsigned char& material, unsigned char y, unsigned char z,
                                   unsigned char m, const unsigned char* a_p,
                                   const unsigned char* b_p) {
  return vyhodnoceni<true>(ss, y_x, z_x, m_x, hodnoceni, pozice, material, y, z, m, a_p, b_p);
}

inline unsigned char B_VYHODNOCENI(int ss, unsigned char y_x, unsigned char z_x, unsigned char m_x,
                                   unsigned char& hodnoceni, unsigned char& pozice,
                                   unsigned char& material, unsigned char y, unsigned char z,
                                   unsigned char m, const unsigned char* a_p,
                                   const unsigned char* b_p) {
  return vyhodnoceni<false>(ss, y_x, z_x, m_x, hodnoceni, pozice, material, y, z, m, a_p, b_p);
}
