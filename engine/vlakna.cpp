#include "engine/vlakna.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "engine/vlakna_zkousky.h"
#include "engine/vyhodnoceni.h"
#include "engine/zasobarna.h"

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

int tahu(const unsigned char* dej) {
  int n = 0;
  while (dej[2 * n] != KONEC_SEZNAMU) ++n;
  return n;
}

// Bounds of one ply: the one that cuts more, and whether a child's score reaches a bound.
bool tesnejsi(int patro, unsigned nova, unsigned stara) {
  return patro_maximalizuje(patro) ? nova < stara : nova > stara;
}
bool rezne(int patro, unsigned dite, unsigned mez) {
  return patro_maximalizuje(patro) ? dite >= mez : dite <= mez;
}
void zpresni(int patro, std::atomic<unsigned>& m, unsigned mez) {
  if (tesnejsi(patro, mez, m.load(std::memory_order_relaxed)))
    m.store(mez, std::memory_order_relaxed);
}

// The search's threads, kept from one depth and one search to the next: starting them anew
// for each depth would cost more than a small depth takes. Each runs the work it is handed,
// then waits for more.
class Pracovnici {
 public:
  ~Pracovnici() {
    bool zamestnani;
    {
      const std::lock_guard<std::mutex> z(s_->zamek);
      s_->konec = true;
      zamestnani = s_->bezi != 0;
    }
    s_->prace_cv.notify_all();
    // Threads still at work when the program ends end with it; what they share stays theirs
    // until then.
    for (std::thread& t : vlakna_) zamestnani ? t.detach() : t.join();
  }

  // Hands prace to n threads, starting those missing; how many took it, 0 when the system
  // gives none.
  int spust(int n, std::function<void()> prace) {
    const std::lock_guard<std::mutex> z(s_->zamek);
    try {
      while (static_cast<int>(vlakna_.size()) < n) vlakna_.emplace_back(&Pracovnici::smycka, s_);
    } catch (const std::system_error&) {
    }
    s_->prace = std::move(prace);
    s_->volnych = std::min(n, static_cast<int>(vlakna_.size()));
    ++s_->kolo;
    s_->prace_cv.notify_all();
    return s_->volnych;
  }

  // Waits until every thread that took the work is done with it.
  void pockej() {
    std::unique_lock<std::mutex> z(s_->zamek);
    s_->hotovo_cv.wait(z, [this] { return s_->volnych == 0 && s_->bezi == 0; });
  }

 private:
  // What the threads share with the pool, owned by them all, so that a thread still at work
  // when the pool goes finds it there.
  struct Sdilene {
    std::mutex zamek;
    std::condition_variable prace_cv, hotovo_cv;
    std::function<void()> prace;
    unsigned long long kolo = 0;
    int volnych = 0;  // threads still to take this round's work
    int bezi = 0;     // threads at it
    bool konec = false;
  };

  static void smycka(std::shared_ptr<Sdilene> s) {
    std::vector<unsigned char> sklad(VELIKOST_ZASOBARNY);
    zasobarna = sklad.data();
    unsigned long long videne = 0;
    std::unique_lock<std::mutex> z(s->zamek);
    for (;;) {
      s->prace_cv.wait(z, [&] { return s->konec || (s->kolo != videne && s->volnych > 0); });
      if (s->konec) return;
      videne = s->kolo;
      --s->volnych;
      ++s->bezi;
      const std::function<void()> prace = s->prace;
      z.unlock();
      prace();
      z.lock();
      if (--s->bezi == 0 && s->volnych == 0) s->hotovo_cv.notify_all();
    }
  }

  std::shared_ptr<Sdilene> s_ = std::make_shared<Sdilene>();
  std::vector<std::thread> vlakna_;
};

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

Pracovnici& pracovnici() {
  static Pracovnici p;
  return p;
}

// The levels below the first root move's reply whose first child is split.
constexpr int PRVNI_UROVNE = 3;
// A task that has run this long is asked to hand on the moves it has not reached when threads
// have nothing to do; a shorter one will soon be done.
constexpr auto DLOUHY_UKOL = std::chrono::milliseconds(20);

}  // namespace

void vlakna_na_zacatek() { minula = {}; }

KorenoveTahy::KorenoveTahy(const unsigned char* dej, int sh, unsigned char hloubka, bool pokracuji)
    : dej_(dej), hloubka_(hloubka), patro_(patro_odpovedi()), odpovedi_(tahu(dej)),
      spech_(spechat_vzdy_) {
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
  const auto po_radach = [this](auto&& sam, int v) -> void {
    if (vetve_[v].pocet == 0) poradi_.push_back(v);
    for (int j = 0; j < vetve_[v].pocet; ++j) sam(sam, vetve_[v].prvni + j);
  };
  for (int i = 0; i < static_cast<int>(odpovedi_.size()); ++i) po_radach(po_radach, i);
  puvodnich_ = static_cast<int>(vetve_.size());
  // A thread the system refuses leaves the work to those it gave, or to the caller alone, who
  // also keeps a single search.
  if (poradi_.size() < 2) return;
  bezi_ = pracovnici().spust(std::min(pocet_vlaken, static_cast<int>(poradi_.size())),
                             [this] { prace(); }) != 0;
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

KorenoveTahy::~KorenoveTahy() {
  {
    const std::lock_guard<std::mutex> z(zamek_);
    zastav();
  }
  volno_.notify_all();
  if (bezi_) pracovnici().pockej();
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
    zmena_.notify_all();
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

void KorenoveTahy::proved(const Vetev& x, const std::atomic<bool>& zrusen) {
  priprav_vlakno(koren_, x.tahy.data(), x.tahy.size(), hloubka_, x.material2, &zrusen);
  zaznamenej(x.sh, *x.o);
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

unsigned char KorenoveTahy::vysledek(int i, unsigned char* pp, unsigned char* mm,
                                     const std::function<bool()>& spechat) {
  std::unique_lock<std::mutex> z(zamek_);
  while (!hotova(i)) {
    zmena_.wait_for(z, std::chrono::milliseconds(1));
    // While threads have nothing to do, a task that runs long hands on the moves it has not
    // reached. (Asked while every thread is busy, the tasks would hand on more than the
    // threads gain: the split children are bounded by less than one thread would bound them.
    // In haste, what counts is how soon i ends instead.)
    if (necinnych_ > 0)
      pozadej_rozdeleni(Hodiny::now(), 0, true);
    else if (spech_)
      pospichej(i, Hodiny::now());
    z.unlock();
    krok_presypacich_hodin();
    krok_hodin();
    hooky.prubeh();
    const bool klavesa = hooky.zastavit();
    const bool spech = spechat();
    z.lock();
    spech_ = spech || spechat_vzdy_;
    if (klavesa && !zastavit_) {
      zastav();
      volno_.notify_all();
    }
  }
  const unsigned char y = prehraj_odpoved(odpovedi_[i], pp, mm);
  if (odpovedi_[i].patro != POKRACOVANI) zpresni_koreny(i + 1, mez_patra(patro_));
  potvrzeno_ = i + 1;
  uvolni(necinnych_);
  zmena_.notify_all();
  return y;
}

void KorenoveTahy::zpresni_koreny(int od, unsigned mez) {
  for (int j = od; j < static_cast<int>(odpovedi_.size()); ++j) {
    zpresni(patro_, odpovedi_[j].mez, mez);
    if (vetve_[j].pocet != 0) zkrat(j);
  }
}
