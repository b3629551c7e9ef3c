#include "engine/odpoved.h"

#include <array>
#include <utility>
#include <vector>

#include "core/stav.h"
#include "engine/patro.h"
#include "engine/vlakno.h"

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

// A node again from its record, with this thread's bound: as the node itself folds its
// children, cuts, stores its bound and corrects its score.
template <int I>
unsigned char prehraj_deti(const Odpoved& o, unsigned char* pp, unsigned char* mm, bool& rez);

// A replayed node's end, as rozvin and uzel end the node: its bound stored unless it cut or
// is a capture's step, then as every node ends.
template <int I>
unsigned char konec_prehrani(const Odpoved& o, bool rez, unsigned char hodnoceni,
                             unsigned char pozice, unsigned char material, unsigned char* pp,
                             unsigned char* mm) {
  if (!rez && o.ss == 0) uloz_mez<I>(hodnoceni, pozice, material);
  return vydej<I>(hodnoceni, pozice, material, pp, mm);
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
  zacni_pokracovani<Normal>();
  for (const Odpoved& c : o.casti) {
    unsigned char y, z, m;
    if (c.patro == POKRACOVANI)
      y = prehraj_pokracovani<Normal>(c, &z, &m);
    else
      y = Normal ? prehraj<TAH_1B>(c, &z, &m) : prehraj<ZTAH>(c, &z, &m);
    prijmi_pokracovani<Normal>(y, z, m, hodnoceni, pozice, material);
  }
  return vydej_pokracovani<Normal>(hodnoceni, pozice, material, pp, mm);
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
