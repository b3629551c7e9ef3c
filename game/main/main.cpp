#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/vlakna.h"
#include "game/ddama.h"
#include "platform/system.h"

namespace {

constexpr const char* kPouziti =
    "usage: dama [--help | --version]\n"
    "Czech draughts in a window. The game takes no arguments: it continues the game saved at\n"
    "its last end. DAMA_THREADS=N lets the computer think on N threads rather than on every core.\n";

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

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kPouziti, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("dama %s\n", DAMA_VERSION);
    return 0;
  }
  if (argc > 1) {
    std::fprintf(stderr, "dama: unknown argument \"%s\"\n%s", argv[1], kPouziti);
    return 2;
  }
  nastav_vlakna(vlakna_hry());
  return platform_run(dama_main);
}
