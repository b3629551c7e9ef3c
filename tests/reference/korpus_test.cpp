// The engine's iterative deepening, searched as dama-engine search runs it, against the
// reference on every position of the corpus, on several thread counts: each iteration's root
// order, every score triple and the node count must agree; and the game's judgement of which of
// them are an opening, whose move the computer draws instead of searching.
//
// The corpus is split into parts, each a test of its own, so that ctest runs them side by side.
// Environment (a wider run, scripts/reference-deep.sh):
//   DAMA_REFERENCE_POSITIONS  positions (default 3000)
//   DAMA_REFERENCE_DEPTH      plies of the deepest iteration, two more for a capture under way
//                             (default 7)
//   DAMA_REFERENCE_THREADS    thread counts, "1,2,3,8,3+,8!" by default; "+" has every task of
//                             a depth's own split hand on its moves after its first child, "!"
//                             the threads work first for the root move awaited, as once the
//                             time is up
//   DAMA_REFERENCE_SEED       the games' seed (default 1)
//   DAMA_REFERENCE_PARTS      parts of the corpus (default 4)
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/stav.h"
#include "display/zaznam.h"
#include "engine/hledani.h"
#include "engine/vlakna.h"
#include "engine/vlakna_zkousky.h"
#include "tests/reference/korpus.h"
#include "tests/reference/reference.h"
#include "tools/dama-engine/uloha.h"

namespace {

int cislo(const char* jmeno, int vychozi) {
  const char* v = std::getenv(jmeno);
  return v != nullptr && *v != '\0' ? std::atoi(v) : vychozi;
}

struct Vlakna {
  int n;
  bool vzdy;   // every task hands on its moves (rozdelovat_vzdy)
  bool spech;  // the root move awaited first (spechat_vzdy)
};

std::vector<Vlakna> vlakna_hledani() {
  const char* v = std::getenv("DAMA_REFERENCE_THREADS");
  std::stringstream s(v != nullptr && *v != '\0' ? v : "1,2,3,8,3+,8!");
  std::vector<Vlakna> n;
  for (std::string cast; std::getline(s, cast, ',');)
    n.push_back({std::stoi(cast), cast.find('+') != std::string::npos,
                 cast.find('!') != std::string::npos});
  return n;
}

const int POZIC = cislo("DAMA_REFERENCE_POSITIONS", 3000);
const int PULTY = cislo("DAMA_REFERENCE_DEPTH", 7);
const int CASTI = cislo("DAMA_REFERENCE_PARTS", 4);
const unsigned long long SEMENO = static_cast<unsigned long long>(cislo("DAMA_REFERENCE_SEED", 1));

// A capture under way, where the engine was found wrong, is searched two plies deeper; there are
// few of them.
int pulty(const vzor::Uloha& u) { return u.brani_3 != 0 ? PULTY + 2 : PULTY; }

// The corpus is made once a process; each part takes every CASTI-th position.
const std::vector<korpus::Polozka>& vsechny() {
  static const std::vector<korpus::Polozka> k = korpus::vytvor(POZIC, SEMENO);
  return k;
}

// The engine's search of the position, set up by dama-engine's own code from the text its
// command line would give.
std::vector<vzor::Iterace> hledej(const vzor::Uloha& u, Vlakna vlakna) {
  VolbyPozice volby;
  if (u.brani_3 != 0) volby.pokracovat = korpus::ctverec(u.vvv);
  volby.zpet = std::to_string(u.stary_smer);
  priprav(precti_ulohu(korpus::text(u), volby));
  nastav_vlakna(vlakna.n);
  rozdelovat_vzdy(vlakna.vzdy);
  spechat_vzdy(vlakna.spech);
  std::vector<vzor::Iterace> v;
  prohledej(zadani(u.styl, u.max_pulty), [&](const Iterace& it) {
    vzor::Iterace r{it.pulty, it.brani, {}, {}, it.uzly};
    for (int x = 0; it.dej[x] != 99; x += 2) {
      r.dej.insert(r.dej.end(), {it.dej[x], it.dej[x + 1]});
      r.trojice.push_back({it.hodnoceni[x], it.pozice[x], it.material[x]});
    }
    v.push_back(std::move(r));
  });
  rozdelovat_vzdy(false);
  spechat_vzdy(false);
  return v;
}

// The first iteration that differs, as the reference and the engine print it; empty when none.
std::string rozdil(const std::vector<vzor::Iterace>& vzor_, const std::vector<vzor::Iterace>& motor) {
  for (size_t i = 0; i < vzor_.size() || i < motor.size(); ++i) {
    const std::string a = i < vzor_.size() ? korpus::radek(vzor_[i]) : "(no iteration)";
    const std::string b = i < motor.size() ? korpus::radek(motor[i]) : "(no iteration)";
    if (a != b) return "    reference: " + a + "\n    engine:    " + b + "\n";
  }
  return {};
}

std::string druhy(unsigned d) {
  std::string t;
  for (int k = 0; k < korpus::POCET_DRUHU; ++k)
    if ((d >> k & 1) != 0) {
      if (!t.empty()) t += ", ";
      t += korpus::jmeno(korpus::Druh(k));
    }
  return t;
}

struct Soucty {
  int pozic[korpus::POCET_DRUHU] = {};
  int srovnani[korpus::POCET_DRUHU] = {};
  int rozdilu[korpus::POCET_DRUHU] = {};
};

// Every part prints its counts by kind on lines of their own, which the deep script adds up.
void vypis(int cast, const Soucty& s, int pozic, int srovnani, int rozdilu, double sekund) {
  for (int k = 0; k < korpus::POCET_DRUHU; ++k)
    std::printf("REFERENCE part=%d kind=\"%s\" positions=%d comparisons=%d mismatches=%d\n", cast,
                korpus::jmeno(korpus::Druh(k)), s.pozic[k], s.srovnani[k], s.rozdilu[k]);
  std::printf("REFERENCE part=%d kind=\"all\" positions=%d comparisons=%d mismatches=%d seconds=%.1f\n",
              cast, pozic, srovnani, rozdilu, sekund);
}

class Premysleni : public ::testing::TestWithParam<int> {};

TEST_P(Premysleni, SearchesEveryPositionAsTheReferenceDoes) {
  const auto zacatek = std::chrono::steady_clock::now();
  const int cast = GetParam();
  const std::vector<Vlakna> vlakna = vlakna_hledani();
  Soucty soucty;
  int pozic = 0, srovnani = 0, rozdilu = 0;
  std::string zprava;
  constexpr int VYPSANYCH = 12;  // mismatches shown in full; the counts cover them all
  for (size_t i = cast; i < vsechny().size(); i += CASTI) {
    const korpus::Polozka& p = vsechny()[i];
    vzor::Uloha u = p.uloha;
    u.max_pulty = pulty(u);
    const std::vector<vzor::Iterace> ocekavane = vzor::premysleni(u);
    ++pozic;
    for (int k = 0; k < korpus::POCET_DRUHU; ++k) soucty.pozic[k] += p.druhy >> k & 1;
    for (const Vlakna& n : vlakna) {
      const std::string r = rozdil(ocekavane, hledej(u, n));
      ++srovnani;
      for (int k = 0; k < korpus::POCET_DRUHU; ++k) {
        soucty.srovnani[k] += p.druhy >> k & 1;
        soucty.rozdilu[k] += (p.druhy >> k & 1) != 0 && !r.empty();
      }
      if (r.empty()) continue;
      if (++rozdilu <= VYPSANYCH)
        zprava += "  " + korpus::text(u) + " (" + druhy(p.druhy) + "), " + std::to_string(n.n) +
                  " threads" + (n.vzdy ? ", every task handing on its moves" : "") +
                  (n.spech ? ", the root move awaited first" : "") + ":\n    " +
                  korpus::prikaz(u, u.max_pulty, n.n) + "\n" + r;
    }
  }
  const double sekund =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - zacatek).count();
  vypis(cast, soucty, pozic, srovnani, rozdilu, sekund);
  EXPECT_EQ(rozdilu, 0) << rozdilu << " of " << srovnani << " searches differ from the reference"
                        << (rozdilu > VYPSANYCH ? "; the first of them" : "") << ":\n"
                        << zprava;
}

