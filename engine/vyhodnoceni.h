// Evaluation: the static score of the board, the change one move makes to it, the leaf score
// of a node, and the fold of a child's score with the cut-off test.
#pragma once
#include <cstdint>

#include "core/deska.h"
#include "core/stav.h"
#include "engine/vlakna.h"

extern thread_local constinit unsigned char c_material2;  // set below an opposing capture on the first reply ply

// A score triple as one number, so that triples compare (hodnoceni, pozice, material) in order.
inline unsigned trojice(unsigned char h, unsigned char p, unsigned char m) {
  return static_cast<unsigned>(h) << 16 | static_cast<unsigned>(p) << 8 | m;
}

unsigned char sila(int sh, unsigned char& pozice, unsigned char& material);
unsigned char nsila(int sh, unsigned char& pozice, unsigned char& material);
unsigned char zsila(int sh, unsigned char& pozice, unsigned char& material);

// The change one move of side sht would make to the normal style's static score; the leaf
// score does the same for every move of a list, in either style.
void NKOREKCE(int sht, unsigned char od, unsigned char ka, int16_t& mm, int16_t& hh, int16_t& pp);

void C_KOREKCE_A(const unsigned char* dej, unsigned char& hodnoceni, unsigned char& pozice,
                 unsigned char& material, int sh);
void C_KOREKCE_B(const unsigned char* dej, unsigned char& hodnoceni, unsigned char& pozice,
                 unsigned char& material, int sh);
void kont_dama(unsigned char& y, int sh);

struct Masky;
// C_KOREKCE_A (Max) or C_KOREKCE_B for a node whose side to move, tahne, has no capture, from
// the masks of pole without the move list. False, with nothing changed, when the static scores
// lie so near the ends of a byte that the list is needed.
template <bool Max>
bool c_korekce_masky(const Masky& kameny, int tahne, unsigned char& hodnoceni,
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
