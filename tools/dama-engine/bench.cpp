// bench [--style normal|zrava|both] [--depth N] [--signature]: a fixed set of positions from
// games, searched in each style. Timed, the last line gives the nodes a second; with
// --signature, the search's results at a fixed depth instead, with no times, for comparing
// with the recorded ones.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/stav.h"
#include "engine/hledani.h"
#include "uloha.h"
#include "vypis.h"

namespace {

struct Mereni {
  const char* pozice;
  int pulty[2];  // normal, zrava: deep enough for a good fraction of a second
};

// From the opening to king endings, with captures on the way. The zrava search cuts off
// sooner, so it goes deeper in the same time.
constexpr Mereni sada[] = {
    {"start", {12, 13}},
    {"W:Wa1,c1,e1,g1,b2,d2,a3,c3,e3,g3,d4,h4:Be5,g5,b6,d6,f6,h6,a7,e7,b8,d8,f8,h8", {13, 14}},
    {"W:Wa1,c1,e1,g1,b2,d2,f2,h2,g3,b4,f4,a5:Bh4,e5,b6,d6,f6,a7,c7,g7,b8,d8,f8,h8", {13, 15}},
    {"W:Wa1,c1,e1,g1,f2,h2,a3,c3,e3,g3,b4,f4:Ba5,e5,b6,d6,f6,h6,a7,g7,b8,d8,f8,h8", {12, 15}},
    {"W:Wa1,c1,e1,g1,b2,d2,f2,a3,c3,f4:Be5,b6,h6,a7,c7,e7,b8,d8,f8,h8", {13, 14}},
    {"W:Wa1,c1,e1,g1,b2,d2,f2,h2,e3,f4,a5:Bh4,b6,d6,h6,a7,c7,g7,b8,d8,f8,h8", {12, 15}},
    {"W:Wa1,c1,e1,g1,a3,c3,e3,g3,d4,h4:Ba5,c5,g5,f6,h6,a7,b8,d8,f8,h8", {12, 15}},
    {"W:Wa1,c1,e1,g1,d2,f2,h2,a3,b4,f4,a5:Bd4,h4,c5,e5,d6,a7,c7,g7,b8,f8,h8", {12, 14}},
    {"W:Wa1,e1,g1,b2,d2,f2,h2,f4:Bd4,h6,a7,c7,e7,b8,f8,h8", {11, 13}},
    {"W:Wa1,c1,e1,g1,f2,c3,e3,g3:Bh4,a5,e5,g5,d6,f6,f8,h8", {12, 14}},
    {"W:Wa1,c1,e1,g1,f2,a3,c3,f4:Ba5,d6,h6,a7,b8,d8,f8,h8", {10, 13}},
    {"W:Wa1,c1,e1,g1,a3,f4,h4,e5:Bd4,a5,c5,h6,b8,d8,f8,h8", {10, 11}},
    {"W:Wa1,c1,g1,d2,a3,e3,g3,h4:Ba5,c5,g5,f6,h6,e7,d8,h8", {12, 12}},
    {"W:Wa1,c1,e1,g1,f2,c5,h6:Bg3,d4,h4,a5,f6,a7,f8,h8", {11, 13}},
    {"W:Wa1,b2,a3,c3,e3,g3,b4:Bh4,a5,c5,b6,d6,g7,d8", {14, 14}},
    {"W:Wa1,c1,a3,c3,e3,f4,h4:Ba5,c5,g5,f6,h6,c7,h8", {13, 10}},
    {"W:Wa1,e1,g1,f2,Kh2,e3:Ba3,g3,f6,h6,a7,h8", {14, 16}},
    {"W:Wa1,h2,a3,g3,g7:Bd2,e3,h6,b8", {10, 10}},
    {"W:Wc1,b2,h4,Ke5,h6:Ba5,Kc5,f8", {9, 10}},
    {"W:Wa1,g1,Kd8:BKe1,a3,g3", {10, 10}},
    {"W:WKc3,g7:Ba5,Kh6,f8", {10, 10}},
};

struct Styl {
  const char* jmeno;
  int styl;
  int sloupec;  // in Mereni::pulty
};
constexpr Styl styly[] = {{"normal", 11, 0}, {"zrava", 36, 1}};

// Deep enough for every ply routine to run, shallow enough for the sanitizer builds.
constexpr int PULTY_PODPISU = 8;

struct Celkem {
  unsigned long long uzlu = 0;
  double ms = 0;
  std::string radek(const std::string& predpona) const {
    char r[160];
    std::snprintf(r, sizeof r, "{%s\"nodes\":%llu,\"ms\":%.0f,\"nps\":%.0f}\n", predpona.c_str(), uzlu, ms,
                  ms > 0 ? uzlu * 1000.0 / ms : 0.0);
    return r;
  }
};

int bench(const Argumenty& args) {
  int hloubka = 0;
  bool podpis = false;
  std::vector<Styl> vybrane(std::begin(styly), std::end(styly));
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (vezmi_vlakna(args, i)) {
    } else if (a == "--signature") {
      podpis = true;
    } else if (a == "--depth" && i + 1 < args.size()) {
      hloubka = cislo(args[++i], 2, 18, "--depth");
    } else if (a == "--style" && i + 1 < args.size()) {
      const std::string& v = args[++i];
      if (v != "both") {
        std::erase_if(vybrane, [&](const Styl& s) { return v != s.jmeno; });
        if (vybrane.empty()) throw ChybaPouziti("--style must be normal, zrava or both, not " + citace(v));
      }
    } else {
      throw ChybaPouziti("unexpected " + citace(a));
    }
  }
  if (podpis && hloubka == 0) hloubka = PULTY_PODPISU;
  Celkem vse;
  for (const Styl& s : vybrane) {
    Celkem styl_celkem;
    int k = 0;
    for (const Mereni& m : sada) {
      priprav(precti_ulohu(m.pozice, {}));
      const std::string predpona =
          std::string("\"style\":\"") + s.jmeno + "\",\"pos\":" + std::to_string(++k) + ',';
      unsigned long long uzlu = 0;
      std::string uzly_iteraci, posledni;
      const auto zacatek = std::chrono::steady_clock::now();
      const int pulty = hloubka != 0 ? hloubka : m.pulty[s.sloupec];
      prohledej(zadani(s.styl, pulty), [&](const Iterace& it) {
        uzlu += it.uzly;
        if (!podpis) return;
        if (!uzly_iteraci.empty()) uzly_iteraci += ',';
        uzly_iteraci += std::to_string(it.uzly);
        posledni = radek_iterace(it);
      });
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - zacatek).count();
      styl_celkem.uzlu += uzlu;
      styl_celkem.ms += ms;
      if (podpis) {
        na_vystup("{" + predpona + "\"position\":\"" + m.pozice + "\"," + posledni +
                  ",\"nodes_by_plies\":[" + uzly_iteraci + "]}\n");
      } else {
        char r[200];
        std::snprintf(r, sizeof r, "{%s\"nodes\":%llu,\"ms\":%.0f}\n", predpona.c_str(), uzlu, ms);
        na_vystup(r);
      }
    }
    if (!podpis && vybrane.size() > 1)
      na_vystup(styl_celkem.radek(std::string("\"style\":\"") + s.jmeno + "\","));
    vse.uzlu += styl_celkem.uzlu;
    vse.ms += styl_celkem.ms;
  }
  if (!podpis) na_vystup(vse.radek(""));
  return 0;
}

const Registrace registrace(
    {"bench", "[--style normal|zrava|both] [--depth N] [--signature] [--threads N]",
     "searches a fixed set of positions in each style (both unless --style says one); the last "
     "line gives the totals and the nodes a second. --signature prints each search's root "
     "moves, score triples and nodes at a fixed depth (8 plies unless --depth says) and no times",
     bench});

}  // namespace
