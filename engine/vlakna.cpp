#include "engine/vlakna.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "core/hraj.h"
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

KorenoveTahy::KorenoveTahy(const unsigned char* dej, int sh, unsigned char hloubka)
    : dej_(dej), sh_(sh), hloubka_(hloubka), mez_(mez_prvni_odpovedi()) {
  std::memcpy(koren_, pole, sizeof koren_);
  int n = 0;
  while (dej[2 * n] != KONEC_SEZNAMU) ++n;
  odpovedi_.resize(n);
  hotovo_.assign(n, 0);
  for (Odpoved& o : odpovedi_) o.mez = &mez_;
  for (int i = 0; i < pocet_vlaken && i < n; ++i) vlakna_.emplace_back(&KorenoveTahy::prace, this);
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
    prvni_odpoved(sh_, odpovedi_[i]);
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
  mez_ = mez_prvni_odpovedi();
  return y;
}
