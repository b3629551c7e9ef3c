// The store. A pushed move list is a list of captures that go on, which never holds more than
// 92 moves (each landing square takes at most four jumps, one per direction, and a king at
// most 12), so the position of its 99 always fits the length byte.
#include "engine/zasobarna.h"

#include <cstring>

#include "core/deska.h"

thread_local constinit unsigned char* zasobarna = nullptr;
thread_local constinit int16_t plavacek = 0;

namespace {

// Whole lists at a time, the index kept in a register: stored byte by byte through the store's
// pointer, which may alias anything, plavacek would be written back at every byte.
void tam(const unsigned char* seznam) {
  int k = 0;
  while (seznam[k] != KONEC_SEZNAMU) ++k;
  int p = plavacek;
  std::memcpy(zasobarna + p, seznam, k + 1);
  p += k + 1;
  zasobarna[p++] = static_cast<unsigned char>(k);
  plavacek = static_cast<int16_t>(p);
}

void sem(unsigned char* seznam) {
  int p = plavacek;
  const int k = zasobarna[--p];
  p -= k + 1;
  std::memcpy(seznam, zasobarna + p, k + 1);
  plavacek = static_cast<int16_t>(p);
}

}  // namespace

void TAM_ZASOBARNA(unsigned char* dej, unsigned char* a_p, unsigned char* b_p) {
  tam(dej);
  tam(a_p);
  tam(b_p);
}

void SEM_ZASOBARNA(unsigned char* dej, unsigned char* a_p, unsigned char* b_p) {
  sem(b_p);
  sem(a_p);
  sem(dej);
}
