#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/vlakna.h"
#include "game/ddama.h"
#include "platform/system.h"

namespace {

// The computer thinks on every core; DAMA_THREADS may name fewer, as a whole number from 1
// written in digits alone. More than the cores is the cores; anything else is said once and
// gives every core.
int vlakna_hry() {
  const int vse = vsechna_jadra();
  const char* text = std::getenv("DAMA_THREADS");
  if (text == nullptr || *text == '\0') return vse;
  const std::string_view cislo(text);
  long n = 0;
  for (char c : cislo) {
    if (c < '0' || c > '9') {
      n = 0;
      break;
    }
    n = std::min<long>(10 * n + (c - '0'), vse);
  }
  if (n >= 1) return static_cast<int>(n);
  std::string ukazka;
  for (char c : cislo.substr(0, 20)) ukazka += c >= ' ' && c <= '~' ? c : '?';
  std::fprintf(stderr, "dama: DAMA_THREADS is a number of threads from 1 up, not \"%s\"%s; thinking on all %d cores\n",
               ukazka.c_str(), cislo.size() > 20 ? "..." : "", vse);
  return vse;
}

}  // namespace

int main() {
  nastav_vlakna(vlakna_hry());
  return platform_run(dama_main);
}
