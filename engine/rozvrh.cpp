// The scheduling of the parallel search: how many threads, which nodes a depth splits, which
// task a thread takes next, which tasks hand on their moves and when, and what waits for what.
// None of it changes a score or a node count, since the replay folds every child as one thread
// would: it is free to tune, with the bench as the judge of speed (docs/fidelity.md).
#include "engine/vlakna.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>

#include "engine/meze.h"
#include "engine/vlakna_zkousky.h"
#include "platform/waits.h"

namespace {
int pocet_vlaken = 1;
bool rozdelovat_vzdy_ = false;
bool spechat_vzdy_ = false;
}  // namespace

void nastav_vlakna(int n) { pocet_vlaken = n < 1 ? 1 : n; }
void rozdelovat_vzdy(bool ano) { rozdelovat_vzdy_ = ano; }
void spechat_vzdy(bool ano) { spechat_vzdy_ = ano; }
int vlakna() { return pocet_vlaken; }
int vsechna_jadra() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 1;  // a page without threads
#else
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
#endif
}

namespace {

// The nodes each node of the depth before took, by the moves to it, while the thinking stays
// on one board: one that was big is bigger still a depth later, and is split. The program's
// thread alone makes and ends a depth's search, so alone uses it.
struct Minula {
  plocha koren{};
  std::map<std::string, unsigned long long> uzlu;
  unsigned long long celkem = 0;
};
Minula minula;

std::string klic(const std::vector<unsigned char>& tahy) { return {tahy.begin(), tahy.end()}; }

// The levels below the first root move's reply whose first child is split.
constexpr int PRVNI_UROVNE = 3;
// A task that has run this long is asked to hand on the moves it has not reached when threads
// have nothing to do; a shorter one will soon be done.
constexpr auto DLOUHY_UKOL = std::chrono::milliseconds(20);

}  // namespace

void vlakna_na_zacatek() { minula = {}; }

void KorenoveTahy::rozdel_strom() {
  spech_ = spechat_vzdy_;
  // Below the replies, level by level, a node is split while the tasks are too few to keep
  // every thread busy, when it is its parent's only child (a forced line), near the root on
  // the line of first children, whose every child is needed, and when it took more than a
  // thread's share of the depth before.
  const int dost = 3 * pocet_vlaken;
  int ukolu = static_cast<int>(odpovedi_.size());
  if (std::memcmp(minula.koren, koren_, sizeof koren_) != 0) {
    std::memcpy(minula.koren, koren_, sizeof koren_);
    minula.uzlu.clear();
    minula.celkem = 0;
  }
  // More than a thread's share of the depth before.
  const unsigned long long velky = minula.celkem / pocet_vlaken;
  const auto byl_velky = [&](int v) {
    const auto u = minula.uzlu.find(klic(vetve_[v].tahy));
    return velky != 0 && u != minula.uzlu.end() && u->second >= velky;
  };
  for (int v = 0; v < static_cast<int>(vetve_.size()); ++v) {
    const int r = vetve_[v].rodic;
    bool prvni = true;
    for (int y = v; y >= 0 && prvni; y = vetve_[y].rodic) prvni = vetve_[y].index == 0;
    const int patro = vetve_[v].o->patro;
    if (r < 0 || (patro <= NEJHLUBSI_DELENI &&
                  (vetve_[r].pocet == 1 || ukolu < dost ||
                   (prvni && patro < patro_ + PRVNI_UROVNE) || byl_velky(v)))) {
      rozdel(v);
      if (vetve_[v].pocet != 0) ukolu += vetve_[v].pocet - 1;
    }
  }
}

void KorenoveTahy::zapamatuj_velikosti() {
  // Children come after their parent in vetve_.
  std::vector<unsigned long long> uzlu(vetve_.size());
  for (int v = static_cast<int>(vetve_.size()) - 1; v >= 0; --v) {
    const Vetev& x = vetve_[v];
    uzlu[v] = x.o->uzly;  // a split node's own: those it searched before handing on the rest
    for (int j = 0; j < x.pocet; ++j) uzlu[v] += uzlu[x.prvni + j];
  }
  minula.uzlu.clear();
  minula.celkem = 0;
  for (int v = 0; v < static_cast<int>(vetve_.size()); ++v) {
    minula.uzlu[klic(vetve_[v].tahy)] = uzlu[v];
    if (vetve_[v].rodic < 0) minula.celkem += uzlu[v];
  }
}

void KorenoveTahy::pozadej_rozdeleni(Hodiny::time_point ted, int koren, bool dalsich) {
  for (int v : poradi_) {
    Vetev& x = vetve_[v];
    if ((x.koren == koren || (dalsich && x.koren > koren)) && x.stav == BEZI && !x.odlozen &&
        !zrusen_[v] && delitelny(x) && ted - x.zacatek >= DLOUHY_UKOL)
      x.o->rozdelit.store(true, std::memory_order_relaxed);
  }
}

