// The take-back record at its limit.
#include <cstdlib>

#include "core/dnovy.h"
#include "display/zaznam.h"
#include "game/hrajeme.h"
#include "tests/game/hra.h"

namespace hra {
namespace {

// The 485th snapshot in a row would pass 32000 bytes: the record starts again empty.
TEST_F(Hra, TheRecordStartsAgainAfter484Snapshots) {
  vratit = static_cast<unsigned char*>(std::calloc(VELIKOST_VRATIT, 1));
  ASSERT_NE(nullptr, vratit);
  std::memcpy(pole, zakladni_postaveni, 83);
  odkud = kam = 99;
  for (int k = 1; k <= 485; ++k) {
    // c3-d4 from the starting position, again and again: one snapshot each
    std::memcpy(pole, zakladni_postaveni, 83);
    hrac = 1;
    lotus = TAH(navrat, hrac, 0, 0);
    odkud = index("c3");
    kam = index("d4");
    const int pred = u_vratit;
    hrajeme();
    if (k < 485) {
      ASSERT_EQ(pred + 66, u_vratit) << "snapshot " << k;
    } else {
      EXPECT_EQ(0, u_vratit);
    }
  }
  EXPECT_EQ(BILY_K, pole[index("d4")]);
}

}  // namespace
}  // namespace hra
