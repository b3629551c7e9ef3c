#include "game/chyba_vstupu.h"

#include <cstdio>

namespace {

std::string tisknutelne(std::string_view text) {
  std::string vysledek;
  for (unsigned char c : text) {
    if (c >= 0x20 && c < 0x7F) {
      vysledek += static_cast<char>(c);
      continue;
    }
    char kod[5];
    std::snprintf(kod, sizeof kod, "\\x%02X", c);
    vysledek += kod;
  }
  return vysledek;
}

}  // namespace

std::string citace(std::string_view text) {
  constexpr size_t NEJVIC = 40;
  std::string vysledek = "\"";
  vysledek += tisknutelne(text.substr(0, NEJVIC));
  if (text.size() <= NEJVIC) return vysledek += '"';
  vysledek += "...\" (";
  vysledek += std::to_string(text.size());
  return vysledek += " bytes)";
}

std::string bezpecna_zprava(std::string_view zprava) {
  constexpr size_t NEJVIC = 400;
  std::string vysledek = tisknutelne(zprava);
  if (vysledek.size() > NEJVIC) vysledek = vysledek.substr(0, NEJVIC) + "...";
  return vysledek;
}
