// The bounds of the parallel search: all that decides which children are searched at all.
// A bound is tightened only to an exact score that some node's true bound reaches, and a child
// is dropped only by such a bound, so that the replay never finds a record short. A change
// here needs the reference stage (docs/fidelity.md).
#include "engine/vlakna.h"

#include "engine/meze.h"
#include "engine/vyhodnoceni.h"

void KorenoveTahy::zastav() {
  zastavit_ = true;
  for (size_t v = 0; v < vetve_.size(); ++v) zrus(static_cast<int>(v));
}

void KorenoveTahy::zrus(int v) {
  zrusen_[v] = true;
  if (vetve_[v].stav == CEKA && vetve_[v].pocet == 0) vetve_[v].stav = VYNECHAN;
  for (int j = 0; j < vetve_[v].pocet; ++j) zrus(vetve_[v].prvni + j);
}

bool KorenoveTahy::hotova(int v) const {
  const Vetev& x = vetve_[v];
  if (x.hotova) return true;
  if (x.pocet == 0) return x.hotova = x.stav == HOTOVO || x.stav == VYNECHAN;
  for (int j = 0; j < x.o->potreba; ++j)
    if (!hotova(x.prvni + j)) return false;
  return x.hotova = true;
}

bool KorenoveTahy::potrebna(int v) const {
  for (int x = v; vetve_[x].rodic >= 0; x = vetve_[x].rodic)
    if (vetve_[x].index >= vetve_[vetve_[x].rodic].o->potreba) return false;
  return true;
}

bool KorenoveTahy::nejtesnejsi_mez(int i, unsigned& mez) const {
  // A reply's score is at most as tight as any exact score of its children: the root's bound
  // at root move i can get no tighter than the tightest of those over the moves before it.
  bool je = false;
  for (int k = 0; k < i; ++k) {
    const Vetev& r = vetve_[k];
    bool zname = r.presne;
    unsigned skore = r.skore;
    for (int j = 0; j < r.pocet && !zname; ++j) {
      const Vetev& c = vetve_[r.prvni + j];
      if (!c.presne) continue;
      if (!zname || tesnejsi(patro_, skore, c.skore)) skore = c.skore;
      zname = true;
    }
    if (!zname) return false;
    if (!je || tesnejsi(patro_, skore, mez)) mez = skore;
    je = true;
  }
  return je;
}

bool KorenoveTahy::neorezou(int r, int j) const {
  unsigned mez;
  if (!nejtesnejsi_mez(r, mez)) return false;
  for (int c = 0; c < j; ++c) {
    const Vetev& d = vetve_[vetve_[r].prvni + c];
    if (!d.presne || rezne(patro_, d.skore, mez)) return false;
  }
  return true;
}

void KorenoveTahy::po_ukolu(int v) {
  // A node stopped midway has no exact score; one not expanded stores no bound.
  if (zrusen_[v] || !vetve_[v].o->presne) return;
  const Odpoved& o = *vetve_[v].o;
  vetve_[v].presne = true;
  vetve_[v].skore = trojice(o.y, o.z, o.m);
  vyhodnot_rodice(v);
}

void KorenoveTahy::vyhodnot_rodice(int v) {
  const Vetev& x = vetve_[v];
  if (x.rodic < 0) {
    // The root's bound reaches an exact score at least, so the later moves may cut by it.
    zpresni_koreny(x.index + 1, x.skore);
    return;
  }
  // Likewise the brothers after it, by the bound of their ply.
  Vetev& r = vetve_[x.rodic];
  for (int j = x.index + 1; j < r.pocet; ++j) {
    zpresni(x.o->patro, vetve_[r.prvni + j].o->mez, x.skore);
    if (vetve_[r.prvni + j].pocet != 0) zkrat(r.prvni + j);
  }
  zkrat(x.rodic);
  // A parent whose every child is done has an exact score of its own; no one needs that of a
  // node going on with the root's capture, which cuts nothing.
  if (!zastavit_ && r.o->patro != POKRACOVANI && !r.presne && r.o->potreba == r.pocet &&
      hotova(x.rodic) && presne_skore(*r.o, r.skore)) {
    r.presne = true;
    vyhodnot_rodice(x.rodic);
  }
}

void KorenoveTahy::zkrat(int v) {
  const Vetev& x = vetve_[v];
  if (x.o->ss != 0) return;  // a capture's step cuts nothing
  const unsigned mez = x.o->mez.load(std::memory_order_relaxed);
  for (const Odpoved::Dite& d : x.o->deti) {
    if (rezne(x.o->patro, trojice(d.y, d.z, d.m), mez)) {
      x.o->potreba = 0;
      for (int c = 0; c < x.pocet; ++c) zrus(x.prvni + c);
      return;
    }
  }
  for (int j = 0; j < x.o->potreba; ++j) {
    const Vetev& c = vetve_[x.prvni + j];
    if (c.presne && rezne(x.o->patro, c.skore, mez)) {
      x.o->potreba = j + 1;
      for (int d = j + 1; d < x.pocet; ++d) zrus(x.prvni + d);
      return;
    }
  }
}

void KorenoveTahy::zpresni_koreny(int od, unsigned mez) {
  for (int j = od; j < static_cast<int>(odpovedi_.size()); ++j) {
    zpresni(patro_, odpovedi_[j].mez, mez);
    if (vetve_[j].pocet != 0) zkrat(j);
  }
}
