#include <algorithm>
#include <cstdlib>

#include "engine/vlakna.h"
#include "game/ddama.h"
#include "platform/system.h"

namespace {

// The computer thinks on every core; DAMA_THREADS may name fewer.
int vlakna_hry() {
  const int vse = vsechna_jadra();
  const char* text = std::getenv("DAMA_THREADS");
  if (text == nullptr || *text == '\0') return vse;
  char* konec = nullptr;
  const long n = std::strtol(text, &konec, 10);
  return *konec == '\0' && n >= 1 ? static_cast<int>(std::min<long>(n, vse)) : vse;
}

}  // namespace

int main() {
  nastav_vlakna(vlakna_hry());
  return platform_run(dama_main);
}
