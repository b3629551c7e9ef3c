// think --time S [--key MS] [--rounds R] [--style normal|zrava] [--threads N]: the computer's
// thinking as the game runs it against a player, on the wall clock, over a fixed set of middle
// games and endings. A benchmark of how long a thought takes, and how soon a key ends one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "core/stav.h"
#include "engine/hooky.h"
#include "platform/headless.h"
#include "uloha.h"
#include "vypis.h"

namespace {

constexpr const char* sada[] = {
    "W:Wa1,c1,e1,g1,b2,d2,a3,c3,e3,g3,d4,h4:Be5,g5,b6,d6,f6,h6,a7,e7,b8,d8,f8,h8",
    "W:Wa1,c1,e1,g1,b2,d2,f2,h2,g3,b4,f4,a5:Bh4,e5,b6,d6,f6,a7,c7,g7,b8,d8,f8,h8",
    "W:Wa1,c1,e1,g1,f2,h2,a3,c3,e3,g3,b4,f4:Ba5,e5,b6,d6,f6,h6,a7,g7,b8,d8,f8,h8",
    "W:Wa1,c1,e1,g1,b2,d2,f2,h2,e3,f4,a5:Bh4,b6,d6,h6,a7,c7,g7,b8,d8,f8,h8",
    "W:Wa1,c1,e1,g1,a3,c3,e3,g3,d4,h4:Ba5,c5,g5,f6,h6,a7,b8,d8,f8,h8",
    "W:Wa1,e1,g1,b2,d2,f2,h2,f4:Bd4,h6,a7,c7,e7,b8,f8,h8",
    "W:Wa1,c1,e1,g1,f2,a3,c3,f4:Ba5,d6,h6,a7,b8,d8,f8,h8",
    "W:Wa1,e1,g1,f2,Kh2,e3:Ba3,g3,f6,h6,a7,h8",
    "W:WKc1,Kg1,e3,a5:BKh8,Kb8,d6,f6",  // two kings a side
    "W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3:Bb6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8,h8",
};

using Hodiny = std::chrono::steady_clock;
Hodiny::time_point klavesa;  // when the key comes
bool po_klavese() { return Hodiny::now() >= klavesa; }

// The middle value and the one nine tenths of the way up.
std::string souhrn(std::vector<double> s) {
  std::sort(s.begin(), s.end());
  const auto podil = [&](double p) {
    return s[std::min(s.size() - 1, static_cast<size_t>(p * (s.size() - 1) + 0.5))];
  };
  char r[80];
  std::snprintf(r, sizeof r, "\"median\":%.3f,\"p90\":%.3f", podil(0.5), podil(0.9));
  return r;
}

int think(const Argumenty& args) {
  int sekund = 0, po_ms = -1, kol = 1, styl_hry = STYL_NORMAL;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (vezmi_vlakna(args, i)) continue;
    if (i + 1 >= args.size()) throw ChybaPouziti("unexpected " + citace(a));
    if (a == "--time") {
      sekund = cislo(args[++i], 1, 59, "--time");
    } else if (a == "--key") {
      po_ms = cislo(args[++i], 0, 600000, "--key");
    } else if (a == "--rounds") {
      kol = cislo(args[++i], 1, 100, "--rounds");
    } else if (a == "--style") {
      const std::string& v = args[++i];
      if (v != "normal" && v != "zrava")
        throw ChybaPouziti("--style must be normal or zrava, not " + citace(v));
      styl_hry = v == "normal" ? STYL_NORMAL : STYL_ZRAVA;
    } else {
      throw ChybaPouziti("unexpected " + citace(a));
    }
  }
  if (sekund == 0) throw ChybaPouziti("--time is needed");
  headless::use_real_time(true);
  std::vector<double> casy, zpozdeni;
  // A thought's time varies from run to run by where the time falls among the root moves'
  // ends: more rounds give figures that vary less.
  for (int kolo = 0; kolo < kol; ++kolo) {
    for (size_t k = 0; k < std::size(sada); ++k) {
      priprav(precti_ulohu(sada[k], {}));
      Zadani z = zadani(styl_hry, 99);
      z.sekundy = sekund;
      const auto zacatek = Hodiny::now();
      klavesa = po_ms >= 0 ? zacatek + std::chrono::milliseconds(po_ms)
                           : Hodiny::time_point::max();
      hooky.zastavit = po_klavese;
      prohledej(z);
      const auto konec_mysleni = Hodiny::now();
      const double s = std::chrono::duration<double>(konec_mysleni - zacatek).count();
      casy.push_back(s);
      std::string radek = "{\"pos\":" + std::to_string(k + 1) + ",\"plies\":" +
                          std::to_string(obtiz[0] - '0' + 1) + ",\"s\":" + std::to_string(s);
      if (po_ms >= 0 && konec_mysleni >= klavesa) {
        const double d = std::chrono::duration<double>(konec_mysleni - klavesa).count();
        zpozdeni.push_back(d);
        radek += ",\"after_key_s\":" + std::to_string(d);
      }
      na_vystup(radek + "}\n");
    }
  }
  std::string r = "{\"time\":{" + souhrn(casy) + "}";
  if (!zpozdeni.empty()) r += ",\"after_key\":{" + souhrn(zpozdeni) + "}";
  na_vystup(r + "}\n");
  return 0;
}

const Registrace registrace(
    {"think", "--time S [--key MS] [--rounds R] [--style normal|zrava] [--threads N]",
     "the computer's thinking as the game runs it, S seconds a move on the wall clock, over a "
     "fixed set of middle games and endings, R times (once unless --rounds says): each line "
     "gives a thought's time and depth, the last the median and 90th percentile of them all; "
     "--key presses a key MS after each thought begins and adds how long the thought then "
     "took to end (positions whose thought ended before the key are left out of that)",
     think});

}  // namespace
