// Playing a move on the board and taking it back.
#include <cstring>

#include "core/dnovy.h"
#include "core/hraj.h"
#include "core/stav.h"
#include "tests/core/fixture.h"

namespace {

// The end mark is kept in the result, so a list that ends too early or too late fails the
// comparison.
std::vector<int> az_po_konec(const unsigned char* seznam) {
  std::vector<int> v;
  for (int i = 0;; ++i) {
    v.push_back(seznam[i]);
    if (seznam[i] == KONEC_SEZNAMU) return v;
  }
}

struct Pripad {
  const char* pozice;
  unsigned char od, ka;
  // The squares the move touches, in path order, and what stood on each before it; both lists end
  // with 99.
  std::vector<int> ctverce, obsah;
  // stary_smer is the direction back: 25 to 34 goes by +9 and leaves -9. vznik is 1 when the move
  // crowns a man, as 59 to 66 does.
  int stary_smer, vznik;
  std::vector<std::pair<int, int>> potom;  // square, code afterwards
};

class Hraj : public testing::TestWithParam<Pripad> {};

TEST_P(Hraj, RecordsWhatItChangesAndTakesBackExactly) {
  const Pripad& p = GetParam();
  nastav(p.pozice);
  plocha pred;
  std::memcpy(pred, pole, sizeof pole);
  ulozeni a_p, b_p;
  HRAJ(p.od, p.ka, a_p, b_p);
  EXPECT_EQ(az_po_konec(a_p), p.ctverce);
  EXPECT_EQ(az_po_konec(b_p), p.obsah);
  EXPECT_EQ(stary_smer, p.stary_smer);
  EXPECT_EQ(vznik, p.vznik);
  for (auto [s, c] : p.potom) EXPECT_EQ(pole[s], c) << "square " << s;
  // The two lists run in step, so writing each old code back to its square must restore the whole
  // board, captured pieces and an uncrowned man included.
  for (int i = 0; a_p[i] != KONEC_SEZNAMU; ++i) pole[a_p[i]] = b_p[i];
  EXPECT_EQ(std::memcmp(pred, pole, sizeof pole), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hraj, Hraj,
    testing::Values(
        Pripad{"W:Wa3:B", 25, 34, {25, 34, 99}, {1, 0, 99}, -9, 0, {{25, 0}, {34, 1}}},
        Pripad{"W:Wa3:Bb4", 25, 43, {25, 34, 43, 99}, {1, 5, 0, 99}, -9, 0,
               {{25, 0}, {34, 0}, {43, 1}}},
        Pripad{"W:Wc7:B", 59, 66, {59, 66, 99}, {1, 0, 99}, -7, 1, {{59, 0}, {66, 2}}},
        Pripad{"B:Wg7,f6:BKh8", 72, 45, {72, 63, 54, 45, 99}, {6, 1, 1, 0, 99}, 9, 0,
               {{72, 0}, {63, 0}, {54, 0}, {45, 6}}},
        Pripad{"B:Wd2:Be3", 29, 11, {29, 20, 11, 99}, {5, 1, 0, 99}, 9, 1, {{20, 0}, {11, 6}}}));

}  // namespace
