/*
 * Holds each search thread's own state and rebuilds a node's position by replaying its moves from
 * the root board.
 */
#include "engine/vlakno.h"

#include <cstring>

#include "core/hraj.h"

thread_local constinit unsigned long long uzly = 0;
thread_local constinit unsigned char c_material2 = 0;
thread_local constinit unsigned char* zasobarna = nullptr;
thread_local constinit int16_t plavacek = 0;
thread_local constinit Odpoved* zaznam = nullptr;
thread_local constinit const std::atomic<bool>* zastaveni = nullptr;
bool bezi_hodiny = false;

void priprav_vlakno(const unsigned char* koren, const unsigned char* tahy, size_t delka,
                    unsigned char hloubka, unsigned char material2,
                    const std::atomic<bool>* zastav) {
  std::memcpy(pole, koren, sizeof pole);
  // Both save lists are overwritten by every move, since none is taken back; delka counts bytes,
  // so 4 plays two moves.
  ulozeni a_p, b_p;
  // HRAJ also leaves stary_smer and vznik as the last move to the node left them.
  for (size_t t = 0; t + 1 < delka; t += 2) HRAJ(tahy[t], tahy[t + 1], a_p, b_p);
  obtiz[0] = hloubka;
  c_material2 = material2;
  plavacek = 0;
  // Non-null turns zastavit() from the hook to this flag and silences the hourglass and clock
  // steps.
  zastaveni = zastav;
}
