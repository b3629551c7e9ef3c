#include "hledani.h"

#include <cstring>

#include "core/dnovy.h"
#include "core/stav.h"
#include "engine/dmysleni.h"
#include "platform/timer.h"

void prohledej(int max_pulty, const std::function<void(const Iterace&)>& po_iteraci) {
  plocha hodnoceni, pozice, material;
  TAH(dej_1a, hrac, brani_3, static_cast<unsigned char>(vvv));
  const bool zajmy = brani != 0;
  std::memset(hodnoceni, 128, 83);
  std::memset(pozice, 128, 83);
  std::memset(material, 128, 83);
  start = tick_clock();
  obtiz[0] = '0';
  const unsigned char strop = styl == 11 ? 64 : 65;
  while (true) {
    ++obtiz[0];
    const unsigned long long pred = uzly;
    mysleni(hodnoceni, hrac, pozice, material);
    end = tick_clock();
    const int pulty = obtiz[0] - '0' + 1;
    po_iteraci({pulty, zajmy, dej_1a, hodnoceni, pozice, material, uzly - pred});
    if (hodnoceni[0] > 237 || hodnoceni[0] < 20) break;
    if (obtiz[0] >= strop || pulty >= max_pulty) break;
  }
}
