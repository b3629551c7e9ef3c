#include "engine/retez.h"

#include <array>
#include <type_traits>
#include <utility>

#include <cstring>

#include "core/dnovy.h"
#include "core/hraj.h"
#include "core/stav.h"
#include "engine/vlakno.h"
#include "engine/vyhodnoceni.h"
#include "engine/zasobarna.h"

// Defined beside the chain that indexes it by member: GCC's null check, under the sanitizers,
// takes the first member of a thread-local defined elsewhere for a null pointer.
thread_local constinit Patra patra{};

namespace {

// One ply of the chain.
struct Patro {
  bool max;               // the side to move maximises
  unsigned char s;        // start score, kept by a side without a move
  unsigned char t;        // the node is expanded from this depth counter on (or on captures)
  unsigned char zrava;    // the start score's stand-in in the zrava style
  bool klavesa;           // a waiting key ends the node
  plocha Patra::*dej;
  ulozeni Patra::*a_p;
  ulozeni Patra::*b_p;
  unsigned char Patra::*y, Patra::*z, Patra::*m;  // the bound
};

constexpr int ZTAH = 0, TAH_1B = 1, TAH_2A = 2, TAH_9B = 17;
// The deepest ply that lets the program around take its turn (hooky.prubeh). The plies below
// never have a turn taken under them, which the browser build relies on to leave them
// uninstrumented (platform/web/CMakeLists.txt): below here no hook may wait.
constexpr int POSLEDNI_PRUBEH = 7;

// A ply's storage in Patra by its tag.
#define PATRO(tag) \
  &Patra::dej_##tag, &Patra::a_p_##tag, &Patra::b_p_##tag, &Patra::y_##tag, &Patra::z_##tag, &Patra::m_##tag
constexpr Patro retez[18] = {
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

inline void vrat(const unsigned char* a_p, const unsigned char* b_p) {
  for (int i = 0; a_p[i] != KONEC_SEZNAMU; ++i) pole[a_p[i]] = b_p[i];
}

// A leaf whose side to move has no capture, scored from the masks without its move list, as
// TAH and C_KOREKCE_A (Max) or C_KOREKCE_B would; false when it needs the list.
template <bool Max>
inline bool bez_seznamu(int sh, const Stin& stin, unsigned char& hodnoceni,
                        unsigned char& pozice, unsigned char& material) {
  if (muze_brat(stin.kameny, sh) ||
      !c_korekce_masky<Max>(stin, sh, hodnoceni, pozice, material, Max ? sh : 3 - sh))
    return false;
  brani = 0;
  return true;
}

// A node is handed the move that leads to it, to play on pole only when it needs the board: a
// node scored from the masks never does (see rozvin). hrano hands a move already played; nic is
// the save list of a move never played, with nothing to take back.
constexpr auto hrano = [] {};
static constexpr ulozeni nic = {KONEC_SEZNAMU};

// The last ply: non-continuing moves are a leaf whatever the depth, continuations are followed
// to their end and folded as a minimum by hodnoceni, material, pozice.
template <class Hraj>
unsigned char posledni(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww,
                       const Stin& stin, const Hraj& hraj) {
  constexpr const Patro& P = retez[TAH_9B];
  ++uzly;
  unsigned char hodnoceni = P.s, pozice = P.s, material = P.s;
  if (ss != 0 || !bez_seznamu<false>(sh, stin, hodnoceni, pozice, material)) {
    hraj();
    if (TAH((patra.*P.dej), sh, ss, ww, stin.kameny) == 0) {
      C_KOREKCE_B((patra.*P.dej), hodnoceni, pozice, material, 3 - sh, stin);
    } else {
      for (int x = 0; (patra.*P.dej)[x] != KONEC_SEZNAMU; x += 2) {
        const unsigned char a = (patra.*P.dej)[x], b = (patra.*P.dej)[x + 1];
        const Stin po = stin.po_tahu(a, b);
        HRAJ(a, b, (patra.*P.a_p), (patra.*P.b_p));
        TAM_ZASOBARNA((patra.*P.dej), (patra.*P.a_p), (patra.*P.b_p));
        unsigned char z, m;
        const unsigned char y = posledni(sh, &z, &m, 1, b, po, hrano);
        SEM_ZASOBARNA((patra.*P.dej), (patra.*P.a_p), (patra.*P.b_p));
        if (trojice(y, m, z) < trojice(hodnoceni, material, pozice))
          hodnoceni = y, pozice = z, material = m;
        vrat((patra.*P.a_p), (patra.*P.b_p));
      }
    }
  }
  if (styl == STYL_ZRAVA && hodnoceni == P.s) hodnoceni = P.zrava;
  *pp = pozice;
  *mm = material;
  return hodnoceni;
}

template <int I, class Hraj>
inline unsigned char uzel(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww,
                          const Stin& stin, const Hraj& hraj);

// What a node of ply I whose list was made with brani_seznamu leaves in c_material2 for its
// children: true when it must set it back to 1 when it is done.
template <int I>
inline bool material2_pro_deti(int brani_seznamu) {
  if constexpr (I == TAH_1B) c_material2 = static_cast<unsigned char>(brani_seznamu);
  if constexpr (I == TAH_2A) {
    if (brani_seznamu != 0 && c_material2 != 0) {
      c_material2 = 0;
      return true;
    }
  }
  return false;
}

// Either of A_VYHODNOCENI and B_VYHODNOCENI, by the ply's role.
template <bool Max>
inline unsigned char vyhodnot(int ss, unsigned mez, unsigned char& hodnoceni,
                              unsigned char& pozice, unsigned char& material, unsigned char y,
                              unsigned char z, unsigned char m, const unsigned char* a_p,
                              const unsigned char* b_p) {
  const unsigned char y_x = static_cast<unsigned char>(mez >> 16),
                      z_x = static_cast<unsigned char>(mez >> 8), m_x = static_cast<unsigned char>(mez);
  return Max ? A_VYHODNOCENI(ss, y_x, z_x, m_x, hodnoceni, pozice, material, y, z, m, a_p, b_p)
             : B_VYHODNOCENI(ss, y_x, z_x, m_x, hodnoceni, pozice, material, y, z, m, a_p, b_p);
}

// A ply's bound as one number.
inline unsigned mez(const Patro& P) { return trojice(patra.*P.y, patra.*P.z, patra.*P.m); }

// A node of the task's search that stops to hand on its moves from tahy on, with the children
// it searched before them, at the top of what the task leaves (zaznam->rozklad).
void predej(std::vector<Odpoved::Dite>& deti, const unsigned char* tahy, bool pokracuje,
            unsigned mez_deti) {
  Odpoved::Zbytek r;
  r.deti = std::move(deti);
  int n = 0;
  while (tahy[n] != KONEC_SEZNAMU) n += 2;
  r.tahy.assign(tahy, tahy + n);
  r.pokracuje = pokracuje;
  r.material2 = c_material2;
  r.y = static_cast<unsigned char>(mez_deti >> 16);
  r.z = static_cast<unsigned char>(mez_deti >> 8);
  r.m = static_cast<unsigned char>(mez_deti);
  zaznam->rozklad.push_back(std::move(r));
}

// A node from its move list: a leaf scored over the list, or each move searched. Out of line,
// where uzel is inline: the routine of a node that searches its moves (browser builds name
// the lower plies' in platform/web/uninstrumented.txt).
template <int I>
[[gnu::noinline]] void rozvin(int sh, const Stin& stin, unsigned char& hodnoceni,
                              unsigned char& pozice, unsigned char& material, int ss,
                              unsigned char ww, bool& zkouska) {
  constexpr const Patro& P = retez[I];
  constexpr const Patro& dalsi = retez[I + 1];
  unsigned char* const dej = patra.*P.dej;
  unsigned char* const a_p = patra.*P.a_p;
  unsigned char* const b_p = patra.*P.b_p;
  const unsigned char opus = TAH(dej, sh, ss, ww, stin.kameny);
  const int acdc = brani;
  zkouska = material2_pro_deti<I>(brani);
  if (!P.max && opus == 0) sh = 3 - sh;
  patra.*dalsi.y = patra.*dalsi.z = patra.*dalsi.m = P.max ? 0 : 255;

  if (obtiz[0] < P.t && acdc == 0) {
    if constexpr (P.max)
      C_KOREKCE_A(dej, hodnoceni, pozice, material, sh, stin);
    else
      C_KOREKCE_B(dej, hodnoceni, pozice, material, sh, stin);
    return;
  }
  Odpoved* o = nullptr;
  // A task's nodes that can split keep their children's triples, so that each can hand on
  // the moves it has not reached when asked (zaznam->rozdelit).
  std::conditional_t<I <= NEJHLUBSI_DELENI, std::vector<Odpoved::Dite>, char> vlastni{};
  std::vector<Odpoved::Dite>* deti = nullptr;
  if constexpr (I <= NEJHLUBSI_DELENI + 1) {
    // The node entered first; the steps of its captures share its ply.
    if (zaznam != nullptr && I == zaznam->patro && !zaznam->rozvinuto) {
      o = zaznam;
      deti = &o->deti;
    } else if constexpr (I <= NEJHLUBSI_DELENI) {
      if (zaznam != nullptr) deti = &vlastni;
    }
  }
  if (o != nullptr) o->rozvinuto = true;
  bool rez = false, preruseno = false, predano = false;
  for (int x = 0; dej[x] != KONEC_SEZNAMU;) {
    const unsigned char a = dej[x], b = dej[x + 1];
    const unsigned long long pred = uzly;
    const Stin po = stin.po_tahu(a, b);
    // Most children are leaves scored from the masks: the move is played, and taken back, only
    // for a child that looks at pole.
    const unsigned char *zpet_a = nic, *zpet_b = nic;
    const auto hraj = [&] {
      HRAJ(a, b, a_p, b_p);
      zpet_a = a_p;
      zpet_b = b_p;
    };
    unsigned char y, z, m;
    if (opus == 1) {
      hraj();
      TAM_ZASOBARNA(dej, a_p, b_p);
      y = uzel<I>(sh, &z, &m, 1, b, po, hrano);
      SEM_ZASOBARNA(dej, a_p, b_p);
    } else if constexpr (I + 1 == TAH_9B) {
      y = posledni(P.max ? 3 - sh : sh, &z, &m, 0, 0, po, hraj);
    } else {
      y = uzel<I + 1>(P.max ? 3 - sh : sh, &z, &m, 0, 0, po, hraj);
    }
    if constexpr (I <= NEJHLUBSI_DELENI) {
      // The child handed on its moves: so does this node, from the child on.
      if (deti != nullptr && !zaznam->rozklad.empty()) {
        predej(*deti, dej + x, opus == 1, mez(dalsi));
        predano = true;
        break;
      }
    }
    unsigned hranice = mez(P);
    if (deti != nullptr) deti->push_back({y, z, m, uzly - pred});
    // Cut with the bound committed so far, which cuts no more than the node's own will.
    if (o != nullptr) hranice = o->mez.load(std::memory_order_relaxed);
    rez = vyhodnot<P.max>(ss, hranice, hodnoceni, pozice, material, y, z, m, zpet_a, zpet_b);
    if (rez) break;
    x += 2;
    if constexpr (I <= NEJHLUBSI_DELENI) {
      if (deti != nullptr && dej[x] != KONEC_SEZNAMU &&
          zaznam->rozdelit.load(std::memory_order_relaxed)) {
        predej(*deti, dej + x, opus == 1, mez(dalsi));
        predano = true;
        break;
      }
    }
    // The program's thread hears a key in the first plies, as the chain always did; a pool's
    // thread, whose node may lie far below them, looks at its flag in every ply that takes a
    // turn, so that it stops no later than the program's thread would.
    if ((P.klavesa || (I <= POSLEDNI_PRUBEH && zastaveni != nullptr)) && zastavit()) {
      preruseno = true;
      break;
    }
  }
  // A node that handed on its moves leaves the bound as its children found it, for the node
  // above to hand on.
  if (!rez && !predano && ss == 0)
    patra.*P.y = hodnoceni, patra.*P.z = pozice, patra.*P.m = material;
  if (o != nullptr) o->presne = !rez && !preruseno && !predano;
}

// Inline in its parent's loop: most nodes are leaves scored from the masks, for which a call
// of their own would be a good part of the work.
template <int I, class Hraj>
[[gnu::always_inline]] inline unsigned char uzel(int sh, unsigned char* pp, unsigned char* mm,
                                                 int ss, unsigned char ww, const Stin& stin,
                                                 const Hraj& hraj) {
  constexpr const Patro& P = retez[I];
  constexpr const Patro& dalsi = retez[I + 1];
  ++uzly;
  if constexpr (I <= POSLEDNI_PRUBEH) {
    if (zastaveni == nullptr) hooky.prubeh();
  }
  if constexpr (I == TAH_1B) c_material2 = 0;
  if constexpr (I == TAH_2A) krok_presypacich_hodin();
  unsigned char hodnoceni = P.s, pozice = P.s, material = P.s;
  bool zkouska = false;
  if (ss == 0 && obtiz[0] < P.t && bez_seznamu<P.max>(sh, stin, hodnoceni, pozice, material)) {
    patra.*dalsi.y = patra.*dalsi.z = patra.*dalsi.m = P.max ? 0 : 255;
  } else {
    hraj();
    rozvin<I>(sh, stin, hodnoceni, pozice, material, ss, ww, zkouska);
  }
  if ((I == ZTAH || styl == STYL_ZRAVA) && hodnoceni == P.s) hodnoceni = P.zrava;
  *pp = pozice;
  *mm = material;
  if (zkouska) c_material2 = 1;
  return hodnoceni;
}

// qmys (normal style, a maximum) and zqmys (zrava style, a minimum): the rest of the capture
// the computer's root move began, with no cut-off and no bound of their own.
template <bool Normal>
unsigned char pokracovani(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww,
                          const Stin& stin) {
  ++uzly;
  constexpr unsigned char s = Normal ? 0 : 255;
  unsigned char hodnoceni = s, pozice = s, material = s;
  const unsigned char opus = TAH(patra.dej_m, sh, ss, ww, stin.kameny);
  if constexpr (Normal)
    patra.y_1b = patra.z_1b = patra.m_1b = 0;
  else
    patra.y_z = patra.z_z = patra.m_z = 255;
  for (int x = 0; patra.dej_m[x] != KONEC_SEZNAMU;) {
    const unsigned char a = patra.dej_m[x], b = patra.dej_m[x + 1];
    const Stin po = stin.po_tahu(a, b);
    HRAJ(a, b, patra.a_p_m, patra.b_p_m);
    unsigned char y, z, m;
    if (opus == 1) {
      TAM_ZASOBARNA(patra.dej_m, patra.a_p_m, patra.b_p_m);
      y = pokracovani<Normal>(sh, &z, &m, 1, b, po);
      SEM_ZASOBARNA(patra.dej_m, patra.a_p_m, patra.b_p_m);
    } else if constexpr (Normal) {
      y = uzel<TAH_1B>(3 - sh, &z, &m, 0, 0, po, hrano);
    } else {
      y = uzel<ZTAH>(3 - sh, &z, &m, 0, 0, po, hrano);
    }
    const unsigned dite = trojice(y, z, m), uzel_ = trojice(hodnoceni, pozice, material);
    if (Normal ? dite > uzel_ : dite < uzel_) hodnoceni = y, pozice = z, material = m;
    vrat(patra.a_p_m, patra.b_p_m);
    x += 2;
    if (zastavit()) break;
  }
  if (!Normal && hodnoceni == 255) hodnoceni = 0;
  *pp = pozice;
  *mm = material;
  return hodnoceni;
}

// A ply entered from outside the chain, which sees the board only as pole: the masks and sums
// the chain carries start here, so a thread that searches from a board of its own needs
// nothing more than pole set.
template <int I>
unsigned char vstup(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  if constexpr (I == TAH_9B)
    return posledni(sh, pp, mm, ss, ww, Stin{pole}, hrano);
  else
    return uzel<I>(sh, pp, mm, ss, ww, Stin{pole}, hrano);
}

}  // namespace

unsigned char qmys(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  return pokracovani<true>(sh, pp, mm, ss, ww, Stin{pole});
}
unsigned char zqmys(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  return pokracovani<false>(sh, pp, mm, ss, ww, Stin{pole});
}
unsigned char ztah(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  return vstup<ZTAH>(sh, pp, mm, ss, ww);
}
unsigned char tah_1b(int sh, unsigned char* pp, unsigned char* mm, int ss, unsigned char ww) {
  return vstup<TAH_1B>(sh, pp, mm, ss, ww);
}

const RutinaPatra retez_tahu[18] = {
    vstup<0>,  vstup<1>,  vstup<2>,  vstup<3>,  vstup<4>,  vstup<5>,
    vstup<6>,  vstup<7>,  vstup<8>,  vstup<9>,  vstup<10>, vstup<11>,
    vstup<12>, vstup<13>, vstup<14>, vstup<15>, vstup<16>, vstup<17>,
};

void seznamy_retezu(const std::function<void(const std::string& jmeno, const unsigned char* data,
                                             size_t velikost)>& fn) {
  auto znacka = [](int i) {
    return i == ZTAH ? std::string("z") : std::to_string((i + 2) / 2) + (i % 2 == 0 ? 'a' : 'b');
  };
  for (const char* druh : {"dej_", "a_p_", "b_p_"}) {
    const std::string d = druh;
    for (int i = 0; i < 18; ++i) {
      const Patro& p = retez[i];
      const unsigned char* data =
          d == "dej_" ? patra.*p.dej : d == "a_p_" ? patra.*p.a_p : patra.*p.b_p;
      fn(d + znacka(i), data, d == "dej_" ? sizeof(plocha) : sizeof(ulozeni));
    }
    fn(d + "m", d == "dej_" ? patra.dej_m : d == "a_p_" ? patra.a_p_m : patra.b_p_m,
       d == "dej_" ? sizeof(plocha) : sizeof(ulozeni));
  }
}

namespace {

// A node again from its record, with this thread's bound: as the node itself folds its
// children, cuts, stores its bound and corrects its score.
template <int I>
unsigned char prehraj_deti(const Odpoved& o, unsigned char* pp, unsigned char* mm, bool& rez);

// A replayed node's end, as rozvin and uzel end the node: its bound stored unless it cut or
// is a capture's step, the zrava score of no move, the triple handed up.
template <int I>
unsigned char konec_prehrani(const Odpoved& o, bool rez, unsigned char hodnoceni,
                             unsigned char pozice, unsigned char material, unsigned char* pp,
                             unsigned char* mm) {
  constexpr const Patro& P = retez[I];
  if (!rez && o.ss == 0) patra.*P.y = hodnoceni, patra.*P.z = pozice, patra.*P.m = material;
  if ((I == ZTAH || styl == STYL_ZRAVA) && hodnoceni == P.s) hodnoceni = P.zrava;
  *pp = pozice;
  *mm = material;
  return hodnoceni;
}

template <int I>
unsigned char prehraj(const Odpoved& o, unsigned char* pp, unsigned char* mm) {
  constexpr const Patro& P = retez[I];
  if constexpr (I <= NEJHLUBSI_DELENI) {
    if (!o.casti.empty()) {
      bool rez;
      return prehraj_deti<I>(o, pp, mm, rez);
    }
  }
  if (!o.rozvinuto) {  // a leaf: no bound took part
    uzly += o.uzly;
    *pp = o.z;
    *mm = o.m;
    return o.y;
  }
  ++uzly;
  unsigned char hodnoceni = P.s, pozice = P.s, material = P.s;
  bool rez = false;
  for (const Odpoved::Dite& d : o.deti) {
    uzly += d.uzly;
    rez = vyhodnot<P.max>(o.ss, mez(P), hodnoceni, pozice, material, d.y, d.z, d.m, nic, nic);
    if (rez) break;
  }
  return konec_prehrani<I>(o, rez, hodnoceni, pozice, material, pp, mm);
}

// A node whose children were recorded one by one: it resets its children's bound on entry, as
// rozvin does, and replays each child with it. The triples of those it searched itself before
// handing on the rest come first; the rest find the bound those left.
template <int I>
unsigned char prehraj_deti(const Odpoved& o, unsigned char* pp, unsigned char* mm, bool& rez) {
  constexpr const Patro& P = retez[I];
  constexpr const Patro& dalsi = retez[I + 1];
  ++uzly;
  patra.*dalsi.y = patra.*dalsi.z = patra.*dalsi.m = P.max ? 0 : 255;
  unsigned char hodnoceni = P.s, pozice = P.s, material = P.s;
  rez = false;
  for (const Odpoved::Dite& d : o.deti) {
    uzly += d.uzly;
    rez = vyhodnot<P.max>(o.ss, mez(P), hodnoceni, pozice, material, d.y, d.z, d.m, nic, nic);
    if (rez) return konec_prehrani<I>(o, rez, hodnoceni, pozice, material, pp, mm);
  }
  if (!o.deti.empty())
    patra.*dalsi.y = o.mez_casti.y, patra.*dalsi.z = o.mez_casti.z, patra.*dalsi.m = o.mez_casti.m;
  for (int i = 0; i < o.potreba; ++i) {
    const Odpoved& c = o.casti[i];
    unsigned char z, m;
    const unsigned char y = c.patro == I ? prehraj<I>(c, &z, &m) : prehraj<I + 1>(c, &z, &m);
    rez = vyhodnot<P.max>(o.ss, mez(P), hodnoceni, pozice, material, y, z, m, nic, nic);
    if (rez) break;
  }
  return konec_prehrani<I>(o, rez, hodnoceni, pozice, material, pp, mm);
}

}  // namespace

int patro_odpovedi() { return styl == STYL_NORMAL ? TAH_1B : ZTAH; }

bool patro_maximalizuje(int patro) { return retez[patro].max; }

void zaznamenej(int sh, Odpoved& o) {
  const unsigned long long pred = uzly;
  if (o.patro == POKRACOVANI) {
    // Neither its score nor its nodes depend on a bound: they are its whole record.
    o.y = (styl == STYL_NORMAL ? qmys : zqmys)(sh, &o.z, &o.m, 1, o.ww);
  } else {
    zaznam = &o;
    o.y = retez_tahu[o.patro](sh, &o.z, &o.m, o.ss, o.ww);
    zaznam = nullptr;
  }
  o.uzly = uzly - pred;
}

namespace {

// A node going on with the root's capture from its record, as pokracovani folds its children.
template <bool Normal>
unsigned char prehraj_pokracovani(const Odpoved& o, unsigned char* pp, unsigned char* mm) {
  if (o.casti.empty()) {
    uzly += o.uzly;
    *pp = o.z;
    *mm = o.m;
    return o.y;
  }
  ++uzly;
  constexpr unsigned char s = Normal ? 0 : 255;
  unsigned char hodnoceni = s, pozice = s, material = s;
  if constexpr (Normal)
    patra.y_1b = patra.z_1b = patra.m_1b = 0;
  else
    patra.y_z = patra.z_z = patra.m_z = 255;
  for (const Odpoved& c : o.casti) {
    unsigned char y, z, m;
    if (c.patro == POKRACOVANI)
      y = prehraj_pokracovani<Normal>(c, &z, &m);
    else
      y = Normal ? prehraj<TAH_1B>(c, &z, &m) : prehraj<ZTAH>(c, &z, &m);
    const unsigned dite = trojice(y, z, m), uzel_ = trojice(hodnoceni, pozice, material);
    if (Normal ? dite > uzel_ : dite < uzel_) hodnoceni = y, pozice = z, material = m;
  }
  if (!Normal && hodnoceni == 255) hodnoceni = 0;
  *pp = pozice;
  *mm = material;
  return hodnoceni;
}

}  // namespace

unsigned char prehraj_odpoved(const Odpoved& o, unsigned char* pp, unsigned char* mm) {
  if (o.patro == POKRACOVANI)
    return styl == STYL_NORMAL ? prehraj_pokracovani<true>(o, pp, mm)
                      : prehraj_pokracovani<false>(o, pp, mm);
  return o.patro == ZTAH ? prehraj<ZTAH>(o, pp, mm) : prehraj<TAH_1B>(o, pp, mm);
}

bool presne_skore(const Odpoved& o, unsigned& skore) {
  const unsigned long long pred = uzly;
  const Patro& P = retez[o.patro];
  patra.*P.y = patra.*P.z = patra.*P.m = P.max ? 255 : 0;  // as the node's parent resets it
  unsigned char y, z, m;
  bool rez = false;
  const auto podle_patra = []<int... I>(std::integer_sequence<int, I...>) {
    return std::array{&prehraj_deti<I>...};
  };
  static constexpr auto prehrani =
      podle_patra(std::make_integer_sequence<int, NEJHLUBSI_DELENI + 1>{});
  y = prehrani[o.patro](o, &z, &m, rez);
  uzly = pred;
  skore = trojice(y, z, m);
  return !rez;
}

bool deti_uzlu(const Odpoved& o, int sh, unsigned char* dej, int& brani_seznamu, bool& pokracuje) {
  pokracuje = TAH(dej, sh, o.ss, o.ww) == 1;
  brani_seznamu = brani;
  return dej[0] != KONEC_SEZNAMU &&
         (o.patro == POKRACOVANI || brani_seznamu != 0 || obtiz[0] >= retez[o.patro].t);
}

void material2_pro_deti(int patro, int brani_seznamu) {
  switch (patro) {
    case TAH_1B: material2_pro_deti<TAH_1B>(brani_seznamu); break;
    case TAH_2A: material2_pro_deti<TAH_2A>(brani_seznamu); break;
    default: break;
  }
}

unsigned mez_patra(int patro) { return mez(retez[patro]); }

void retez_na_zacatek() { patra = Patra{}; }