bool KorenoveTahy::pracuji_pozdeji(int i) const {
  for (int v : poradi_)
    if (vetve_[v].koren > i && vetve_[v].stav == BEZI) return true;
  return false;
}

void KorenoveTahy::pospichej(int i, Hodiny::time_point ted) {
  if (!pracuji_pozdeji(i)) return;  // all of them work for i already
  bool ceka = false;
  for (int v : poradi_)
    ceka = ceka || (vetve_[v].koren == i && vetve_[v].stav == CEKA && potrebna(v));
  pozadej_rozdeleni(ted, i, false);
  // A later root move's task stops once a child is done, and leaves the rest, losing nothing.
  if (ceka) pozadej_rozdeleni(ted, i + 1, true);
}

int KorenoveTahy::nejistota(int v) const {
  int n = 0;
  for (int x = v; vetve_[x].rodic >= 0; x = vetve_[x].rodic) {
    if (vetve_[x].index == 0) continue;
    // The bound of rodic comes from the nodes before it, true once all of them are done.
    const Vetev& r = vetve_[vetve_[x].rodic];
    bool prava = true;
    if (r.o->ss != 0) {  // a capture's step has no bound
    } else if (r.rodic < 0) {
      prava = r.index <= potvrzeno_ || neorezou(vetve_[x].rodic, vetve_[x].index);
    } else {
      for (int b = vetve_[r.rodic].prvni; b < vetve_[x].rodic && prava; ++b) prava = hotova(b);
    }
    if (!prava) ++n;
  }
  return n;
}

bool KorenoveTahy::hrozba_rezu(int v, unsigned& hrozba) const {
  int y = v;
  while (vetve_[y].rodic >= 0 && vetve_[vetve_[y].rodic].rodic >= 0) y = vetve_[y].rodic;
  const int r = vetve_[y].rodic;
  if (r < 0) return false;
  bool je = false;
  for (int c = 0; c < vetve_[y].index; ++c) {
    const Vetev& d = vetve_[vetve_[r].prvni + c];
    if (d.presne && (!je || tesnejsi(patro_, hrozba, d.skore))) {
      hrozba = d.skore;
      je = true;
    }
  }
  return je;
}

int KorenoveTahy::dalsi_ukol() {
  int nej = CEKEJ;
  if (spech_ && potvrzeno_ < static_cast<int>(odpovedi_.size())) nej = vyber_ukol(potvrzeno_);
  if (nej < 0) nej = vyber_ukol(-1);
  if (nej >= 0) {
    vetve_[nej].stav = BEZI;
    vetve_[nej].zacatek = Hodiny::now();
    ++bezicich_;
    // (once a task of the depth's own split: more would split every node the tests search)
    if (rozdelovat_vzdy_ && nej < puvodnich_ && delitelny(vetve_[nej]))
      vetve_[nej].o->rozdelit = true;
  }
  return nej;
}

int KorenoveTahy::vyber_ukol(int koren) {
  bool ceka = false;
  int nej = CEKEJ, nejmene = 0, jista = CEKEJ, bez_meze = CEKEJ;
  unsigned nejhrozba = 0;
  bool je_nejhrozba = false;
  for (int v : poradi_) {
    Vetev& x = vetve_[v];
    if (x.stav != CEKA || (koren >= 0 && x.koren != koren)) continue;
    if (!potrebna(v)) {
      x.stav = VYNECHAN;
      continue;
    }
    ceka = true;
    // A split node's later children wait for the first, which bounds them, unless a thread
    // has nothing else to do (the steps of a capture that goes on are bound by nothing before
    // them).
    if (x.rodic >= 0 && x.index != 0 && x.o->ss == 0 && !prvni_hotov(x.rodic)) {
      if (bez_meze == CEKEJ && v < puvodnich_) bez_meze = v;
      continue;
    }
    const int n = nejistota(v);
    if (n == 0) {
      // Sure to be needed; best when the brothers before it are done, so that it has its
      // whole bound.
      if (bratri_hotovi(v)) {
        nej = v;
        break;
      }
      if (jista == CEKEJ) jista = v;
      continue;
    }
    if (jista != CEKEJ) continue;
    // Of the guesses, the likeliest to be needed: the one whose reply's children before it
    // come least near to cutting it.
    unsigned hrozba = 0;
    const bool je_hrozba = hrozba_rezu(v, hrozba);
    if (nej == CEKEJ || n < nejmene ||
        (n == nejmene && je_hrozba && (!je_nejhrozba || tesnejsi(patro_, hrozba, nejhrozba)))) {
      nej = v;
      nejmene = n;
      nejhrozba = hrozba;
      je_nejhrozba = je_hrozba;
    }
  }
  if (jista != CEKEJ && (nej == CEKEJ || nejistota(nej) != 0)) nej = jista;
  if (nej == CEKEJ) nej = bez_meze;
  return nej != CEKEJ || ceka ? nej : NIC;
}

