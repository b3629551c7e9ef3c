// The store. A pushed move list is a list of captures that go on, which never holds more than
// 92 moves (each landing square takes at most four jumps, one per direction, and a king at
// most 12), so the position of its 99 always fits the length byte.
#include "engine/zasobarna.h"

#include "core/deska.h"

namespace {

// The index kept in a register while a list is copied: through the store's pointer, which may
// alias anything, plavacek would be written back at every byte. A list is a few bytes, which a
// loop copies sooner than a call of memcpy would.
void tam(const unsigned char* seznam) {
  unsigned char* const cil = zasobarna + plavacek;
  int k = 0;
  while ((cil[k] = seznam[k]) != KONEC_SEZNAMU) ++k;
  cil[k + 1] = static_cast<unsigned char>(k);
  plavacek = static_cast<int16_t>(plavacek + k + 2);
}

void sem(unsigned char* seznam) {
  int p = plavacek;
  const int k = zasobarna[--p];
  p -= k + 1;
  const unsigned char* const zdroj = zasobarna + p;
  for (int i = 0; i <= k; ++i) seznam[i] = zdroj[i];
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
