#include "engine/retez.h"

#include <cstring>

#include "core/dnovy.h"
#include "core/hraj.h"
#include "core/stav.h"
#include "engine/dmysleni.h"
#include "engine/hooky.h"
#include "engine/vyhodnoceni.h"
#include "engine/zasobarna.h"

plocha dej_z, dej_1b, dej_2a, dej_2b, dej_3a, dej_3b, dej_4a, dej_4b, dej_5a, dej_5b, dej_6a,
    dej_6b, dej_7a, dej_7b, dej_8a, dej_8b, dej_9a, dej_9b, dej_m;
ulozeni a_p_z, a_p_1b, a_p_2a, a_p_2b, a_p_3a, a_p_3b, a_p_4a, a_p_4b, a_p_5a, a_p_5b, a_p_6a,
    a_p_6b, a_p_7a, a_p_7b, a_p_8a, a_p_8b, a_p_9a, a_p_9b, a_p_m;
ulozeni b_p_z, b_p_1b, b_p_2a, b_p_2b, b_p_3a, b_p_3b, b_p_4a, b_p_4b, b_p_5a, b_p_5b, b_p_6a,
    b_p_6b, b_p_7a, b_p_7b, b_p_8a, b_p_8b, b_p_9a, b_p_9b, b_p_m;
unsigned char y_z, z_z, m_z, y_1b, z_1b, m_1b, y_2a, z_2a, m_2a, y_2b, z_2b, m_2b, y_3a, z_3a,
    m_3a, y_3b, z_3b, m_3b, y_4a, z_4a, m_4a, y_4b, z_4b, m_4b, y_5a, z_5a, m_5a, y_5b, z_5b,
    m_5b, y_6a, z_6a, m_6a, y_6b, z_6b, m_6b, y_7a, z_7a, m_7a, y_7b, z_7b, m_7b, y_8a, z_8a,
    m_8a, y_8b, z_8b, m_8b, y_9a, z_9a, m_9a, y_9b, z_9b, m_9b;

