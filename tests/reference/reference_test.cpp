// The reference itself, before it judges anything: the rules' worked cases, and the search on
// the positions whose results the engine's bench recorded.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/notace.h"
#include "tests/reference/korpus.h"
#include "tests/reference/reference.h"

namespace {

vzor::Uloha uloha(const std::string& text, int styl = 11) {
  const CteniPozice cteni = precti_pozici(text);
  EXPECT_TRUE(cteni.pozice.has_value()) << text << ": " << cteni.chyba;
  vzor::Uloha u;
  if (!cteni.pozice) return u;
  std::memcpy(u.deska, cteni.pozice->deska, 83);
  u.hrac = cteni.pozice->strana;
  u.styl = styl;
  return u;
}

std::string text_ctverce(int s) {
  return {static_cast<char>('A' + (s - 9) % 8), static_cast<char>('1' + (s - 9) / 8)};
}

// A move list as "C3-D4" texts ("C3xE5" when it holds captures), in list order.
std::string texty(const unsigned char* dej) {
  std::string t;
  for (int x = 0; dej[x] != 99; x += 2) {
    if (x > 0) t += ' ';
    t += text_ctverce(dej[x]) + (vzor::brani != 0 ? 'x' : '-') + text_ctverce(dej[x + 1]);
  }
  return t;
}

TEST(Vzor, TahListsTheMovesTheRulesAllowInTheirOrder) {
  struct Pripad {
    const char* pozice;
    int brani_4;
    unsigned char aaa;
    int stary_smer;
    const char* tahy;
    int brani;
    unsigned char vysledek;
  } const pripady[] = {
      {"start", 0, 0, 0, "G3-F4 G3-H4 E3-D4 E3-F4 C3-B4 C3-D4 A3-B4", 0, 0},
      {"B:W:B", 0, 0, 0, "", 0, 0},
      {"B:Wa1:Bb6,d6,f6,h6", 0, 0, 0, "B6-C5 B6-A5 D6-E5 D6-C5 F6-G5 F6-E5 H6-G5", 0, 0},
      // Men capture forward only; two pieces in a row are never jumped.
      {"W:Wd4:Bc3", 0, 0, 0, "D4-C5 D4-E5", 0, 0},
      {"W:WKa1:Bc3,d4", 0, 0, 0, "A1-B2", 0, 0},
      // The king captures from afar, before the man can; only E5 lets it capture again.
      {"W:WKa1,e3:Bc3,f4", 0, 0, 0, "A1xE5", 1, 1},
      // The capture that crowns goes no further, so the one that does goes first.
      {"W:Wb6,e3:Bc7,f4,f6", 0, 0, 0, "E3xG5", 1, 1},
      {"W:Wb6:Bc7,e7", 0, 0, 0, "B6xD8", 1, 0},
      // A king going on with a capture never looks back the way it came.
      {"B:Wd2,e5:BKc3", 0, 0, 0, "C3xF6 C3xG7 C3xH8 C3xE1", 1, 0},
      {"B:Wd2,e5:BKc3", 1, 27, 9, "C3xE1", 1, 0},
      {"B:Wd2,e5:BKc3", 1, 27, -7, "C3xF6 C3xG7 C3xH8", 1, 0},
      {"B:Wd2,e5:BKc3", 1, 27, 0, "C3xF6 C3xG7 C3xH8 C3xE1", 1, 0},
  };
  for (const Pripad& p : pripady) {
    const vzor::Uloha u = uloha(p.pozice);
    std::memcpy(vzor::pole, u.deska, sizeof vzor::pole);
    vzor::stary_smer = p.stary_smer;
    vzor::plocha dej;
    const unsigned char vysledek = vzor::TAH(dej, u.hrac, p.brani_4, p.aaa);
    EXPECT_EQ(texty(dej), p.tahy) << p.pozice;
    EXPECT_EQ(vzor::brani, p.brani) << p.pozice;
    EXPECT_EQ(vysledek, p.vysledek) << p.pozice;
    EXPECT_EQ(std::memcmp(vzor::pole, u.deska, 83), 0) << p.pozice << ": the board is as it was";
  }
}

TEST(Vzor, HrajRecordsWhatItChangesAndTheStepBack) {
  struct Pripad {
    const char* pozice;
    unsigned char od, ka;
    std::vector<unsigned char> a_p, b_p;
    int stary_smer, vznik;
    unsigned char na_ka;
  } const pripady[] = {
      {"W:Wa3:Bh8", 25, 34, {25, 34, 99}, {1, 0, 99}, -9, 0, 1},
      {"W:Wa3:Bb4", 25, 43, {25, 34, 43, 99}, {1, 5, 0, 99}, -9, 0, 1},
      {"W:Wc7:Bh8", 59, 66, {59, 66, 99}, {1, 0, 99}, -7, 1, 2},
      {"B:Wg7:BKh8", 72, 45, {72, 63, 54, 45, 99}, {6, 1, 0, 0, 99}, 9, 0, 6},
  };
  for (const Pripad& p : pripady) {
    const vzor::Uloha u = uloha(p.pozice);
    std::memcpy(vzor::pole, u.deska, sizeof vzor::pole);
    vzor::ulozeni a_p, b_p;
    vzor::HRAJ(p.od, p.ka, a_p, b_p);
    EXPECT_EQ(std::vector<unsigned char>(a_p, a_p + p.a_p.size()), p.a_p) << p.pozice;
    EXPECT_EQ(std::vector<unsigned char>(b_p, b_p + p.b_p.size()), p.b_p) << p.pozice;
    EXPECT_EQ(vzor::stary_smer, p.stary_smer) << p.pozice;
    EXPECT_EQ(vzor::vznik, p.vznik) << p.pozice;
    EXPECT_EQ(vzor::pole[p.ka], p.na_ka) << p.pozice;
    for (int i = 0; a_p[i] != 99; ++i) vzor::pole[a_p[i]] = b_p[i];
    EXPECT_EQ(std::memcmp(vzor::pole, u.deska, 83), 0) << p.pozice << ": taken back exactly";
  }
}

// The value of "klic" in one of the bench's lines, up to konec, without the quote or bracket
// it opens with.
std::string pole_radku(const std::string& radek, const std::string& klic, const std::string& konec) {
  const size_t od = radek.find("\"" + klic + "\":");
  if (od == std::string::npos) return {};
  size_t z = od + klic.size() + 3;
  if (radek[z] == '"' || radek[z] == '[') ++z;
  return radek.substr(z, radek.find(konec, z) - z);
}

// The engine's bench recorded its search of 21 positions without a capture under way in both
// styles: every root move's score at the deepest iteration and every iteration's nodes.
TEST(Vzor, SearchesTheBenchPositionsAsTheEngineRecordedThem) {
  std::ifstream f(DAMA_SOURCE_DIR "/tests/tool/bench_signature.jsonl");
  ASSERT_TRUE(f.good());
  int radku = 0;
  for (std::string radek; std::getline(f, radek); ++radku) {
    const std::string pozice = pole_radku(radek, "position", "\"");
    const int styl = pole_radku(radek, "style", "\"") == "normal" ? 11 : 36;
    vzor::Uloha u = uloha(pozice, styl);
    u.max_pulty = std::stoi(pole_radku(radek, "plies", ","));
    const std::vector<vzor::Iterace> iterace = vzor::premysleni(u);
    ASSERT_FALSE(iterace.empty());
    std::string uzly;
    for (const vzor::Iterace& it : iterace) {
      if (!uzly.empty()) uzly += ',';
      uzly += std::to_string(it.uzly);
    }
    const std::string posledni = korpus::radek(iterace.back());
    EXPECT_EQ(pole_radku(posledni, "moves", "],\"nodes\""), pole_radku(radek, "moves", "],\"nodes\""))
        << radek;
    EXPECT_EQ(uzly, pole_radku(radek, "nodes_by_plies", "]")) << radek;
  }
  EXPECT_EQ(radku, 42);
}

// A king on C3 in the middle of a capture, E1 its only jump, back step 9, searched to 6 plies.
vzor::Uloha kral_v_zajeti() {
  vzor::Uloha u = uloha("B:Wg1,d2,f2,h2,h6:BKc3,b6,d6,a7,g7,b8,f8,h8");
  u.brani_3 = 1;
  u.vvv = 27;
  u.stary_smer = 9;
  u.max_pulty = 6;
  return u;
}

// A search leaves nothing behind that the next one would find: the guard searches thousands of
// positions in one process.
TEST(Vzor, ASearchDependsOnlyOnItsPosition) {
  const vzor::Uloha u = kral_v_zajeti();
  const std::vector<vzor::Iterace> samotne = vzor::premysleni(u);
  for (int styl : {11, 36}) {
    vzor::Uloha jina = uloha("W:Wa1,c1,e1,g1,f2,c3,e3,g3:Bh4,a5,e5,g5,d6,f6,f8,h8", styl);
    jina.max_pulty = 7;
    vzor::premysleni(jina);
    const std::vector<vzor::Iterace> po_jine = vzor::premysleni(u);
    ASSERT_EQ(po_jine.size(), samotne.size());
    for (size_t i = 0; i < samotne.size(); ++i)
      EXPECT_EQ(korpus::radek(po_jine[i]), korpus::radek(samotne[i]));
  }
}

// The king on C3 goes on capturing with E1 its only jump: the search looks at the rest of the
// capture, with the back step 9 of the position at every depth.
TEST(Vzor, SearchesACaptureUnderWayWithItsBackStep) {
  const vzor::Uloha u = kral_v_zajeti();
  const std::vector<vzor::Iterace> iterace = vzor::premysleni(u);
  ASSERT_EQ(iterace.size(), 5u);
  EXPECT_EQ(korpus::radek(iterace[1]), R"({"plies":3,"moves":[["C3xE1",147,136,23]],"nodes":10})");
  EXPECT_EQ(korpus::radek(iterace[4]), R"({"plies":6,"moves":[["C3xE1",147,138,23]],"nodes":153})");
}

// The turn searches unless its one move is a jump that goes on, or it is the opening of a game
// from the start, whose move it draws: White's first with no snapshot, Black's answer with one
// of the start. The start's board with Black to move, a set-up position with one snapshot or
// none, and a game past its opening are searched.
TEST(Vzor, TheComputerTurnSkipsTheSearchOnlyWhereTheGameDoes) {
  struct Pripad {
    const char* pozice;
    int vvv, stary_smer;
    int snimku;
    const char* snimek;  // the first snapshot's board, with the side that moved
    bool hleda, nahodny;
    const char* tah;
  } const pripady[] = {
      {"start", 0, 0, 0, nullptr, false, true, nullptr},
      {"B:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3:Bb6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8,h8", 0, 0, 0,
       nullptr, true, false, nullptr},
      {"B:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,e3,g3,d4:Bb6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8,h8", 0, 0, 1,
       "start", false, true, nullptr},
      {"B:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,e3,g3,d4:Bb6,d6,f6,h6,a7,c7,e7,g7,b8,d8,f8,h8", 0, 0, 2,
       "start", true, false, nullptr},
      {"W:Wc3,g1:Be5,h8", 0, 0, 0, nullptr, true, false, nullptr},
      {"W:Wc3,g1:Be5,h8", 0, 0, 1, "B:Wc3,g1:Bf6,h8", true, false, nullptr},
      // One capture, after which the man captures again.
      {"W:Wa3:Bb4,d6,h8", 0, 0, 0, nullptr, false, false, "A3xC5"},
      // One capture that ends the sequence is still searched.
      {"W:Wa3:Bb4,h8", 0, 0, 0, nullptr, true, false, "A3xC5"},
      // The king on C3 going on: E1 alone, and from E1 no further jump.
      {"B:Wd2,e5:BKc3", 27, 9, 0, nullptr, true, false, "C3xE1"},
  };
  for (const Pripad& p : pripady) {
    vzor::Uloha u = uloha(p.pozice);
    u.brani_3 = p.vvv != 0;
    u.vvv = p.vvv;
    u.stary_smer = p.stary_smer;
    u.max_pulty = 4;
    u.snimku = p.snimku;
    if (p.snimek != nullptr) {
      const vzor::Uloha pred = uloha(p.snimek);
      u.prvni_snimek[0] = static_cast<unsigned char>(3 - pred.hrac);
      std::memcpy(u.prvni_snimek + 2, pred.deska + 9, 64);
    }
    const std::string jmeno =
        std::string(p.pozice) + " with " + std::to_string(p.snimku) + " snapshots";
    const vzor::Volba v = vzor::pocitac(u, 7);
    EXPECT_EQ(v.hledal, p.hleda) << jmeno;
    EXPECT_EQ(v.nahodny, p.nahodny) << jmeno;
    EXPECT_EQ(v.iterace.empty(), !p.hleda) << jmeno;
    if (p.tah != nullptr) {
      EXPECT_EQ(text_ctverce(v.odkud) + text_ctverce(v.kam), std::string(p.tah).erase(2, 1))
          << jmeno;
    }
  }
}

}  // namespace
