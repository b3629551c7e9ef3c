// Faults the fuzz targets and the self-play soak found, each kept as a test of its own.
#include "tests/faults/poruchy.h"

namespace hra {
namespace {

// A saved game with a Black man on e1, where men are crowned, was taken. HRAJ crowns every
// Black man on rank 1 after any move of Black's and a take-back leaves the crown, so the
// computer's search changed the board it was looking at. The game cannot make such a position:
// the file is not a game and starts a new one.
TEST_F(Hra, AManOnTheRowWhereItIsCrownedIsNoSavedGame) {
  for (const int s : {13, 70}) {
    Zaznam z("B:Wa1,c3:Bf6,h8");
    z.deska[s] = s == 13 ? CERNY_K : BILY_K;
    uloz(z.bajty());
    EXPECT_FALSE(poruchy::ulozena_hra_se_cte()) << "a man on square " << s;
  }
}

}  // namespace
}  // namespace hra
