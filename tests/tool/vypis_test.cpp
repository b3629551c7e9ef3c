// Output that standard output does not take is an error of every command: a full disk, a
// closed standard output, a pipe whose reader has gone. The command stops at the first line
// lost, says so in one line on standard error and ends with status 3; one that writes nothing
// there loses nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/tool/spust.h"

namespace {

struct Prikaz {
  const char* nazev;
  const char* argumenty;  // SAVED stands for a saved game's path
  const char* vstup = "";
  bool pise = true;  // writes to standard output
};

// The long ones (perft to 30, search to 18 plies, 1000 games) end only by stopping at the
// first line.
const Prikaz prikazy[] = {
    {"help", "--help"},
    {"moves", "moves start"},
    {"perft", "perft start 30"},
    {"perft_divide", "perft start 3 --divide"},
    {"search", "search start --depth 18 --threads 1"},
    {"search_batch", "search --batch --depth 18 --threads 1", "start\nstart\n"},
    {"bench", "bench --depth 2 --threads 1"},
    {"think", "think --time 1 --key 0 --threads 1"},
    {"selfplay", "selfplay --games 1000 --threads 1"},
    {"pdn", "pdn SAVED"},
    {"dat", "dat W:Wc3:Bd6 -o SAVED", "", false},  // to a file only
};

struct Ztrata {
  const char* nazev;
  const char* presmerovani;  // empty: a pipe whose reader has gone
  const char* proc;          // what the line says
};

const Ztrata ztraty[] = {
    {"full", ">/dev/full", "standard output takes no more: No space left on device"},
    {"closed", ">&-", "standard output is closed"},
    {"pipe", "", "nothing reads standard output any more"},
};

void PrintTo(const Prikaz& p, std::ostream* os) { *os << p.argumenty; }
void PrintTo(const Ztrata& z, std::ostream* os) { *os << z.nazev; }

// The command line with its output lost the way given.
Vysledek se_ztratou(std::string argumenty, const Ztrata& ztrata, const std::string& vstup = "") {
  if (*ztrata.presmerovani != '\0') return spust(argumenty + " " + ztrata.presmerovani, vstup);
  int roura[2];
  if (pipe(roura) != 0) return {-1, {}, "no pipe"};
  close(roura[0]);
  const Vysledek v = roura[1] <= 9 ? spust(argumenty + " >&" + std::to_string(roura[1]), vstup)
                                   : Vysledek{-1, {}, "the shell takes one digit"};
  close(roura[1]);
  return v;
}

class Vypis : public ::testing::TestWithParam<std::tuple<Prikaz, Ztrata>> {
 protected:
  const ScratchFolder slozka_{"dama-vystup"};
};

TEST_P(Vypis, ALostOutputStopsTheCommandWithOneLineAndStatus3) {
  const auto& [prikaz, ztrata] = GetParam();
  ASSERT_FALSE(slozka_.path().empty());
  const std::string ulozena = (slozka_.path() / "TARVIK.DAT").string();
  ASSERT_EQ(0, spust("dat start -o " + ulozena).status);
  std::string argumenty = prikaz.argumenty;
  if (const size_t kde = argumenty.find("SAVED"); kde != std::string::npos)
    argumenty.replace(kde, 5, ulozena);

  const Vysledek v = se_ztratou(argumenty, ztrata, prikaz.vstup);
  if (!prikaz.pise) {
    EXPECT_EQ(0, v.status) << v.chyby;
    EXPECT_EQ("", v.chyby);
    const std::vector<std::string> pdn = spust("pdn " + ulozena).radky;
    EXPECT_NE(std::find(pdn.begin(), pdn.end(), "[FEN \"W:Wc3:Bd6\"]"), pdn.end())
        << "the game written";
    return;
  }
  EXPECT_EQ(3, v.status) << v.chyby;
  const std::string jmeno = argumenty.substr(0, argumenty.find(' '));
  EXPECT_EQ("dama-engine " + jmeno + ": " + ztrata.proc + "\n", v.chyby);
}

INSTANTIATE_TEST_SUITE_P(
    Prikazy, Vypis, ::testing::Combine(::testing::ValuesIn(prikazy), ::testing::ValuesIn(ztraty)),
    [](const auto& i) {
      return std::string(std::get<0>(i.param).nazev) + "_" + std::get<1>(i.param).nazev;
    });

}  // namespace
