// bench [--depth N]: a fixed set of positions from games, searched in the normal style; the
// last line gives the nodes a second.
#include <chrono>
#include <cstdio>

#include "core/stav.h"
#include "hledani.h"
#include "uloha.h"

namespace {

struct Mereni {
  const char* pozice;
  int pulty;  // deep enough for a good fraction of a second
};

// From the opening to king endings, with captures on the way.
constexpr Mereni sada[] = {
    {"start", 12},
    {"W:Wa1,c1,e1,g1,b2,d2,a3,c3,e3,g3,d4,h4:Be5,g5,b6,d6,f6,h6,a7,e7,b8,d8,f8,h8", 13},
    {"W:Wa1,c1,e1,g1,b2,d2,f2,h2,g3,b4,f4,a5:Bh4,e5,b6,d6,f6,a7,c7,g7,b8,d8,f8,h8", 13},
    {"W:Wa1,c1,e1,g1,f2,h2,a3,c3,e3,g3,b4,f4:Ba5,e5,b6,d6,f6,h6,a7,g7,b8,d8,f8,h8", 12},
    {"W:Wa1,c1,e1,g1,b2,d2,f2,a3,c3,f4:Be5,b6,h6,a7,c7,e7,b8,d8,f8,h8", 13},
    {"W:Wa1,c1,e1,g1,b2,d2,f2,h2,e3,f4,a5:Bh4,b6,d6,h6,a7,c7,g7,b8,d8,f8,h8", 12},
    {"W:Wa1,c1,e1,g1,a3,c3,e3,g3,d4,h4:Ba5,c5,g5,f6,h6,a7,b8,d8,f8,h8", 12},
    {"W:Wa1,c1,e1,g1,d2,f2,h2,a3,b4,f4,a5:Bd4,h4,c5,e5,d6,a7,c7,g7,b8,f8,h8", 12},
    {"W:Wa1,e1,g1,b2,d2,f2,h2,f4:Bd4,h6,a7,c7,e7,b8,f8,h8", 11},
    {"W:Wa1,c1,e1,g1,f2,c3,e3,g3:Bh4,a5,e5,g5,d6,f6,f8,h8", 12},
    {"W:Wa1,c1,e1,g1,f2,a3,c3,f4:Ba5,d6,h6,a7,b8,d8,f8,h8", 10},
    {"W:Wa1,c1,e1,g1,a3,f4,h4,e5:Bd4,a5,c5,h6,b8,d8,f8,h8", 10},
    {"W:Wa1,c1,g1,d2,a3,e3,g3,h4:Ba5,c5,g5,f6,h6,e7,d8,h8", 12},
    {"W:Wa1,c1,e1,g1,f2,c5,h6:Bg3,d4,h4,a5,f6,a7,f8,h8", 11},
    {"W:Wa1,b2,a3,c3,e3,g3,b4:Bh4,a5,c5,b6,d6,g7,d8", 14},
    {"W:Wa1,c1,a3,c3,e3,f4,h4:Ba5,c5,g5,f6,h6,c7,h8", 13},
    {"W:Wa1,e1,g1,f2,Kh2,e3:Ba3,g3,f6,h6,a7,h8", 14},
    {"W:Wa1,h2,a3,g3,g7:Bd2,e3,h6,b8", 10},
    {"W:Wc1,b2,h4,Ke5,h6:Ba5,Kc5,f8", 9},
    {"W:Wa1,g1,Kd8:BKe1,a3,g3", 10},
    {"W:WKc3,g7:Ba5,Kh6,f8", 10},
};

int bench(const Argumenty& args) {
  int hloubka = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--depth" || i + 1 >= args.size())
      throw ChybaPouziti("unexpected \"" + args[i] + "\"");
    hloubka = cislo(args[++i], 2, 18, "--depth");
  }
  unsigned long long celkem_uzlu = 0;
  double celkem_ms = 0;
  int k = 0;
  for (const Mereni& m : sada) {
    priprav(precti_ulohu(m.pozice, {}));
    styl = 11;
    unsigned long long uzlu = 0;
    const auto zacatek = std::chrono::steady_clock::now();
    prohledej(hloubka != 0 ? hloubka : m.pulty, [&](const Iterace& it) { uzlu += it.uzly; });
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - zacatek).count();
    celkem_uzlu += uzlu;
    celkem_ms += ms;
    std::printf("{\"pos\":%d,\"nodes\":%llu,\"ms\":%.0f}\n", ++k, uzlu, ms);
    std::fflush(stdout);
  }
  std::printf("{\"nodes\":%llu,\"ms\":%.0f,\"nps\":%.0f}\n", celkem_uzlu, celkem_ms,
              celkem_ms > 0 ? celkem_uzlu * 1000.0 / celkem_ms : 0.0);
  return 0;
}

const Registrace registrace({"bench", "[--depth N]",
                             "searches a fixed set of positions; the last line gives the totals "
                             "and the nodes a second",
                             bench});

}  // namespace
