/*
 * Posts a job in rounds to kept threads: spust sets the job, a count of places and a new kolo,
 * smycka takes places, and pockej blocks until none is open or running. The counters change under
 * zamek. A new spust overwrites places still open, so pockej belongs between rounds.
 */
#include "engine/pracovnici.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/waits.h"

Pracovnici::Pracovnici(std::function<void()> na_zacatku) { s_->na_zacatku = std::move(na_zacatku); }

Pracovnici::~Pracovnici() {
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

int Pracovnici::spust(int n, std::function<void()> prace) {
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

void Pracovnici::pockej() {
  std::unique_lock<std::mutex> z(s_->zamek, std::defer_lock);
  for (waits::lock(z); s_->volnych != 0 || s_->bezi != 0; waits::lock(z)) {
    // Read under zamek, where smycka also raises it, so a finish after the unlock leaves hotovo
    // different from videno.
    const unsigned videno = s_->hotovo.load();
    z.unlock();
    waits::wait(s_->hotovo, videno, 100);
  }
}

void Pracovnici::smycka(std::shared_ptr<Sdilene> s) {
  s->na_zacatku();
  unsigned long long videne = 0;
  std::unique_lock<std::mutex> z(s->zamek);
  for (;;) {
    // With four threads and n = 2, volnych falls 2, 1, 0 and two sleep on; videne stops a quick
    // thread taking both places.
    s->prace_cv.wait(z, [&] { return s->konec || (s->kolo != videne && s->volnych > 0); });
    if (s->konec) return;
    videne = s->kolo;
    --s->volnych;
    ++s->bezi;
    const std::function<void()> prace = s->prace;
    z.unlock();
    prace();
    z.lock();
    if (--s->bezi == 0 && s->volnych == 0) waits::raise(s->hotovo);
  }
}
