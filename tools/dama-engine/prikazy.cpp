#include "prikazy.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#include "engine/vlakna.h"
#include "platform/headless.h"
#include "vypis.h"

namespace {
std::vector<Prikaz>& tabulka_prikazu() {
  static std::vector<Prikaz> tabulka;
  return tabulka;
}

// The text in lines of at most 80 columns after the indent, broken between words.
void zalomene(std::FILE* kam, std::string_view odsazeni, std::string_view text) {
  constexpr size_t SIRKA = 80;
  std::string radek;
  const auto vypis_radek = [&] {
    std::fprintf(kam, "%.*s%s\n", int(odsazeni.size()), odsazeni.data(), radek.c_str());
    radek.clear();
  };
  for (size_t od = 0; od < text.size();) {
    const size_t mezera = std::min(text.find(' ', od), text.size());
    const std::string_view slovo = text.substr(od, mezera - od);
    if (!radek.empty() && odsazeni.size() + radek.size() + 1 + slovo.size() > SIRKA) vypis_radek();
    if (!radek.empty()) radek += ' ';
    radek += slovo;
    od = mezera + 1;
  }
  if (!radek.empty()) vypis_radek();
}

void napoveda(std::FILE* kam) {
  std::fputs("usage: dama-engine COMMAND ... | --help | --version\n\ncommands:\n", kam);
  for (const Prikaz& p : prikazy()) {
    zalomene(kam, "  ", std::string(p.jmeno) + " " + std::string(p.pouziti));
    zalomene(kam, "      ", p.popis);
  }
  std::fputs("\n", kam);
  zalomene(kam, "",
           "A position is \"start\" or <side>:W<list>:B<list>, e.g. B:WKc3,e5:Bf6,Kh8. Every "
           "command taking a position accepts --continue SQ (a capture under way with the piece "
           "on SQ) and --back-step N (the step back along the last jump: -9, -7, 0, 7, 9).");
}

// The command's refusals said; a lost output is the caller's to say.
int spust_prikaz(const Prikaz& p, const Argumenty& argumenty) {
  const std::string jmeno(p.jmeno);
  try {
    return p.spust(argumenty);
  } catch (const ChybaPouziti& e) {
    std::fprintf(stderr, "dama-engine %s: %s\nusage: dama-engine %s %.*s\n", jmeno.c_str(),
                 bezpecna_zprava(e.what()).c_str(), jmeno.c_str(), int(p.pouziti.size()),
                 p.pouziti.data());
  } catch (const ChybaVstupu& e) {
    std::fprintf(stderr, "dama-engine %s: %s\n", jmeno.c_str(), bezpecna_zprava(e.what()).c_str());
  }
  return 2;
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
  std::clearerr(stdout);  // a lost output is this run's own
  if (argc < 2) {
    napoveda(stderr);
    return 2;
  }
  const std::string jmeno = argv[1];
  const bool pomoc = jmeno == "--help" || jmeno == "-h" || jmeno == "help";
  const auto prikaz = std::find_if(prikazy().begin(), prikazy().end(),
                                   [&](const Prikaz& p) { return p.jmeno == jmeno; });
  if (!pomoc && prikaz == prikazy().end()) {
    std::fprintf(stderr, "dama-engine: unknown command %s\n\n", citace(jmeno).c_str());
    napoveda(stderr);
    return 2;
  }
  try {
    int status = 0;
    if (pomoc)
      napoveda(stdout);
    else
      status = spust_prikaz(*prikaz, Argumenty(argv + 2, argv + argc));
    dopis_vystup();
    return status;
  } catch (const ZtracenyVystup& e) {
    std::fprintf(stderr, "dama-engine %s: %s\n", jmeno.c_str(), e.proc.c_str());
    return ZTRACENY_VYSTUP;
  }
}

// Whatever close says after a lost output has been told already.
int zavri_vystup(int status) {
  errno = 0;
  if (std::fclose(stdout) == 0 || status == ZTRACENY_VYSTUP) return status;
  std::fprintf(stderr, "dama-engine: %s\n", ZtracenyVystup(errno).proc.c_str());
  return ZTRACENY_VYSTUP;
}
