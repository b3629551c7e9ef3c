// The threads of one search. The program's thread drives it and alone calls the hooks: it
// hears the keys, turns the hourglass and runs the clock. The other threads search root moves
// and stop when the program's thread raises their flag.
#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/stav.h"
#include "engine/hooky.h"
#include "engine/retez.h"

// Set on a search's other threads only: raised when the search must stop.
extern thread_local constinit const std::atomic<bool>* zastaveni;

// What the ply chain tests for a stop: the hook on the program's thread, the flag elsewhere.
inline bool zastavit() {
  return zastaveni != nullptr ? zastaveni->load(std::memory_order_relaxed) : hooky.zastavit();
}

// The hourglass's next picture, about once a second.
inline void krok_presypacich_hodin() {
  if (zastaveni == nullptr && count > 20) {
    hooky.presypaci_hodiny();
    count = 0;
  }
}

// A second of the tournament clock.
inline void krok_hodin() {
  if (zastaveni == nullptr && t_turnaj != 0 && cas_turnaj > 17) {
    hooky.sekunda();
    cas_turnaj = 0;
  }
}

// How many threads a search may use (at least 1, the program's thread alone, as at start).
void nastav_vlakna(int n);
int vlakna();
int vsechna_jadra();  // the processor's threads, at least 1

// One depth's root moves searched on vlakna() threads of their own, for the program's thread
// to commit in order. Each thread plays a root move on its own board and searches the first
// reply ply with a record of its children (prvni_odpoved); the program's thread replays each
// record with the true bound, so that scores and node counts are a single thread's.
class KorenoveTahy {
 public:
  // dej the root moves, sh the replying side, hloubka the depth counter of the first reply.
  KorenoveTahy(const unsigned char* dej, int sh, unsigned char hloubka);
  ~KorenoveTahy();  // stops the threads and waits for them
  bool bezi() const { return !vlakna_.empty(); }  // false when no thread could be started
  KorenoveTahy(const KorenoveTahy&) = delete;
  KorenoveTahy& operator=(const KorenoveTahy&) = delete;

  // Root move i (in list order, after every move before it) replayed on this thread: waits
  // for it, hearing the keys, turning the hourglass and running the clock meanwhile.
  unsigned char vysledek(int i, unsigned char* pp, unsigned char* mm);

 private:
  void prace();
  // Root moves from od on may cut by mez: the root's best reaches it (the root maximises in the
  // normal style, minimises in the zrava one).
  void zpresni(int od, unsigned mez);

  plocha koren_;
  const unsigned char* dej_;
  int sh_;
  unsigned char hloubka_;
  bool max_;
  std::vector<Odpoved> odpovedi_;
  std::vector<char> hotovo_;
  std::atomic<int> dalsi_{0};
  std::atomic<bool> zastavit_{false}, konec_{false};
  std::mutex zamek_;
  std::condition_variable hotova_;
  std::vector<std::thread> vlakna_;
};
