// moves POS: the list TAH makes for the side to move, in its order.
#include <string>

#include "core/dnovy.h"
#include "core/stav.h"
#include "uloha.h"
#include "vypis.h"

namespace {

int moves(const Argumenty& args) {
  VolbyPozice volby;
  std::string text;
  for (size_t i = 0; i < args.size(); ++i) {
    if (volby.vezmi(args, i)) continue;
    if (!text.empty() || args[i].starts_with("--")) throw ChybaPouziti("unexpected " + citace(args[i]));
    text = args[i];
  }
  if (text.empty()) throw ChybaPouziti("a position is needed");
  priprav(precti_ulohu(text, volby));
  plocha seznam;
  const unsigned char zuzeno = TAH(seznam, hrac, brani_3, static_cast<unsigned char>(vvv));
  std::string radek = "{\"moves\":[";
  for (int x = 0; seznam[x] != KONEC_SEZNAMU; x += 2) {
    if (x > 0) radek += ',';
    radek += '"' + ctverec(seznam[x]) + (brani != 0 ? 'x' : '-') + ctverec(seznam[x + 1]) + '"';
  }
  radek += "],\"captures\":" + std::to_string(brani) + ",\"narrowed\":" + std::to_string(zuzeno) + "}\n";
  na_vystup(radek);
  return 0;
}

const Registrace registrace({"moves", "POS", "the legal moves of the side to move, in the order the game lists them", moves});

}  // namespace
