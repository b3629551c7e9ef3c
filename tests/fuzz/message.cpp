// Any bytes as a message a client sends dama-server. A refused one gets a reason; a taken one
// holds only what the server may act on: a move's number from 1 and a path of 2 to 13 dark
// squares of the board, ids and tokens of a bounded length.
#include <string>
#include <string_view>

#include "core/deska.h"
#include "tests/fuzz/targets.h"
#include "tools/dama-server/zprava.h"

void fuzz::message(const uint8_t* data, size_t size) {
  constexpr const char* kTarget = "message";
  const CteniZpravy read =
      precti_zpravu(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!read.zprava) {
    if (read.chyba.empty()) fault(kTarget, "refused without a reason");
    return;
  }
  const Zprava& z = *read.zprava;
  if (z.hra.size() > NEJDELSI_KLIC || z.token.size() > NEJDELSI_KLIC)
    fault(kTarget, "an id or token too long");
  if (z.typ != TypZpravy::MOVE) return;
  if (z.n < 1) fault(kTarget, "a move numbered " + std::to_string(z.n));
  if (z.cesta.size() < 2 || z.cesta.size() > NEJDELSI_CESTA)
    fault(kTarget, "a path of " + std::to_string(z.cesta.size()) + " squares");
  for (unsigned char s : z.cesta)
    if (!tmave(s)) fault(kTarget, "a path through square " + std::to_string(s));
}
