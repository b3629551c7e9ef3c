#include "game/chyba_vstupu.h"

#include "platform/quote.h"

std::string citace(std::string_view text) { return quoted_token(text); }

std::string bezpecna_zprava(std::string_view zprava) {
  constexpr size_t NEJVIC = 400;
  std::string vysledek = printable(zprava);
  if (vysledek.size() > NEJVIC) vysledek = vysledek.substr(0, NEJVIC) + "...";
  return vysledek;
}
