// Evaluation: the static score of the board, the change one move makes to it, the leaf score
// of a node, and the fold of a child's score with the cut-off test.
#pragma once
#include <cstdint>

#include "core/deska.h"
#include "core/dnovy.h"
#include "core/stav.h"
#include "engine/tabulky.h"
#include "engine/vlakna.h"

extern thread_local constinit unsigned char c_material2;  // set below an opposing capture on the first reply ply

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
  // The child's after HRAJ recorded its move in a_p, b_p: the piece leaves the first square
  // and lands, perhaps crowned, on the last; the squares between lose what they held.
  Stin po_tahu(const unsigned char* a_p, const unsigned char* b_p) const {
    Stin dite = *this;
    const Radky& radky = styl == 11 ? nradky : zradky;
    int i = 1;
    for (; a_p[i + 1] != KONEC_SEZNAMU; ++i) dite.ubrat(radky, a_p[i] - 9, b_p[i]);
    const int od = a_p[0] - 9, ka = a_p[i] - 9;
    const unsigned char kus = b_p[0], je = pole[a_p[i]];
    dite.kameny.kod[kus] ^= uint64_t{1} << od;
    dite.kameny.kod[PRAZDNE] ^= uint64_t{1} << od | uint64_t{1} << ka;
    dite.kameny.kod[je] ^= uint64_t{1} << ka;
    dite.soucty += radky.prispevek[je][ka] - radky.prispevek[kus][od];
    return dite;
  }

 private:
  // The square on bit s emptied of bylo (an empty square stays as it was).
  void ubrat(const Radky& radky, int s, unsigned char bylo) {
    const uint64_t b = uint64_t{1} << s;
    kameny.kod[bylo] ^= b;
    kameny.kod[PRAZDNE] ^= b;
    soucty -= radky.prispevek[bylo][s];
  }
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

// C_KOREKCE_A (Max) or C_KOREKCE_B for a node whose side to move, tahne, has no capture, from
// the masks and sums of stin without the move list. False, with nothing changed, when the
// static scores lie so near the ends of a byte that the list is needed.
template <bool Max>
bool c_korekce_masky(const Stin& stin, int tahne, unsigned char& hodnoceni,
                     unsigned char& pozice, unsigned char& material, int sh);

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
