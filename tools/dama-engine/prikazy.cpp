#include "prikazy.h"

#include <algorithm>

namespace {
std::vector<Prikaz>& tabulka_prikazu() {
  static std::vector<Prikaz> tabulka;
  return tabulka;
}
}  // namespace

Registrace::Registrace(const Prikaz& prikaz) {
  auto& tabulka = tabulka_prikazu();
  tabulka.push_back(prikaz);
  std::sort(tabulka.begin(), tabulka.end(),
            [](const Prikaz& a, const Prikaz& b) { return a.jmeno < b.jmeno; });
}

const std::vector<Prikaz>& prikazy() { return tabulka_prikazu(); }
