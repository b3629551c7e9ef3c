// The search on several threads gives what one thread gives, node counts included.
#include <cstdlib>
#include <string>
#include <vector>

#include "core/notace.h"
#include "engine/hledani.h"
#include "engine/hooky.h"
#include "engine/vlakna.h"
#include "engine/vlakna_zkousky.h"
#include "tests/engine/priprava.h"

namespace {

// The threads a test asks for, back to one at its end.
struct Vlakna {
  explicit Vlakna(int n) { nastav_vlakna(n); }
  ~Vlakna() { nastav_vlakna(1); }
};

// Every depth of the thinking as text: the root moves in order with their triples, the nodes.
// With pokracovat, the side to move is in the middle of a capture with the piece on that
// square, zpet the step back along its last jump.
std::string hledani(const char* pozice, int styl_hry, int max_pulty, const char* pokracovat = nullptr,
                    int zpet = 0) {
  priprav(pozice, styl_hry);
  Zadani zadani{pole, hrac, styl_hry};
  if (pokracovat != nullptr) {
    zadani.pokracovat = precti_ctverec(pokracovat);
    zadani.zpet = zpet;
  }
  zadani.max_pulty = max_pulty;
  std::string vysledek;
  prohledej(zadani, [&](const Iterace& it) {
    for (int x = 0; it.dej[x] != KONEC_SEZNAMU; x += 2)
      vysledek += text_ctverce(it.dej[x]) + text_ctverce(it.dej[x + 1]) + ' ' +
                  std::to_string(it.hodnoceni[x]) + ',' + std::to_string(it.pozice[x]) + ',' +
                  std::to_string(it.material[x]) + ' ';
    vysledek += std::to_string(it.uzly) + '\n';
  });
  EXPECT_EQ(plavacek, 0);
  return vysledek;
}

TEST(Vlakna, EveryThreadCountGivesTheOneThreadSearch) {
  struct Pripad {
    const char* pozice;
    int pulty;
    const char* pokracovat = nullptr;
    int zpet = 0;
  } const pripady[] = {
      {"start", 8},
      {"W:Wa1,c1,e1,g1,b2,d2,a3,c3,e3,g3,d4,h4:Be5,g5,b6,d6,f6,h6,a7,e7,b8,d8,f8,h8", 8},
      {"W:Wa1,c1,e1,g1,a3,c3,e3,g3:Bb4,d4,f4,h4,b8,d8,f8,h8", 8},  // six captures at the root
      // Replies that capture beside replies that are leaves, which store no bound.
      {"W:Wa1,c1,e1,g1,b2,d2,f2,h2,g3,b4,f4,a5:Bh4,e5,b6,d6,f6,a7,c7,g7,b8,d8,f8,h8", 8},
      {"B:Wc5,c3,a1:Bd6,h8", 8},                                   // a capture that goes on
      // A king's capture that goes on from the root, to two landing squares: two replies.
      {"W:WKa1,e1,g1:Bc3,f4,a7,b8,d8,h8", 9},
      // A lone capture at the root, recaptured by captures that go on.
      {"W:Wa1,c1,e1,g1,b2,d2,f2,a3,c3,f4:Be5,b6,h6,a7,c7,e7,b8,d8,f8,h8", 9},
      {"W:Wa1,e1,g1,f2,Kh2,e3:Ba3,g3,f6,h6,a7,h8", 10},            // kings
      {"W:WKc3,g7:Ba5,Kh6,f8", 10},
      {"W:Wa1:Bh8", 6},  // a single root move
      // A king in the middle of a capture, which goes on only away from where it came from:
      // every depth must list the root with that back step, whatever the last depth played.
      {"B:Wg1,d2,f2,h2,h6:BKc3,b6,d6,a7,g7,b8,f8,h8", 8, "c3", 9},
      {"W:WKd2:BKa1,d4,f4,e5", 9, "d2", 7},
  };
  for (const Pripad& p : pripady) {
    for (int styl_hry : {11, 36}) {
      const std::string jedno = hledani(p.pozice, styl_hry, p.pulty, p.pokracovat, p.zpet);
      for (int n : {2, 3, 8}) {
        for (bool vzdy : {false, true}) {
          for (bool spech : {false, true}) {
            // Every task handing on its moves after its first child: records of both kinds
            // in one node, at every ply that splits. In haste, as once the time is up: the
            // root move awaited first.
            Vlakna vlakna(n);
            rozdelovat_vzdy(vzdy);
            spechat_vzdy(spech);
            EXPECT_EQ(hledani(p.pozice, styl_hry, p.pulty, p.pokracovat, p.zpet), jedno)
                << p.pozice << " style " << styl_hry << ", " << n << " threads"
                << (vzdy ? ", every task split" : "") << (spech ? ", in haste" : "");
            rozdelovat_vzdy(false);
            spechat_vzdy(false);
          }
        }
      }
    }
  }
}

// A key heard on the program's thread ends every thread's search: the thinking ends at once,
// with the board and the store as they were.
TEST(Vlakna, AKeyStopsEveryThread) {
  Vlakna vlakna(4);
  priprav("start");
  static int dotazu;
  dotazu = 0;
  hooky.zastavit = [] { return ++dotazu > 50; };
  plocha pred;
  std::memcpy(pred, pole, sizeof pole);
  prohledej({pole, hrac, styl});
  EXPECT_LT(obtiz[0] - '0' + 1, 17);
  EXPECT_EQ(std::memcmp(pred, pole, sizeof pole), 0);
  EXPECT_EQ(plavacek, 0);
}

}  // namespace

// The program may end while the threads are deep in a search (a quit request heard while the
// computer thinks): the threads' pool goes with the program, without waiting for them and
// without a race on what it shares with them.
[[noreturn]] void konec_behem_hledani() {
  nastav_vlakna(4);
  priprav("start");
  static int pruchodu;
  pruchodu = 0;
  hooky.prubeh = [] {
    if (++pruchodu > 200) std::exit(0);
  };
  // As deep as the style goes in 59 s: no machine ends that before the 200th turn of the
  // program around it.
  prohledej({pole, hrac, styl});
  std::exit(1);  // the search ended before the program did
}

TEST(VlaknaDeathTest, TheProgramEndsWhileTheThreadsSearch) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(konec_behem_hledani(), testing::ExitedWithCode(0), "");
}
