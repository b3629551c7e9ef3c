// The state of one search thread: every thread that searches, the program's own and each of
// the pool's, has its own copy of each variable here and of the rules' per-thread variables.
// Who sets each up, and when: docs/search.md.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/deska.h"
#include "core/stav.h"
#include "engine/hooky.h"

// The ply chain's own storage: each ply's move list, save lists and bound.
struct Patra {
  plocha dej_z, dej_1b, dej_2a, dej_2b, dej_3a, dej_3b, dej_4a, dej_4b, dej_5a, dej_5b, dej_6a,
      dej_6b, dej_7a, dej_7b, dej_8a, dej_8b, dej_9a, dej_9b, dej_m;
  ulozeni a_p_z, a_p_1b, a_p_2a, a_p_2b, a_p_3a, a_p_3b, a_p_4a, a_p_4b, a_p_5a, a_p_5b, a_p_6a,
      a_p_6b, a_p_7a, a_p_7b, a_p_8a, a_p_8b, a_p_9a, a_p_9b, a_p_m;
  ulozeni b_p_z, b_p_1b, b_p_2a, b_p_2b, b_p_3a, b_p_3b, b_p_4a, b_p_4b, b_p_5a, b_p_5b, b_p_6a,
      b_p_6b, b_p_7a, b_p_7b, b_p_8a, b_p_8b, b_p_9a, b_p_9b, b_p_m;
  unsigned char y_z, z_z, m_z, y_1b, z_1b, m_1b, y_2a, z_2a, m_2a, y_2b, z_2b, m_2b, y_3a, z_3a,
      m_3a, y_3b, z_3b, m_3b, y_4a, z_4a, m_4a, y_4b, z_4b, m_4b, y_5a, z_5a, m_5a, y_5b, z_5b,
      m_5b, y_6a, z_6a, m_6a, y_6b, z_6b, m_6b, y_7a, z_7a, m_7a, y_7b, z_7b, m_7b, y_8a, z_8a,
      m_8a, y_8b, z_8b, m_8b, y_9a, z_9a, m_9a, y_9b, z_9b, m_9b;
};

struct Odpoved;  // a node's record (retez.h)

extern thread_local constinit Patra patra;
// Calls of the ply routines, the root not counted.
extern thread_local constinit unsigned long long uzly;
// Set below an opposing capture on the first reply ply.
extern thread_local constinit unsigned char c_material2;
extern thread_local constinit unsigned char* zasobarna;  // the position store
extern thread_local constinit int16_t plavacek;          // bytes of it in use
extern thread_local constinit Odpoved* zaznam;           // the node being recorded, if any
extern thread_local constinit const std::atomic<bool>* zastaveni;  // raised when the node must stop
// The tournament clock runs during the search under way (Zadani::hodiny); the program's thread
// alone reads it.
extern bool bezi_hodiny;

// A pool's thread set up to search one node: pole as at the root koren with the tahy (pairs
// of squares) played from it, the depth counter hloubka, c_material2 as the node finds it, its
// stop flag, and an empty store.
void priprav_vlakno(const unsigned char* koren, const unsigned char* tahy, size_t delka,
                    unsigned char hloubka, unsigned char material2,
                    const std::atomic<bool>* zastav);

// What the ply chain tests for a stop: the hook on the program's thread, the flag elsewhere.
inline bool zastavit() {
  return zastaveni != nullptr ? zastaveni->load(std::memory_order_relaxed) : hooky.zastavit();
}

// The hourglass's next picture, about once a second; the program's thread alone draws.
inline void krok_presypacich_hodin() {
  if (zastaveni == nullptr && count > 20) {
    hooky.presypaci_hodiny();
    count = 0;
  }
}

// A second of the tournament clock, which the program's thread alone runs.
inline void krok_hodin() {
  if (zastaveni == nullptr && bezi_hodiny && cas_turnaj > 17) {
    hooky.sekunda();
    cas_turnaj = 0;
  }
}
