#include "engine/retez.h"

#include <type_traits>

#include "core/dnovy.h"
#include "core/hraj.h"
#include "core/stav.h"
#include "engine/odpoved.h"
#include "engine/patro.h"
#include "engine/vlakno.h"
#include "engine/vyhodnoceni.h"
#include "engine/zasobarna.h"

// Defined beside the chain that indexes it by member: GCC's null check, under the sanitizers,
// takes the first member of a thread-local defined elsewhere for a null pointer.
thread_local constinit Patra patra{};

namespace {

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
// node scored from the masks never does (see rozvin). hrano hands a move already played.
constexpr auto hrano = [] {};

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
  if (!rez && !predano && ss == 0) uloz_mez<I>(hodnoceni, pozice, material);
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
  const unsigned char y = vydej<I>(hodnoceni, pozice, material, pp, mm);
  if (zkouska) c_material2 = 1;
  return y;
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
  zacni_pokracovani<Normal>();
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
    prijmi_pokracovani<Normal>(y, z, m, hodnoceni, pozice, material);
    vrat(patra.a_p_m, patra.b_p_m);
    x += 2;
    if (zastavit()) break;
  }
  return vydej_pokracovani<Normal>(hodnoceni, pozice, material, pp, mm);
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

int patro_odpovedi() { return styl == STYL_NORMAL ? TAH_1B : ZTAH; }

bool patro_maximalizuje(int patro) { return retez[patro].max; }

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
