#include "vypis.h"

#include "core/deska.h"
#include "uloha.h"

std::string radek_iterace(const Iterace& it) {
  std::string r = "\"plies\":" + std::to_string(it.pulty) + ",\"moves\":[";
  for (int x = 0; it.dej[x] != KONEC_SEZNAMU; x += 2) {
    if (x > 0) r += ',';
    r += "[\"" + ctverec(it.dej[x]) + (it.brani ? 'x' : '-') + ctverec(it.dej[x + 1]) +
         "\"," + std::to_string(it.hodnoceni[x]) + ',' + std::to_string(it.pozice[x]) + ',' +
         std::to_string(it.material[x]) + ']';
  }
  return r + "],\"nodes\":" + std::to_string(it.uzly);
}
