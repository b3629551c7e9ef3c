// The plies of the chain as the chain (retez.cpp) and the replay of its records (odpoved.cpp)
// both read them: each ply's role, start score and storage, and the steps every node of a ply
// takes alike, searched or replayed.
#pragma once
#include "core/deska.h"
#include "core/stav.h"
#include "engine/vlakno.h"
#include "engine/vyhodnoceni.h"

// One ply of the chain.
struct Patro {
  bool max;             // the side to move maximises
  unsigned char s;      // start score, kept by a side without a move
  unsigned char t;      // the node is expanded from this depth counter on (or on captures)
  unsigned char zrava;  // the start score's stand-in in the zrava style
  bool klavesa;         // a waiting key ends the node
  plocha Patra::*dej;
  ulozeni Patra::*a_p;
  ulozeni Patra::*b_p;
  unsigned char Patra::*y, Patra::*z, Patra::*m;  // the bound
};

inline constexpr int ZTAH = 0, TAH_1B = 1, TAH_2A = 2, TAH_9B = 17;
// The deepest ply that lets the program around take its turn (hooky.prubeh). The plies below
// never have a turn taken under them, which the browser build relies on to leave them
// uninstrumented (platform/web/CMakeLists.txt): below here no hook may wait.
inline constexpr int POSLEDNI_PRUBEH = 7;

// A ply's storage in Patra by its tag.
// The table keeps its columns.
// clang-format off
#define PATRO(tag) \
  &Patra::dej_##tag, &Patra::a_p_##tag, &Patra::b_p_##tag, &Patra::y_##tag, &Patra::z_##tag, &Patra::m_##tag
inline constexpr Patro retez[18] = {
  {true,    1, 50, 254, true,  PATRO(z)},
  {false, 254, 51,   3, true,  PATRO(1b)},
  {true,    3, 52, 253, true,  PATRO(2a)},
  {false, 252, 53,   5, false, PATRO(2b)},
  {true,    5, 54, 251, false, PATRO(3a)},
  {false, 250, 55,   7, false, PATRO(3b)},
  {true,    7, 56, 249, false, PATRO(4a)},
  {false, 248, 57,   9, false, PATRO(4b)},
  {true,    9, 58, 247, false, PATRO(5a)},
  {false, 246, 59,  11, false, PATRO(5b)},
  {true,   11, 60, 245, false, PATRO(6a)},
  {false, 244, 61,  13, false, PATRO(6b)},
  {true,   13, 62, 243, false, PATRO(7a)},
  {false, 242, 63,  15, false, PATRO(7b)},
  {true,   15, 64, 241, false, PATRO(8a)},
  {false, 240, 65,  17, false, PATRO(8b)},
  {true,   17, 66, 239, false, PATRO(9a)},
  {false, 238,  0,  19, false, PATRO(9b)},
};
#undef PATRO
// clang-format on

// The save list of a move never played, with nothing to take back.
static constexpr ulozeni nic = {KONEC_SEZNAMU};

// Either of A_VYHODNOCENI and B_VYHODNOCENI, by the ply's role.
template <bool Max>
inline unsigned char vyhodnot(int ss, unsigned mez, unsigned char& hodnoceni, unsigned char& pozice,
                              unsigned char& material, unsigned char y, unsigned char z,
                              unsigned char m, const unsigned char* a_p, const unsigned char* b_p) {
  const unsigned char y_x = static_cast<unsigned char>(mez >> 16),
                      z_x = static_cast<unsigned char>(mez >> 8),
                      m_x = static_cast<unsigned char>(mez);
  return Max ? A_VYHODNOCENI(ss, y_x, z_x, m_x, hodnoceni, pozice, material, y, z, m, a_p, b_p)
             : B_VYHODNOCENI(ss, y_x, z_x, m_x, hodnoceni, pozice, material, y, z, m, a_p, b_p);
}

// A ply's bound as one number.
inline unsigned mez(const Patro& P) { return trojice(patra.*P.y, patra.*P.z, patra.*P.m); }

// A node of ply I that neither cut nor is a capture's step leaves its triple as its ply's bound.
template <int I>
inline void uloz_mez(unsigned char hodnoceni, unsigned char pozice, unsigned char material) {
  constexpr const Patro& P = retez[I];
  patra.*P.y = hodnoceni, patra.*P.z = pozice, patra.*P.m = material;
}

// A node's end: the zrava score of no move, the triple handed up.
template <int I>
inline unsigned char vydej(unsigned char hodnoceni, unsigned char pozice, unsigned char material,
                           unsigned char* pp, unsigned char* mm) {
  constexpr const Patro& P = retez[I];
  if ((I == ZTAH || styl == STYL_ZRAVA) && hodnoceni == P.s) hodnoceni = P.zrava;
  *pp = pozice;
  *mm = material;
  return hodnoceni;
}

// qmys and zqmys, searched or replayed: the reply ply's bound reset, the children folded as a
// maximum (Normal) or a minimum, and the end.
template <bool Normal>
inline void zacni_pokracovani() {
  if constexpr (Normal)
    patra.y_1b = patra.z_1b = patra.m_1b = 0;
  else
    patra.y_z = patra.z_z = patra.m_z = 255;
}
template <bool Normal>
inline void prijmi_pokracovani(unsigned char y, unsigned char z, unsigned char m,
                               unsigned char& hodnoceni, unsigned char& pozice,
                               unsigned char& material) {
  const unsigned dite = trojice(y, z, m), uzel = trojice(hodnoceni, pozice, material);
  if (Normal ? dite > uzel : dite < uzel) hodnoceni = y, pozice = z, material = m;
}
template <bool Normal>
inline unsigned char vydej_pokracovani(unsigned char hodnoceni, unsigned char pozice,
                                       unsigned char material, unsigned char* pp,
                                       unsigned char* mm) {
  if (!Normal && hodnoceni == 255) hodnoceni = 0;
  *pp = pozice;
  *mm = material;
  return hodnoceni;
}
