#include "engine/vlakna.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <system_error>

#include "core/hraj.h"
#include "engine/vyhodnoceni.h"
#include "engine/zasobarna.h"

thread_local constinit const std::atomic<bool>* zastaveni = nullptr;

namespace {
int pocet_vlaken = 1;
}  // namespace

void nastav_vlakna(int n) { pocet_vlaken = n < 1 ? 1 : n; }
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
}  // namespace

KorenoveTahy::KorenoveTahy(const unsigned char* dej, int sh, unsigned char hloubka)
    : dej_(dej), sh_(sh), hloubka_(hloubka), max_(styl == 11), odpovedi_(tahu(dej)),
      hotovo_(odpovedi_.size(), 0) {
  std::memcpy(koren_, pole, sizeof koren_);
  const int n = static_cast<int>(odpovedi_.size());
  for (Odpoved& o : odpovedi_) o.mez = mez_prvni_odpovedi();
  // A thread the system refuses leaves the work to those it gave, or to the caller alone.
  try {
    for (int i = 0; i < pocet_vlaken && i < n; ++i) vlakna_.emplace_back(&KorenoveTahy::prace, this);
  } catch (const std::system_error&) {
  }
}

KorenoveTahy::~KorenoveTahy() {
  konec_ = true;
  zastavit_ = true;
  for (std::thread& t : vlakna_) t.join();
}

void KorenoveTahy::prace() {
  zastaveni = &zastavit_;
  std::vector<unsigned char> sklad(VELIKOST_ZASOBARNY);
  zasobarna = sklad.data();
  plavacek = 0;
  obtiz[0] = hloubka_;
  for (int i; !konec_ && (i = dalsi_++) < static_cast<int>(odpovedi_.size());) {
    std::memcpy(pole, koren_, sizeof pole);
    ulozeni a_p, b_p;
    HRAJ(dej_[2 * i], dej_[2 * i + 1], a_p, b_p);
    Odpoved& o = odpovedi_[i];
    prvni_odpoved(sh_, o);
    // The root's bound reaches an exact score at least, so the later moves may cut by it.
    if (o.presne && !zastavit_) zpresni(i + 1, trojice(o.y, o.z, o.m));
    {
      const std::lock_guard<std::mutex> z(zamek_);
      hotovo_[i] = 1;
    }
    hotova_.notify_all();
  }
}

unsigned char KorenoveTahy::vysledek(int i, unsigned char* pp, unsigned char* mm) {
  std::unique_lock<std::mutex> z(zamek_);
  while (hotovo_[i] == 0) {
    hotova_.wait_for(z, std::chrono::milliseconds(1));
    z.unlock();
    krok_presypacich_hodin();
    krok_hodin();
    hooky.prubeh();
    if (!zastavit_ && hooky.zastavit()) zastavit_ = true;
    z.lock();
  }
  z.unlock();
  const unsigned char y = prehraj_odpoved(odpovedi_[i], pp, mm);
  zpresni(i + 1, mez_prvni_odpovedi());
  return y;
}

void KorenoveTahy::zpresni(int od, unsigned mez) {
  for (int j = od; j < static_cast<int>(odpovedi_.size()); ++j) {
    std::atomic<unsigned>& m = odpovedi_[j].mez;
    for (unsigned bylo = m.load(); max_ ? mez > bylo : mez < bylo;)
      if (m.compare_exchange_weak(bylo, mez)) break;
  }
}
