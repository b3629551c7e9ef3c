// The split tree of one depth: the root moves' replies and the nodes below them searched
// apart, each node's search with its record, a task's leftover moves made nodes of their own,
// and the root moves handed to the program's thread in order, each replayed from its records.
#include "engine/vlakna.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/pracovnici.h"
#include "engine/vyhodnoceni.h"
#include "engine/zasobarna.h"
#include "platform/waits.h"

namespace {

int tahu(const unsigned char* dej) {
  int n = 0;
  while (dej[2 * n] != KONEC_SEZNAMU) ++n;
  return n;
}

// The program's thread's search state, as a search found it, given back at the end of the
// scope that borrows the thread for the set-up of other nodes.
class StavVlakna {
 public:
  StavVlakna()
      : obtiz_(obtiz[0]), material2_(c_material2), brani_(brani), stary_smer_(stary_smer),
        vznik_(vznik) {
    std::memcpy(pole_, pole, sizeof pole_);
  }
  ~StavVlakna() {
    std::memcpy(pole, pole_, sizeof pole);
    obtiz[0] = obtiz_;
    c_material2 = material2_;
    brani = brani_;
    stary_smer = stary_smer_;
    vznik = vznik_;
  }
  StavVlakna(const StavVlakna&) = delete;
  StavVlakna& operator=(const StavVlakna&) = delete;

 private:
  plocha pole_;
  unsigned char obtiz_, material2_;
  int brani_, stary_smer_, vznik_;
};

// The pool's threads each get a position store of their own, kept for as long as they run.
Pracovnici& pracovnici() {
  static Pracovnici p([] {
    thread_local std::vector<unsigned char> sklad(VELIKOST_ZASOBARNY);
    zasobarna = sklad.data();
  });
  return p;
}

}  // namespace

KorenoveTahy::KorenoveTahy(const unsigned char* dej, int sh, unsigned char hloubka, bool pokracuji)
    : hloubka_(hloubka), patro_(patro_odpovedi()), odpovedi_(tahu(dej)) {
  std::memcpy(koren_, pole, sizeof koren_);
  const StavVlakna pred;  // the split below sets this thread up at each node it splits
  for (int i = 0; i < static_cast<int>(odpovedi_.size()); ++i) {
    if (pokracuji) {
      odpovedi_[i].patro = POKRACOVANI;
      odpovedi_[i].ss = 1;
      odpovedi_[i].ww = dej[2 * i + 1];
    } else {
      odpovedi_[i].patro = patro_;
      odpovedi_[i].mez = mez_patra(patro_);
    }
    Vetev v;
    v.o = &odpovedi_[i];
    v.index = i;
    v.koren = i;
    v.sh = sh;
    v.tahy = {dej[2 * i], dej[2 * i + 1]};
    v.material2 = c_material2;
    pridej(std::move(v));
  }
  rozdel_strom();
  const auto po_radach = [this](auto&& sam, int v) -> void {
    if (vetve_[v].pocet == 0) poradi_.push_back(v);
    for (int j = 0; j < vetve_[v].pocet; ++j) sam(sam, vetve_[v].prvni + j);
  };
  for (int i = 0; i < static_cast<int>(odpovedi_.size()); ++i) po_radach(po_radach, i);
  puvodnich_ = static_cast<int>(vetve_.size());
  // A thread the system refuses leaves the work to those it gave, or to the caller alone, who
  // also keeps a single search.
  if (poradi_.size() < 2) return;
  bezi_ = pracovnici().spust(std::min(vlakna(), static_cast<int>(poradi_.size())),
                             [this] { prace(); }) != 0;
}

KorenoveTahy::~KorenoveTahy() {
  {
    std::unique_lock<std::mutex> z(zamek_, std::defer_lock);
    waits::lock(z);
    zastav();
  }
  volno_.notify_all();
  if (bezi_) pracovnici().pockej();
  zapamatuj_velikosti();
}

void KorenoveTahy::pridej(Vetev&& v) {
  vetve_.push_back(std::move(v));
  zrusen_.emplace_back(false);
}

void KorenoveTahy::rozdel(int v) {
  const Vetev& x = vetve_[v];
  priprav_vlakno(koren_, x.tahy.data(), x.tahy.size(), hloubka_, x.material2, nullptr);
  plocha dej;
  int brani_seznamu;
  bool pokracuje;
  if (!deti_uzlu(*x.o, x.sh, dej, brani_seznamu, pokracuje)) return;
  material2_pro_deti(x.o->patro, brani_seznamu);
  pridej_deti(v, dej, tahu(dej), pokracuje, std::nullopt, c_material2);
}