INSTANTIATE_TEST_SUITE_P(Korpus, Premysleni, ::testing::Range(0, CASTI));

// The game's own judgement of the opening, from the state its turn reads, is the reference's on
// every position: the openings of games from the start are drawn, a set-up ending's first two
// moves and every move past an opening searched.
TEST(Korpus, TheGameDrawsTheOpeningMovesTheReferenceDraws) {
  std::vector<unsigned char> zaznam(VELIKOST_VRATIT);
  unsigned char* const puvodni = vratit;
  vratit = zaznam.data();
  int rozdilu = 0;
  std::string zprava;
  for (const korpus::Polozka& p : vsechny()) {
    const vzor::Uloha& u = p.uloha;
    std::memcpy(pole, u.deska, 83);
    hrac = u.hrac;
    u_vratit = u.snimku * SNIMEK;
    std::memcpy(vratit, u.prvni_snimek, SNIMEK);
    const bool vzor_ = vzor::zahajeni(u);
    if (zahajeni() != vzor_ && ++rozdilu <= 12)
      zprava += "  " + korpus::text(u) + " with " + std::to_string(u.snimku) + " snapshots: the " +
                (vzor_ ? "reference" : "game") + " draws\n";
  }
  vratit = puvodni;
  u_vratit = 0;
  EXPECT_EQ(rozdilu, 0) << zprava;
}

// What the corpus holds, by kind, so that a change to the games that loses a kind shows.
TEST(Korpus, HoldsEveryKindOfPosition) {
  int pocet[korpus::POCET_DRUHU] = {};
  for (const korpus::Polozka& p : vsechny())
    for (int k = 0; k < korpus::POCET_DRUHU; ++k) pocet[k] += p.druhy >> k & 1;
  std::printf("corpus of %zu positions (seed %llu):\n", vsechny().size(), SEMENO);
  for (int k = 0; k < korpus::POCET_DRUHU; ++k) {
    std::printf("  %-20s %d\n", korpus::jmeno(korpus::Druh(k)), pocet[k]);
    EXPECT_GT(pocet[k], 0) << korpus::jmeno(korpus::Druh(k));
  }
  EXPECT_EQ(static_cast<int>(vsechny().size()), POZIC);
}

}  // namespace
