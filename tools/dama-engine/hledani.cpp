/*
 * Runs the computer's iterative deepening on the current globals and passes the caller the root
 * lists and the node count after each iteration.
 */
#include "hledani.h"

#include "core/stav.h"
#include "engine/dmysleni.h"
#include "engine/vlakno.h"

void prohledej(int max_pulty, const std::function<void(const Iterace&)>& po_iteraci) {
  plocha hodnoceni, pozice, material;
  priprava_mysleni(hrac, hodnoceni, pozice, material);
  const bool zajmy = brani != 0;
  unsigned long long pred = uzly;
  premysleni(hrac, hodnoceni, pozice, material, max_pulty, [&] {
    // The digit '1' in obtiz reports 2 plies.
    po_iteraci({obtiz[0] - '0' + 1, zajmy, dej_1a, hodnoceni, pozice, material, uzly - pred});
    pred = uzly;
  });
}
