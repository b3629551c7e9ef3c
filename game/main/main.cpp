#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/vlakna.h"
#include "game/chyba_vstupu.h"
#include "game/ddama.h"
#include "platform/system.h"
#ifdef DAMA_NET
#include "game/main/pritel_sit.h"
#endif

namespace {

constexpr const char* POUZITI =
    "usage: dama [--help | --version | --host URL | --join LINK]\n"
    "Czech draughts in a window. Without arguments it continues the game saved at its last end.\n"
    "--host URL makes a game with a friend on the game server at URL and prints its link;\n"
    "--join LINK plays the game of that link (or watches it once both seats are taken).\n"
    "DAMA_THREADS=N lets the computer think on N threads rather than on every core.\n";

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

int main(int argc, char** argv) {
  prepare_standard_streams();
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(POUZITI, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("dama %s\n", DAMA_VERSION);
    return 0;
  }
  if (argc == 3 && (std::strcmp(argv[1], "--host") == 0 || std::strcmp(argv[1], "--join") == 0)) {
#ifdef DAMA_NET
    if (!spust_pritele(argv[2], argv[1][2] == 'h')) return 2;
#else
    std::fprintf(stderr, "dama: this build plays no game over the network\n");
    return 2;
#endif
  } else if (argc > 1) {
    std::fprintf(stderr, "dama: unknown argument %s\n%s", citace(argv[1]).c_str(), POUZITI);
    return 2;
  }
  nastav_vlakna(vlakna_hry());
  const int status = platform_run(dama_main);
#ifdef DAMA_NET
  ukonci_pritele();
#endif
  return status;
}
