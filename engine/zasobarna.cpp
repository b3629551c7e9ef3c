// The store. A pushed move list is a list of captures that go on, which never holds more than
// 92 moves (each landing square takes at most four jumps, one per direction, and a king at
// most 12), so the position of its 99 always fits the length byte.
#include "engine/zasobarna.h"

#include "core/deska.h"

thread_local constinit unsigned char* zasobarna = nullptr;
thread_local constinit int16_t plavacek = 0;

namespace {

void tam(const unsigned char* seznam) {
  int k = 0;
  while (true) {
    zasobarna[plavacek++] = seznam[k];
    if (seznam[k] == KONEC_SEZNAMU) break;
    ++k;
  }
  zasobarna[plavacek++] = static_cast<unsigned char>(k);
}

void sem(unsigned char* seznam) {
  const int k = zasobarna[--plavacek];
  for (int i = k; i >= 0; --i) seznam[i] = zasobarna[--plavacek];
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