namespace {

// One ply of the chain.
struct Patro {
  bool max;               // the side to move maximises
  unsigned char s;        // start score, kept by a side without a move
  unsigned char t;        // the node is expanded from this depth counter on (or on captures)
  unsigned char zrava;    // the start score's stand-in in the zrava style
  bool klavesa;           // a waiting key ends the node
  unsigned char* dej;
  unsigned char* a_p;
  unsigned char* b_p;
  unsigned char *y, *z, *m;  // the bound
};

constexpr int kZtah = 0, kTah1b = 1, kTah2a = 2, kTah9b = 17;

// clang-format off
constexpr Patro retez[18] = {
  {true,    1, 50, 254, true,  dej_z,  a_p_z,  b_p_z,  &y_z,  &z_z,  &m_z},
  {false, 254, 51,   3, true,  dej_1b, a_p_1b, b_p_1b, &y_1b, &z_1b, &m_1b},
  {true,    3, 52, 253, true,  dej_2a, a_p_2a, b_p_2a, &y_2a, &z_2a, &m_2a},
  {false, 252, 53,   5, false, dej_2b, a_p_2b, b_p_2b, &y_2b, &z_2b, &m_2b},
  {true,    5, 54, 251, false, dej_3a, a_p_3a, b_p_3a, &y_3a, &z_3a, &m_3a},
  {false, 250, 55,   7, false, dej_3b, a_p_3b, b_p_3b, &y_3b, &z_3b, &m_3b},
  {true,    7, 56, 249, false, dej_4a, a_p_4a, b_p_4a, &y_4a, &z_4a, &m_4a},
  {false, 248, 57,   9, false, dej_4b, a_p_4b, b_p_4b, &y_4b, &z_4b, &m_4b},
  {true,    9, 58, 247, false, dej_5a, a_p_5a, b_p_5a, &y_5a, &z_5a, &m_5a},
  {false, 246, 59,  11, false, dej_5b, a_p_5b, b_p_5b, &y_5b, &z_5b, &m_5b},
  {true,   11, 60, 245, false, dej_6a, a_p_6a, b_p_6a, &y_6a, &z_6a, &m_6a},
  {false, 244, 61,  13, false, dej_6b, a_p_6b, b_p_6b, &y_6b, &z_6b, &m_6b},
  {true,   13, 62, 243, false, dej_7a, a_p_7a, b_p_7a, &y_7a, &z_7a, &m_7a},
  {false, 242, 63,  15, false, dej_7b, a_p_7b, b_p_7b, &y_7b, &z_7b, &m_7b},
  {true,   15, 64, 241, false, dej_8a, a_p_8a, b_p_8a, &y_8a, &z_8a, &m_8a},
  {false, 240, 65,  17, false, dej_8b, a_p_8b, b_p_8b, &y_8b, &z_8b, &m_8b},
  {true,   17, 66, 239, false, dej_9a, a_p_9a, b_p_9a, &y_9a, &z_9a, &m_9a},
  {false, 238,  0,  19, false, dej_9b, a_p_9b, b_p_9b, &y_9b, &z_9b, &m_9b},
};
// clang-format on

inline void vrat(const unsigned char* a_p, const unsigned char* b_p) {
  for (int i = 0; a_p[i] != KONEC_SEZNAMU; ++i) pole[a_p[i]] = b_p[i];
}

// A leaf whose side to move has no capture, scored from the masks of pole without its move
// list, as TAH and C_KOREKCE_A (Max) or C_KOREKCE_B would; false when it needs the list.
template <bool Max>
inline bool bez_seznamu(int sh, unsigned char& hodnoceni, unsigned char& pozice,
                        unsigned char& material) {
  const Masky kameny{pole};
  if (muze_brat(kameny, sh) ||
      !c_korekce_masky<Max>(kameny, sh, hodnoceni, pozice, material, Max ? sh : 3 - sh))
    return false;
  brani = 0;
  return true;
}

// The last ply: non-continuing moves are a leaf whatever the depth, continuations are followed
// to their end and folded as a minimum by hodnoceni, material, pozice.
unsigned char posledni(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  constexpr const Patro& P = retez[kTah9b];
  ++uzly;
  unsigned char hodnoceni = P.s, pozice = P.s, material = P.s;
  if (ss == 0 && bez_seznamu<false>(sh, hodnoceni, pozice, material)) {
  } else if (TAH(P.dej, sh, ss, ww) == 0) {
    sh = 3 - sh;
    C_KOREKCE_B(P.dej, hodnoceni, pozice, material, sh);
  } else {
    for (int x = 0; P.dej[x] != KONEC_SEZNAMU; x += 2) {
      const unsigned char b = P.dej[x + 1];
      HRAJ(P.dej[x], b, P.a_p, P.b_p);
      TAM_ZASOBARNA(P.dej, P.a_p, P.b_p);
      unsigned char z, m;
      const unsigned char y = posledni(sh, &z, &m, 1, b);
      SEM_ZASOBARNA(P.dej, P.a_p, P.b_p);
      if (trojice(y, m, z) < trojice(hodnoceni, material, pozice))
        hodnoceni = y, pozice = z, material = m;
      vrat(P.a_p, P.b_p);
    }
  }
  if (styl == 36 && hodnoceni == P.s) hodnoceni = P.zrava;
  *pp = pozice;
  *mm = material;
  return hodnoceni;
}

template <int I>
unsigned char uzel(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww);

// A node from its move list: a leaf scored over the list, or each move searched.
template <int I>
inline void rozvin(int sh, unsigned char& hodnoceni, unsigned char& pozice,
                   unsigned char& material, int ss, unsigned char ww, bool& zkouska) {
  constexpr const Patro& P = retez[I];
  constexpr const Patro& dalsi = retez[I + 1];
  const unsigned char opus = TAH(P.dej, sh, ss, ww);
  const int acdc = brani;
  if constexpr (I == kTah1b) c_material2 = static_cast<unsigned char>(brani);
  if constexpr (I == kTah2a) {
    if (brani != 0 && c_material2 != 0) {
      c_material2 = 0;
      zkouska = true;
    }
  }
  if (!P.max && opus == 0) sh = 3 - sh;
  *dalsi.y = *dalsi.z = *dalsi.m = P.max ? 0 : 255;

  if (obtiz[0] < P.t && acdc == 0) {
    if constexpr (P.max)
      C_KOREKCE_A(P.dej, hodnoceni, pozice, material, sh);
    else
      C_KOREKCE_B(P.dej, hodnoceni, pozice, material, sh);
  } else {
    bool rez = false;
    for (int x = 0; P.dej[x] != KONEC_SEZNAMU;) {
      const unsigned char b = P.dej[x + 1];
      HRAJ(P.dej[x], b, P.a_p, P.b_p);
      unsigned char y, z, m;
      if (opus == 1) {
        TAM_ZASOBARNA(P.dej, P.a_p, P.b_p);
        y = uzel<I>(sh, &z, &m, 1, b);
        SEM_ZASOBARNA(P.dej, P.a_p, P.b_p);
      } else if constexpr (I + 1 == kTah9b) {
        y = posledni(P.max ? 3 - sh : sh, &z, &m, 0, 0);
      } else {
        y = uzel<I + 1>(P.max ? 3 - sh : sh, &z, &m, 0, 0);
      }
      if constexpr (P.max)
        rez = A_VYHODNOCENI(ss, *P.y, *P.z, *P.m, hodnoceni, pozice, material, y, z, m, P.a_p,
                            P.b_p);
      else
        rez = B_VYHODNOCENI(ss, *P.y, *P.z, *P.m, hodnoceni, pozice, material, y, z, m, P.a_p,
                            P.b_p);
      if (rez) break;
      x += 2;
      if (P.klavesa && hooky.zastavit()) break;
    }
    if (!rez && ss == 0) *P.y = hodnoceni, *P.z = pozice, *P.m = material;
  }
}

template <int I>
unsigned char uzel(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  constexpr const Patro& P = retez[I];
  constexpr const Patro& dalsi = retez[I + 1];
  if ((++uzly & 0xFFF) == 0) hooky.prubeh();
  if constexpr (I == kTah1b) c_material2 = 0;
  if constexpr (I == kTah2a) {
    if (count > 20) {
      hooky.presypaci_hodiny();
      count = 0;
    }
  }
  unsigned char hodnoceni = P.s, pozice = P.s, material = P.s;
  bool zkouska = false;
  if (ss == 0 && obtiz[0] < P.t && bez_seznamu<P.max>(sh, hodnoceni, pozice, material)) {
    *dalsi.y = *dalsi.z = *dalsi.m = P.max ? 0 : 255;
  } else {
    rozvin<I>(sh, hodnoceni, pozice, material, ss, ww, zkouska);
  }
  if ((I == kZtah || styl == 36) && hodnoceni == P.s) hodnoceni = P.zrava;
  *pp = pozice;
  *mm = material;
  if (zkouska) c_material2 = 1;
  return hodnoceni;
}

// qmys (normal style, a maximum) and zqmys (zrava style, a minimum): the rest of the capture
// the computer's root move began, with no cut-off and no bound of their own.
template <bool Normal>
unsigned char pokracovani(int sh, unsigned char* pp, unsigned char* mm, int ss,
                          unsigned char ww) {
  ++uzly;
  constexpr unsigned char s = Normal ? 0 : 255;
  unsigned char hodnoceni = s, pozice = s, material = s;
  const unsigned char opus = TAH(dej_m, sh, ss, ww);
  if constexpr (Normal)
    y_1b = z_1b = m_1b = 0;
  else
    y_z = z_z = m_z = 255;
  for (int x = 0; dej_m[x] != KONEC_SEZNAMU;) {
    const unsigned char b = dej_m[x + 1];
    HRAJ(dej_m[x], b, a_p_m, b_p_m);
    unsigned char y, z, m;
    if (opus == 1) {
      TAM_ZASOBARNA(dej_m, a_p_m, b_p_m);
      y = pokracovani<Normal>(sh, &z, &m, 1, b);
      SEM_ZASOBARNA(dej_m, a_p_m, b_p_m);
    } else if constexpr (Normal) {
      y = uzel<kTah1b>(3 - sh, &z, &m, 0, 0);
    } else {
      y = uzel<kZtah>(3 - sh, &z, &m, 0, 0);
    }
    const unsigned dite = trojice(y, z, m), uzel_ = trojice(hodnoceni, pozice, material);
    if (Normal ? dite > uzel_ : dite < uzel_) hodnoceni = y, pozice = z, material = m;
    vrat(a_p_m, b_p_m);
    x += 2;
    if (hooky.zastavit()) break;
  }
  if (!Normal && hodnoceni == 255) hodnoceni = 0;
  *pp = pozice;
  *mm = material;
  return hodnoceni;
}

}  // namespace

