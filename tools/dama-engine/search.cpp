// search POS --style normal|zrava --depth N [--batch]: the computer's search for the side to
// move, one line per iteration.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "core/stav.h"
#include "engine/hledani.h"
#include "uloha.h"
#include "vypis.h"

namespace {

// Runs one position; every line starts with predpona and, when casy, ends with its time.
void hledej(const Uloha& uloha, int styl_hry, int hloubka, const std::string& predpona, bool casy) {
  priprav(uloha);
  auto zacatek = std::chrono::steady_clock::now();
  prohledej(zadani(styl_hry, hloubka), [&](const Iterace& it) {
    std::string r = "{" + predpona + radek_iterace(it);
    if (casy) {
      const auto ted = std::chrono::steady_clock::now();
      r += ",\"ms\":" + std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(ted - zacatek).count());
      zacatek = ted;
    }
    na_vystup(r + "}\n");
  });
}

int search(const Argumenty& args) {
  VolbyPozice volby;
  std::string text, styl_text = "normal", hloubka_text;
  bool davka = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (volby.vezmi(args, i) || vezmi_vlakna(args, i)) continue;
    const std::string& a = args[i];
    if (a == "--batch") {
      davka = true;
    } else if (a == "--style" || a == "--depth") {
      if (i + 1 >= args.size()) throw ChybaPouziti(a + " needs a value");
      (a == "--style" ? styl_text : hloubka_text) = args[++i];
    } else if (a.starts_with("--") || !text.empty()) {
      throw ChybaPouziti("unexpected " + citace(a));
    } else {
      text = a;
    }
  }
  if (styl_text != "normal" && styl_text != "zrava")
    throw ChybaPouziti("--style must be normal or zrava, not " + citace(styl_text));
  if (hloubka_text.empty()) throw ChybaPouziti("--depth is needed");
  const int styl_hry = styl_text == "normal" ? STYL_NORMAL : STYL_ZRAVA;
  const int hloubka = cislo(hloubka_text, 2, 18, "--depth");
  if (!davka) {
    if (text.empty()) throw ChybaPouziti("a position is needed");
    hledej(precti_ulohu(text, volby), styl_hry, hloubka, "", false);
    return 0;
  }
  if (!text.empty() || !volby.pokracovat.empty() || !volby.zpet.empty())
    throw ChybaPouziti("with --batch the positions come from standard input");
  std::string radek;
  int status = 0;
  for (int k = 1; std::getline(std::cin, radek); ++k) {
    std::istringstream slova(radek);
    Argumenty casti;
    for (std::string s; slova >> s;) casti.push_back(s);
    try {
      if (casti.empty()) throw ChybaVstupu("an empty line");
      VolbyPozice v;
      for (size_t i = 1; i < casti.size(); ++i)
        if (!v.vezmi(casti, i)) throw ChybaPouziti("unexpected " + citace(casti[i]));
      hledej(precti_ulohu(casti[0], v), styl_hry, hloubka, "\"pos\":" + std::to_string(k) + ',', true);
    } catch (const std::runtime_error& e) {
      std::fprintf(stderr, "dama-engine search: line %d: %s\n", k, bezpecna_zprava(e.what()).c_str());
      status = 2;
    }
  }
  return status;
}

const Registrace registrace(
    {"search", "POS --style normal|zrava --depth N [--batch] [--threads N]",
     "the computer's iterative deepening, one line per iteration; --batch reads positions from "
     "standard input, one a line",
     search});

}  // namespace
