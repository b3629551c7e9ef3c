// The ply chain: each ply's start score, what it expands, and the flag of the first reply.
#include <atomic>

#include "core/dnovy.h"
#include "engine/odpoved.h"
#include "engine/retez.h"
#include "engine/vyhodnoceni.h"
#include "tests/engine/priprava.h"

namespace {

constexpr int ZTAH = 0, TAH_1B = 1, TAH_3A = 4, TAH_9B = 17;

unsigned char ply(int i, int sh) {
  unsigned char z, m;
  return retez_tahu[i](sh, &z, &m, 0, 0);
}

TEST(Retez, ASideWithoutAMoveKeepsItsStartScoreOrItsZravaValue) {
  struct Pripad {
    int ply, styl, skore;
  } const pripady[] = {
      {TAH_1B, 11, 254}, {TAH_1B, 36, 3},   {TAH_3A, 11, 5},
      {TAH_3A, 36, 251}, {ZTAH, 36, 254},   {TAH_9B, 11, 238},
      {TAH_9B, 36, 19},
  };
  for (const Pripad& p : pripady) {
    priprav("W:Wa1:B", p.styl);
    obtiz[0] = 70;
    EXPECT_EQ(ply(p.ply, 2), p.skore) << "ply " << p.ply << " style " << p.styl;
  }
}

TEST(Retez, CapturesAreExpandedBelowTheDepthAndLeavesAreNot) {
  priprav("B:Wc3:Bd4,h8");
  obtiz[0] = 50;  // below every threshold
  uzly = 0;
  unsigned char z, m;
  // Black must capture D4xB2; White then has no piece: a win for Black, who is the computer.
  tah_1b(2, &z, &m, 0, 0);
  EXPECT_GT(uzly, 1u);
  priprav("B:Wc3:Bd6,h8");
  obtiz[0] = 50;
  uzly = 0;
  tah_1b(2, &z, &m, 0, 0);
  EXPECT_EQ(uzly, 1u);
}

TEST(Retez, TheFirstReplyPlySetsCMaterial2FromItsCaptures) {
  unsigned char z, m;
  priprav("B:Wc3:Bd4,h8");
  obtiz[0] = 50;
  tah_1b(2, &z, &m, 0, 0);
  EXPECT_EQ(c_material2, 1);
  priprav("B:Wc3:Bd6,h8");
  obtiz[0] = 50;
  tah_1b(2, &z, &m, 0, 0);
  EXPECT_EQ(c_material2, 0);
}

}  // namespace

// A node searched on a pool's thread stops at its flag after the child under way, wherever its
// node lies: the program's thread alone hears a key, in the first plies, and the pool's threads
// must stop as soon as it would.
TEST(Retez, APoolsThreadStopsAtItsFlagAfterTheChildUnderWay) {
  for (int patro = 2; patro <= NEJHLUBSI_DELENI + 1; ++patro) {
    for (bool zvednuta : {false, true}) {
      priprav("start");
      obtiz[0] = static_cast<unsigned char>(52 + patro);  // the node and two plies below it
      const std::atomic<bool> vlajka{zvednuta};
      zastaveni = &vlajka;
      Odpoved o;
      o.patro = patro;
      o.mez = patro_maximalizuje(patro) ? 0xFFFFFFu : 0u;  // a bound that cuts nothing
      zaznamenej(1, o);
      zastaveni = nullptr;
      EXPECT_EQ(o.deti.size(), zvednuta ? 1u : 7u) << "ply " << patro;  // of White's 7 moves
      EXPECT_EQ(o.presne, !zvednuta) << "ply " << patro;
    }
  }
}