void KorenoveTahy::pridej_deti(int v, const unsigned char* dej, int n, bool pokracuje,
                               std::optional<unsigned> mez, unsigned char material2) {
  vetve_[v].prvni = static_cast<int>(vetve_.size());
  vetve_[v].pocet = n;
  const Vetev x = vetve_[v];  // vetve_ grows below
  x.o->casti = std::vector<Odpoved>(n);
  x.o->potreba = n;
  const int patro = pokracuje                   ? x.o->patro
                    : x.o->patro == POKRACOVANI ? patro_
                                                : x.o->patro + 1;
  // Unless given, the children's bound starts as the node resets it: cutting nothing (the
  // steps of a capture have none).
  const unsigned bez_meze = patro != POKRACOVANI && patro_maximalizuje(patro) ? 0xFFFFFF : 0;
  for (int j = 0; j < n; ++j) {
    Odpoved& c = x.o->casti[j];
    c.patro = patro;
    c.ss = pokracuje ? 1 : 0;
    c.ww = pokracuje ? dej[2 * j + 1] : 0;
    c.mez = pokracuje ? bez_meze : mez.value_or(bez_meze);
    Vetev d;
    d.o = &c;
    d.rodic = v;
    d.index = j;
    d.koren = x.koren;
    d.sh = pokracuje ? x.sh : 3 - x.sh;
    d.tahy = x.tahy;
    d.tahy.insert(d.tahy.end(), {dej[2 * j], dej[2 * j + 1]});
    d.material2 = material2;
    pridej(std::move(d));
  }
}

void KorenoveTahy::rozdel_zbytek(int v) {
  // From the task's node down to the one that stopped first, each node on the way gets as
  // children the moves it had not searched; the first of them, but at the deepest, is the
  // node below. The first of the rest has the bound that the children searched before it left
  // in their ply; the later ones a tighter one, which this cuts no more than.
  std::vector<Odpoved::Zbytek> rozklad = std::move(vetve_[v].o->rozklad);
  std::vector<int> cesta;
  for (int u = v; !rozklad.empty(); u = vetve_[u].prvni) {
    Odpoved::Zbytek r = std::move(rozklad.back());
    rozklad.pop_back();
    Odpoved& o = *vetve_[u].o;
    o.deti = std::move(r.deti);
    o.mez_casti = {r.y, r.z, r.m};
    o.uzly = 1;  // its own nodes, for the split of the next depth
    for (const Odpoved::Dite& d : o.deti) o.uzly += d.uzly;
    pridej_deti(u, r.tahy.data(), static_cast<int>(r.tahy.size() / 2), r.pokracuje,
                trojice(r.y, r.z, r.m), r.material2);
    vetve_[u].stav = HOTOVO;
    cesta.push_back(u);
  }
  // The tasks in the order of the tree take the place of the one that stopped.
  std::vector<int> ukoly;
  for (size_t k = cesta.size(); k-- > 0;) {
    const Vetev& x = vetve_[cesta[k]];
    for (int j = k + 1 < cesta.size() ? 1 : 0; j < x.pocet; ++j) ukoly.push_back(x.prvni + j);
  }
  const auto k = std::find(poradi_.begin(), poradi_.end(), v);
  poradi_.insert(poradi_.erase(k), ukoly.begin(), ukoly.end());
  ++novych_;
  for (size_t k = cesta.size(); k-- > 0;) zkrat(cesta[k]);
}

void KorenoveTahy::proved(const Vetev& x, const std::atomic<bool>& zrusen) {
  priprav_vlakno(koren_, x.tahy.data(), x.tahy.size(), hloubka_, x.material2, &zrusen);
  zaznamenej(x.sh, *x.o);
}

unsigned char KorenoveTahy::vysledek(int i, unsigned char* pp, unsigned char* mm,
                                     const std::function<bool()>& spechat) {
  std::unique_lock<std::mutex> z(zamek_, std::defer_lock);
  waits::lock(z);
  pockej_na(i, z, spechat);
  const unsigned char y = prehraj_odpoved(odpovedi_[i], pp, mm);
  if (odpovedi_[i].patro != POKRACOVANI) zpresni_koreny(i + 1, mez_patra(patro_));
  potvrzeno_ = i + 1;
  uvolni(necinnych_);
  return y;
}