unsigned char qmys(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  return pokracovani<true>(sh, pp, mm, ss, ww);
}
unsigned char zqmys(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  return pokracovani<false>(sh, pp, mm, ss, ww);
}
unsigned char ztah(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  return uzel<kZtah>(sh, pp, mm, ss, ww);
}
unsigned char tah_1b(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  return uzel<kTah1b>(sh, pp, mm, ss, ww);
}

const ply_routine retez_tahu[18] = {
    uzel<0>,  uzel<1>,  uzel<2>,  uzel<3>,  uzel<4>,  uzel<5>,  uzel<6>,  uzel<7>,  uzel<8>,
    uzel<9>,  uzel<10>, uzel<11>, uzel<12>, uzel<13>, uzel<14>, uzel<15>, uzel<16>, posledni,
};

void seznamy_retezu(const std::function<void(const std::string& jmeno, const unsigned char* data,
                                             size_t velikost)>& fn) {
  auto znacka = [](int i) {
    return i == kZtah ? std::string("z") : std::to_string((i + 2) / 2) + (i % 2 == 0 ? 'a' : 'b');
  };
  for (const char* druh : {"dej_", "a_p_", "b_p_"}) {
    const std::string d = druh;
    for (int i = 0; i < 18; ++i) {
      const Patro& p = retez[i];
      const unsigned char* data = d == "dej_" ? p.dej : d == "a_p_" ? p.a_p : p.b_p;
      fn(d + znacka(i), data, d == "dej_" ? sizeof(plocha) : sizeof(ulozeni));
    }
    fn(d + "m", d == "dej_" ? dej_m : d == "a_p_" ? a_p_m : b_p_m,
       d == "dej_" ? sizeof(plocha) : sizeof(ulozeni));
  }
}

void retez_reset() {
  for (const Patro& p : retez) {
    std::memset(p.dej, 0, sizeof(plocha));
    std::memset(p.a_p, 0, sizeof(ulozeni));
    std::memset(p.b_p, 0, sizeof(ulozeni));
    *p.y = *p.z = *p.m = 0;
  }
  std::memset(dej_m, 0, sizeof dej_m);
  std::memset(a_p_m, 0, sizeof a_p_m);
  std::memset(b_p_m, 0, sizeof b_p_m);
}
