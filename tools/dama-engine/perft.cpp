// perft POS DEPTH [--divide]: the number of move sequences of each length. A capture that the
// same piece must go on with is one move, however many jumps it takes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/dnovy.h"
#include "core/hraj.h"
#include "core/stav.h"
#include "uloha.h"
#include "vypis.h"

namespace {

struct Uroven {
  plocha dej;
  ulozeni a_p, b_p;
};

// One list per move or jump on the way down: a move of d plies takes at most d levels plus
// one per captured piece.
class Perft {
 public:
  explicit Perft(int hloubka) : urovne_(hloubka + 32) {}

  // Sequences of hloubka moves; the first may continue a capture of the piece on ww.
  uint64_t pocet(int strana, int hloubka, int ss, unsigned char ww, int u) {
    if (hloubka == 0) return 1;
    unsigned char* dej = urovne_[u].dej;
    const unsigned char zuzeno = TAH(dej, strana, ss, ww);
    if (hloubka == 1 && zuzeno == 0) {
      int x = 0;
      while (dej[x] != KONEC_SEZNAMU) x += 2;
      return x / 2;
    }
    uint64_t n = 0;
    for (int x = 0; dej[x] != KONEC_SEZNAMU; x += 2)
      n += tah(strana, hloubka, dej[x], dej[x + 1], zuzeno, u);
    return n;
  }

  // Calls back with every complete first move and the sequences of hloubka moves it begins.
  void rozdel(int strana, int hloubka, int ss, unsigned char ww,
              const std::function<void(const std::string&, uint64_t)>& vypis) {
    unsigned char* dej = urovne_[0].dej;
    const unsigned char zuzeno = TAH(dej, strana, ss, ww);
    const char oddelovac = brani != 0 ? 'x' : '-';
    for (int x = 0; dej[x] != KONEC_SEZNAMU; x += 2)
      rozdel_tah(strana, hloubka, dej[x], dej[x + 1], zuzeno,
                 ctverec(dej[x]) + oddelovac + ctverec(dej[x + 1]), 0, vypis);
  }

 private:
  // Plays one entry of the list at level u and counts what follows it.
  uint64_t tah(int strana, int hloubka, unsigned char od, unsigned char ka, unsigned char zuzeno,
               int u) {
    Uroven& ur = urovne_[u];
    HRAJ(od, ka, ur.a_p, ur.b_p);
    uint64_t n = 0;
    unsigned char* dal = urovne_[u + 1].dej;
    const unsigned char dal_zuzeno = zuzeno ? TAH(dal, strana, 1, ka) : 0;
    if (zuzeno && brani != 0 && vznik == 0) {
      for (int x = 0; dal[x] != KONEC_SEZNAMU; x += 2)
        n += tah(strana, hloubka, dal[x], dal[x + 1], dal_zuzeno, u + 1);
    } else {
      n = pocet(3 - strana, hloubka - 1, 0, 0, u + 1);
    }
    for (int i = 0; ur.a_p[i] != KONEC_SEZNAMU; ++i) pole[ur.a_p[i]] = ur.b_p[i];
    return n;
  }

  void rozdel_tah(int strana, int hloubka, unsigned char od, unsigned char ka,
                  unsigned char zuzeno, const std::string& text, int u,
                  const std::function<void(const std::string&, uint64_t)>& vypis) {
    Uroven& ur = urovne_[u];
    HRAJ(od, ka, ur.a_p, ur.b_p);
    unsigned char* dal = urovne_[u + 1].dej;
    const unsigned char dal_zuzeno = zuzeno ? TAH(dal, strana, 1, ka) : 0;
    if (zuzeno && brani != 0 && vznik == 0) {
      for (int x = 0; dal[x] != KONEC_SEZNAMU; x += 2)
        rozdel_tah(strana, hloubka, dal[x], dal[x + 1], dal_zuzeno, text + 'x' + ctverec(dal[x + 1]),
                   u + 1, vypis);
    } else {
      vypis(text, pocet(3 - strana, hloubka - 1, 0, 0, u + 1));
    }
    for (int i = 0; ur.a_p[i] != KONEC_SEZNAMU; ++i) pole[ur.a_p[i]] = ur.b_p[i];
  }

  std::vector<Uroven> urovne_;
};

int perft(const Argumenty& args) {
  VolbyPozice volby;
  std::vector<std::string> volne;
  bool rozdelit = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (volby.vezmi(args, i)) continue;
    if (args[i] == "--divide") {
      rozdelit = true;
      continue;
    }
    if (args[i].starts_with("--")) throw ChybaPouziti("unknown option " + citace(args[i]));
    volne.push_back(args[i]);
  }
  if (volne.size() != 2) throw ChybaPouziti("a position and a depth are needed");
  const int hloubka = cislo(volne[1], 1, 30, "the depth");
  const Uloha uloha = precti_ulohu(volne[0], volby);
  priprav(uloha);
  const int strana = hrac, ss = brani_3;
  const unsigned char ww = static_cast<unsigned char>(vvv);
  const int zpet = stary_smer;
  Perft perft(hloubka);
  if (rozdelit) {
    perft.rozdel(strana, hloubka, ss, ww, [](const std::string& tah, uint64_t n) {
      na_vystup("{\"move\":\"" + tah + "\",\"nodes\":" + std::to_string(n) + "}\n");
    });
  }
  for (int d = 1; d <= hloubka; ++d) {
    stary_smer = zpet;
    na_vystup("{\"depth\":" + std::to_string(d) +
              ",\"nodes\":" + std::to_string(perft.pocet(strana, d, ss, ww, 0)) + "}\n");
  }
  return 0;
}

const Registrace registrace({"perft", "POS DEPTH [--divide]",
                             "the number of move sequences of each length up to DEPTH", perft});

}  // namespace
