/*
 * Runs one thought by loading the requested position into the shared globals, preparing the root
 * moves, deepening, and returning the scores. The globals are set first because priprava_mysleni
 * generates the moves from them.
 */
#include "engine/hledani.h"

#include <cstring>

#include "core/stav.h"
#include "engine/dmysleni.h"
#include "engine/vlakna.h"
#include "engine/vlakno.h"

VysledekHledani prohledej(const Zadani& zadani,
                          const std::function<void(const Iterace&)>& po_iteraci,
                          const std::function<bool()>& hledat) {
  // A board that is already pole is skipped, since memcpy must not be given overlapping memory.
  if (zadani.deska != pole) std::memcpy(pole, zadani.deska, sizeof pole);
  stary_smer = zadani.zpet;
  hrac = zadani.strana;
  styl = zadani.styl;
  brani_3 = zadani.pokracovat != 0 ? 1 : 0;
  if (zadani.pokracovat != 0) vvv = zadani.pokracovat;
  bezi_hodiny = zadani.hodiny;
  // The sizes of an earlier thought's depths, of another game perhaps, would mislead the split.
  vlakna_na_zacatek();
  VysledekHledani v;
  priprava_mysleni(hrac, v.hodnoceni, v.pozice, v.material, zadani.sekundy);
  const bool zajmy = brani != 0;
  unsigned long long pred = uzly;
  if (!hledat || hledat()) {
    premysleni(hrac, v.hodnoceni, v.pozice, v.material, zadani.max_pulty, [&] {
      // The counter is '1' in the first iteration, giving 2 plies. The arrays passed are live and
      // change with the next iteration.
      if (po_iteraci)
        po_iteraci(
            {obtiz[0] - '0' + 1, zajmy, dej_1a, v.hodnoceni, v.pozice, v.material, uzly - pred});
      pred = uzly;
    });
  }
  bezi_hodiny = false;
  return v;
}
