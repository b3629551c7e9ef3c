// dama-engine as its users see it: the lines it prints and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/tool/spust.h"

namespace {

TEST(Nastroj, MovesOfTheStartAndOfANarrowedCapture) {
  Vysledek v = spust("moves start");
  ASSERT_EQ(v.status, 0) << v.chyby;
  EXPECT_EQ(v.radky, std::vector<std::string>{
                         R"({"moves":["G3-F4","G3-H4","E3-D4","E3-F4","C3-B4","C3-D4","A3-B4"],)"
                         R"("captures":0,"narrowed":0})"});
  v = spust("moves W:Wa3,e3:Bb4,d6,f4");
  EXPECT_EQ(v.radky, std::vector<std::string>{R"({"moves":["A3xC5"],"captures":1,"narrowed":1})"});
  v = spust("moves W:WKd4:Bc5,e5,a3 --continue d4 --back-step 9");
  EXPECT_EQ(v.radky, std::vector<std::string>{R"({"moves":["D4xB6","D4xA7"],"captures":1,"narrowed":0})"});
}

TEST(Nastroj, PerftFromTheStart) {
  const Vysledek v = spust("perft start 8");
  ASSERT_EQ(v.status, 0) << v.chyby;
  const long long uzly[] = {7, 49, 302, 1469, 7361, 36473, 177532, 828783};
  ASSERT_EQ(v.radky.size(), 8u);
  for (int d = 1; d <= 8; ++d)
    EXPECT_EQ(v.radky[d - 1],
              "{\"depth\":" + std::to_string(d) + ",\"nodes\":" + std::to_string(uzly[d - 1]) + "}");
}

TEST(Nastroj, PerftCountsACaptureSequenceAsOneMoveAndDividesByIt) {
  // A1xC3xE5 is one move; then Black has H8-G7 only.
  const Vysledek v = spust("perft W:Wa1:Bb2,d4,h8 2 --divide");
  ASSERT_EQ(v.status, 0) << v.chyby;
  EXPECT_EQ(v.radky, (std::vector<std::string>{R"({"move":"A1xC3xE5","nodes":1})",
                                               R"({"depth":1,"nodes":1})",
                                               R"({"depth":2,"nodes":1})"}));
  const Vysledek start = spust("perft start 3 --divide");
  ASSERT_EQ(start.radky.size(), 7u + 3u);
  long long soucet = 0;
  for (int i = 0; i < 7; ++i) soucet += std::stoll(start.radky[i].substr(start.radky[i].rfind(':') + 1));
  EXPECT_EQ(soucet, 302);
  EXPECT_EQ(start.radky[0].rfind(R"({"move":"G3-F4",)", 0), 0u);
}

TEST(Nastroj, SearchPrintsOneLineAnIterationAndStopsOnAWin) {
  Vysledek v = spust("search start --style normal --depth 5");
  ASSERT_EQ(v.status, 0) << v.chyby;
  ASSERT_EQ(v.radky.size(), 4u);
  EXPECT_EQ(v.radky[0],
            R"({"plies":2,"moves":[["G3-F4",128,128,24],["G3-H4",128,128,24],)"
            R"(["E3-D4",128,128,24],["E3-F4",128,128,24],["C3-B4",128,128,24],)"
            R"(["C3-D4",128,128,24],["A3-B4",128,128,24]],"nodes":7})");
  EXPECT_EQ(v.radky[3].rfind(R"({"plies":5,)", 0), 0u);
  v = spust("search W:Wc3:Bd4 --depth 9");
  EXPECT_EQ(v.radky, std::vector<std::string>{R"({"plies":2,"moves":[["C3xE5",254,254,254]],"nodes":1})"});
  v = spust("search W:Wc3:Bd4 --style zrava --depth 9");
  ASSERT_EQ(v.radky.size(), 1u);
  EXPECT_NE(v.radky[0].find(R"(["C3xE5",254,)"), std::string::npos);
}

TEST(Nastroj, SearchBatchRunsEachLineFromAFreshStart) {
  const Vysledek jedna = spust("search W:Wa3,e3:Bb4,d6,f4,h8 --depth 4");
  const Vysledek v =
      spust("search --batch --depth 4", "start\nW:Wa3,e3:Bb4,d6,f4,h8\nW:Wd4:Be5 --continue e4\n");
  EXPECT_EQ(v.status, 2);
  EXPECT_NE(v.chyby.find("line 3"), std::string::npos) << v.chyby;
  ASSERT_EQ(v.radky.size(), 3u + jedna.radky.size());
  EXPECT_EQ(v.radky[0].rfind(R"({"pos":1,"plies":2,)", 0), 0u);
  // The second position gives what it gives alone, whatever ran before it.
  for (size_t i = 0; i < jedna.radky.size(); ++i) {
    const std::string& r = v.radky[3 + i];
    const std::string bez_casu = r.substr(0, r.rfind(",\"ms\":")) + "}";
    EXPECT_EQ(bez_casu, "{\"pos\":2," + jedna.radky[i].substr(1));
  }
}

TEST(Nastroj, BenchRunsBothStylesUnlessToldOneAndEndsWithTheTotals) {
  const Vysledek obe = spust("bench --depth 3");
  ASSERT_EQ(obe.status, 0) << obe.chyby;
  const Vysledek normal = spust("bench --depth 3 --style normal");
  const Vysledek zrava = spust("bench --depth 3 --style zrava");
  ASSERT_GT(normal.radky.size(), 1u);
  // Each style's positions and its total, then the total of both.
  ASSERT_EQ(obe.radky.size(), 2 * normal.radky.size() + 1);
  const auto bez_casu = [](const std::string& r) { return r.substr(0, r.find(",\"ms\":")); };
  for (size_t i = 0; i + 1 < normal.radky.size(); ++i) {
    EXPECT_EQ(normal.radky[i].rfind(R"({"style":"normal","pos":)", 0), 0u) << normal.radky[i];
    EXPECT_EQ(bez_casu(obe.radky[i]), bez_casu(normal.radky[i]));
    EXPECT_EQ(bez_casu(obe.radky[normal.radky.size() + i]), bez_casu(zrava.radky[i]));
  }
  EXPECT_EQ(obe.radky[normal.radky.size() - 1].rfind(R"({"style":"normal","nodes":)", 0), 0u);
  for (const Vysledek* v : {&obe, &normal, &zrava}) {
    EXPECT_EQ(v->radky.back().rfind(R"({"nodes":)", 0), 0u) << v->radky.back();
    EXPECT_NE(v->radky.back().find(R"("nps":)"), std::string::npos) << v->radky.back();
  }
}

TEST(Nastroj, RefusesBadPositionsAndCommandLinesWithStatus2) {
  const std::pair<std::string, const char*> spatne[] = {
      {"moves W:Wi3:B", "does not exist"},
      {"moves W:Wb1:B", "light"},
      {"moves W:Wc3:Bc3", "twice"},
      {"moves W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3,b4:B", "more than 12"},
      {"moves W:Wd8:B", "rank 8"},
      {"moves B:W:Be1", "rank 1"},
      {"moves hello", "start"},
      {"moves W:Wc3:Bd4 --continue d4", "side to move"},
      {"moves W:Wc3:Bd4 --continue c4", "not a playable square"},
      {"moves W:Wc3:Bd4 --back-step 5", "--back-step"},
      {"search start --continue c3 --depth 4", "the piece on C3 has no capture to go on with"},
      {"moves W:WKd4:Be5 --continue d4 --back-step 9", "no capture to go on with after --back-step 9"},
      {"moves 'W:W\x1b[2J:B'", "\"W:W\\x1B[2J:B\""},
      {"dance$(printf '\\033')", "unknown command \"dance\\x1B\""},
      {"moves W:W" + std::string(5000, 'x') + ":B", "(5005 bytes)"},
      {"moves", "usage"},
      {"perft start", "usage"},
      {"perft start 0", "depth"},
      {"search start --depth 4 --style wild", "--style"},
      {"search start", "--depth"},
      {"search start --depth 4 --fast", "usage"},
      {"bench --style wild", "--style"},
      {"bench --depth 1", "--depth"},
      {"think", "--time"},
      {"think --time 0", "--time"},
      {"think --time 1 --key", "usage"},
      {"think --time 1 --rounds 0", "--rounds"},
      {"dance", "unknown command"},
  };
  for (const auto& [argumenty, chyba] : spatne) {
    const Vysledek v = spust(argumenty);
    EXPECT_EQ(v.status, 2) << argumenty;
    EXPECT_TRUE(v.radky.empty()) << argumenty;
    EXPECT_NE(v.chyby.find(chyba), std::string::npos) << argumenty << ": " << v.chyby;
    // What reaches the terminal is printable and short, however long the bad token.
    EXPECT_TRUE(std::all_of(v.chyby.begin(), v.chyby.end(), [](char c) { return c == '\n' || (c >= ' ' && c <= '~'); }))
        << v.chyby;
    EXPECT_LT(v.chyby.find('\n'), 600u);
  }
  const Vysledek napoveda = spust("--help");
  EXPECT_EQ(napoveda.status, 0);
  std::string vse;
  for (const auto& r : napoveda.radky) vse += r + "\n";
  for (const char* prikaz : {"moves", "perft", "search", "bench", "think"})
    EXPECT_NE(vse.find(prikaz), std::string::npos) << prikaz;
}

}  // namespace
