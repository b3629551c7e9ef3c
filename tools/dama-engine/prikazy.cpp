#include "prikazy.h"

#include <algorithm>
#include <cstdio>

#include "engine/vlakna.h"
#include "platform/headless.h"

namespace {
std::vector<Prikaz>& tabulka_prikazu() {
  static std::vector<Prikaz> tabulka;
  return tabulka;
}

void napoveda(std::FILE* kam) {
  std::fputs("usage: dama-engine COMMAND ...\n\ncommands:\n", kam);
  for (const Prikaz& p : prikazy())
    std::fprintf(kam, "  %.*s %.*s\n      %.*s\n", int(p.jmeno.size()), p.jmeno.data(),
                 int(p.pouziti.size()), p.pouziti.data(), int(p.popis.size()), p.popis.data());
  std::fputs(
      "\nA position is \"start\" or <side>:W<list>:B<list>, e.g. B:WKc3,e5:Bf6,Kh8.\n"
      "Every command taking a position accepts --continue SQ (a capture under way with the\n"
      "piece on SQ) and --back-step N (the step back along the last jump: -9, -7, 0, 7, 9).\n",
      kam);
}

}  // namespace

Registrace::Registrace(const Prikaz& prikaz) {
  auto& tabulka = tabulka_prikazu();
  tabulka.push_back(prikaz);
  std::sort(tabulka.begin(), tabulka.end(),
            [](const Prikaz& a, const Prikaz& b) { return a.jmeno < b.jmeno; });
}

const std::vector<Prikaz>& prikazy() { return tabulka_prikazu(); }

int spust_nastroj(int argc, char** argv) {
  headless::set_quit_when_idle(false);
  nastav_vlakna(vsechna_jadra());
  if (argc < 2) {
    napoveda(stderr);
    return 2;
  }
  const std::string jmeno = argv[1];
  if (jmeno == "--help" || jmeno == "-h" || jmeno == "help") {
    napoveda(stdout);
    return 0;
  }
  for (const Prikaz& p : prikazy()) {
    if (p.jmeno != jmeno) continue;
    try {
      return p.spust(Argumenty(argv + 2, argv + argc));
    } catch (const ChybaPouziti& e) {
      std::fprintf(stderr, "dama-engine %s: %s\nusage: dama-engine %s %.*s\n", jmeno.c_str(),
                   bezpecna_zprava(e.what()).c_str(), jmeno.c_str(), int(p.pouziti.size()),
                   p.pouziti.data());
      return 2;
    } catch (const ChybaVstupu& e) {
      std::fprintf(stderr, "dama-engine %s: %s\n", jmeno.c_str(), bezpecna_zprava(e.what()).c_str());
      return 2;
    }
  }
  std::fprintf(stderr, "dama-engine: unknown command %s\n\n", citace(jmeno).c_str());
  napoveda(stderr);
  return 2;
}