void KorenoveTahy::prace() {
  std::unique_lock<std::mutex> z(zamek_);
  for (;;) {
    const int v = dalsi_ukol();
    if (v == NIC && (zastavit_ || bezicich_ == 0)) return;
    if (v == NIC || v == CEKEJ) {
      // Nothing to take: a task under way may yet hand on the moves it has not reached
      // (vysledek asks the long ones to), or one stopped to make room wait again.
      const unsigned long long videno = novych_;
      ++necinnych_;
      volno_.wait(z, [&] { return novych_ != videno || bezicich_ == 0 || zastavit_; });
      --necinnych_;
      continue;
    }
    // vetve_ may grow meanwhile: the search takes its own copy of the node.
    const Vetev x = vetve_[v];
    const std::atomic<bool>& zrusen = zrusen_[v];
    z.unlock();
    proved(x, zrusen);
    z.lock();
    const unsigned long long pred = novych_;
    --bezicich_;
    if (vetve_[v].odlozen) {
      po_odlozeni(v);
    } else if (!zrusen_[v] && !x.o->rozklad.empty()) {
      rozdel_zbytek(v);
    } else {
      vetve_[v].stav = HOTOVO;
      po_ukolu(v);
    }
    uvolni(necinnych_ + 1);  // this thread takes a task next, too
    waits::raise(zmena_);
    if (novych_ != pred || bezicich_ == 0) volno_.notify_all();
  }
}

bool KorenoveTahy::prvni_hotov(int r) const {
  return !vetve_[r].o->deti.empty() || hotova(vetve_[r].prvni);
}

bool KorenoveTahy::delitelny(const Vetev& x) {
  return x.o->patro != POKRACOVANI && x.o->patro <= NEJHLUBSI_DELENI;
}

bool KorenoveTahy::bratri_hotovi(int v) const {
  const Vetev& x = vetve_[v];
  if (x.rodic >= 0 && x.o->ss == 0)
    for (int b = vetve_[x.rodic].prvni; b < v; ++b)
      if (!hotova(b)) return false;
  return true;
}

// The program's thread replays the root moves in order and waits for every task of the first
// one not yet replayed, which is also what the time is tested after. A thread that took a
// task of a later root move while that one's tasks waited for their bounds would keep them
// waiting for as long as its own task takes: it stops instead, the latest in the tree first,
// and its task is searched again once a thread is free. Only the order of the work changes.
void KorenoveTahy::uvolni(int volnych) {
  if (zastavit_) return;
  if (!pracuji_pozdeji(potvrzeno_)) return;
  int navic = -volnych;
  for (int v : poradi_) {
    const Vetev& x = vetve_[v];
    if (x.koren == potvrzeno_ && x.stav == CEKA && potrebna(v) && nejistota(v) == 0 &&
        bratri_hotovi(v))
      ++navic;
  }
  for (auto k = poradi_.rbegin(); k != poradi_.rend() && navic > 0; ++k) {
    Vetev& x = vetve_[*k];
    if (x.koren > potvrzeno_ && x.stav == BEZI && !x.odlozen && !zrusen_[*k]) {
      x.odlozen = true;
      zrusen_[*k] = true;
      --navic;
    }
  }
}

void KorenoveTahy::po_odlozeni(int v) {
  Vetev& x = vetve_[v];
  x.odlozen = false;
  // Stopped meanwhile for good: the search ends, or the node is no longer needed.
  if (zastavit_ || !potrebna(v)) {
    x.stav = HOTOVO;
    return;
  }
  x.o->znovu();
  zrusen_[v] = false;
  x.stav = CEKA;
  ++novych_;
}

// Waits, on the program's thread, until root move i is done, hearing the keys, turning the
// hourglass and running the clock meanwhile.
void KorenoveTahy::pockej_na(int i, std::unique_lock<std::mutex>& z,
                             const std::function<bool()>& spechat) {
  while (!hotova(i)) {
    const unsigned videno = zmena_.load();
    z.unlock();
    waits::wait(zmena_, videno, 1);
    krok_presypacich_hodin();
    krok_hodin();
    hooky.prubeh();
    const bool klavesa = hooky.zastavit();
    const bool spech = spechat();
    waits::lock(z);
    spech_ = spech || spechat_vzdy_;
    if (klavesa && !zastavit_) {
      zastav();
      volno_.notify_all();
    }
    // While threads have nothing to do, a task that runs long hands on the moves it has not
    // reached. (Asked while every thread is busy, the tasks would hand on more than the
    // threads gain: the split children are bounded by less than one thread would bound them.
    // In haste, what counts is how soon i ends instead.)
    if (necinnych_ > 0)
      pozadej_rozdeleni(Hodiny::now(), 0, true);
    else if (spech_)
      pospichej(i, Hodiny::now());
  }
}
