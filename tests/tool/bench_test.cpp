// The computer's judgement over the bench positions: the recorded signature, and the same
// scores for a position turned round with the colours swapped.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/tool/spust.h"

namespace {

const std::string PODPIS = std::string(DAMA_SOURCE_DIR) + "/tests/tool/bench_signature.jsonl";

std::vector<std::string> zaznamenany_podpis() {
  std::ifstream f(PODPIS);
  std::vector<std::string> radky;
  for (std::string r; std::getline(f, r);) radky.push_back(r);
  return radky;
}

// Root moves, their score triples and the nodes of every iteration, both styles: a change that
// alters how the computer plays shows here, and one that is only meant to be faster does not.
// When a change of judgement is meant, the new signature is recorded with it.
TEST(Bench, SignatureIsTheRecordedOne) {
  const std::vector<std::string> zaznam = zaznamenany_podpis();
  ASSERT_FALSE(zaznam.empty()) << PODPIS;
  // On threads the search gives the scores and node counts of one.
  for (const char* vlakna : {"", " --threads 3"}) {
    SCOPED_TRACE(std::string("bench --signature") + vlakna);
    const Vysledek v = spust(std::string("bench --signature") + vlakna);
    ASSERT_EQ(v.status, 0) << v.chyby;
    ASSERT_EQ(v.radky.size(), zaznam.size());
    // The first line that differs in full, then the numbers of all that do.
    std::string jine;
    for (size_t i = 0; i < zaznam.size(); ++i) {
      if (v.radky[i] == zaznam[i]) continue;
      if (jine.empty()) {
        EXPECT_EQ(v.radky[i], zaznam[i]) << "line " << i + 1;
      }
      jine += ' ' + std::to_string(i + 1);
    }
    EXPECT_EQ(jine, "") << "lines of " << PODPIS << " that differ; when the change of play is "
                         << "meant: dama-engine bench --signature > tests/tool/bench_signature.jsonl";
  }
}

// The position turned by 180 degrees, White's pieces made Black's and the other way round,
// and the other side to move.
std::string zrcadlo(std::string pozice) {
  if (pozice == "start")
    pozice = "W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3:Bb6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8,h8";
  // side:W<list>:B<list>
  const size_t w = pozice.find(":W"), b = pozice.find(":B");
  EXPECT_TRUE(pozice.size() > 1 && pozice[1] == ':' && w == 1 && b != std::string::npos) << pozice;
  const std::string bile = pozice.substr(3, b - 3), cerne = pozice.substr(b + 2);
  const auto otoc = [](std::string seznam) {
    for (size_t i = 0; i + 1 < seznam.size(); ++i) {
      if (seznam[i] >= 'a' && seznam[i] <= 'h') {
        seznam[i] = static_cast<char>('a' + 'h' - seznam[i]);
        seznam[i + 1] = static_cast<char>('1' + '8' - seznam[i + 1]);
      }
    }
    return seznam;
  };
  return std::string(pozice[0] == 'W' ? "B" : "W") + ":W" + otoc(cerne) + ":B" + otoc(bile);
}

// For each position of the batch and each depth, the score triple of the best root move.
std::map<std::pair<int, int>, std::string> nejlepsi_skore(const std::vector<std::string>& radky) {
  std::map<std::pair<int, int>, std::string> skore;
  for (const std::string& r : radky) {
    int k, pulty, h, p, m;
    const bool cteno = std::sscanf(r.c_str(), R"({"pos":%d,"plies":%d,"moves":[["%*[^"]",%d,%d,%d])", &k,
                                   &pulty, &h, &p, &m) == 5;
    EXPECT_TRUE(cteno) << r;
    if (cteno) skore[{k, pulty}] = std::to_string(h) + ',' + std::to_string(p) + ',' + std::to_string(m);
  }
  return skore;
}

// Of the root moves only the best one's triple is an exact value: the others are cut off at the
// bound the better ones set, in an order the turned board reverses. Which of equal moves comes
// first differs for the same reason.
TEST(Bench, AColourMirroredPositionScoresTheSame) {
  const std::string znacka = R"("position":")";
  std::string pozice, zrcadla;
  for (const std::string& r : zaznamenany_podpis()) {
    const size_t od = r.find(znacka);
    if (r.find(R"("style":"normal")") == std::string::npos || od == std::string::npos) continue;
    const std::string text = r.substr(od + znacka.size(), r.find('"', od + znacka.size()) - od - znacka.size());
    pozice += text + '\n';
    zrcadla += zrcadlo(text) + '\n';
  }
  ASSERT_FALSE(pozice.empty());
  for (const char* styl : {"normal", "zrava"}) {
    const std::string prikaz = std::string("search --batch --depth 8 --style ") + styl;
    const Vysledek puvodni = spust(prikaz, pozice);
    const Vysledek otocene = spust(prikaz, zrcadla);
    ASSERT_EQ(puvodni.status, 0) << puvodni.chyby;
    ASSERT_EQ(otocene.status, 0) << otocene.chyby;
    const auto a = nejlepsi_skore(puvodni.radky);
    const auto b = nejlepsi_skore(otocene.radky);
    EXPECT_EQ(a.size(), b.size()) << styl;
    for (const auto& [kde, skore] : a) {
      const auto j = b.find(kde);
      ASSERT_NE(j, b.end()) << styl << " position " << kde.first << " plies " << kde.second;
      EXPECT_EQ(j->second, skore) << styl << " position " << kde.first << " plies " << kde.second;
    }
  }
}

}  // namespace
