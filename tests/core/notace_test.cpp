// The position notation of the engine tool.
#include <cstring>

#include "core/notace.h"
#include "tests/core/fixture.h"

namespace {

TEST(Notace, StartAndItsLongFormAreTheInitialPosition) {
  for (const char* text : {"start", "W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3:Bb6,d6,f6,h6,a7,c7,"
                                    "e7,g7,b8,d8,f8,h8"}) {
    const CteniPozice c = precti_pozici(text);
    ASSERT_TRUE(c.pozice) << c.chyba;
    EXPECT_EQ(c.pozice->strana, 1);
    // 83 bytes are the 82 squares and the closing zero, so the parser has to fill the rim and the
    // end as well as the pieces.
    EXPECT_EQ(std::memcmp(c.pozice->deska, zakladni_postaveni, 83), 0) << text;
  }
}

// Only the K makes a king: E5 with a capital file letter is still a man, on square 45.
TEST(Notace, KingsEitherCaseAndEmptyLists) {
  const CteniPozice c = precti_pozici("B:WKc3,E5:Bf6,Kh8");
  ASSERT_TRUE(c.pozice) << c.chyba;
  EXPECT_EQ(c.pozice->strana, 2);
  EXPECT_EQ(c.pozice->deska[27], BILA_D);
  EXPECT_EQ(c.pozice->deska[45], BILY_K);
  EXPECT_EQ(c.pozice->deska[54], CERNY_K);
  EXPECT_EQ(c.pozice->deska[72], CERNA_D);
  // A1 is dark and left empty, while its neighbour B1 (10) is light and stays MIMO.
  EXPECT_EQ(c.pozice->deska[9], PRAZDNE);
  EXPECT_EQ(c.pozice->deska[10], MIMO);
  // A side may have no pieces at all; its letter alone is a valid list.
  ASSERT_TRUE(precti_pozici("W:W:Bd6").pozice);
}

TEST(Notace, RefusesWhatIsNotAPositionAndSaysWhy) {
  // Each text is paired with a fragment of the expected message, so the wording around it may
  // change. The long list has thirteen men, one over the limit.
  const std::pair<const char*, const char*> spatne[] = {
      {"W:Wi3:B", "does not exist"},
      {"W:Wa9:B", "does not exist"},
      {"W:Wb1:B", "light"},
      {"W:Wc3:Bc3", "twice"},
      {"W:Wc3,c3:B", "twice"},
      {"W:Wa1,c1,e1,g1,b2,d2,f2,h2,a3,c3,e3,g3,b4:B", "more than 12"},
      {"W:Wb8:B", "White man on rank 8"},
      {"B:W:Bc1", "Black man on rank 1"},
      {"X:W:B", "W or B"},
      {"W:Bc3:Wd4", "must start with W"},
      {"W:Wc3:Xd4", "must start with B"},
      {"W:Wc3", "start"},
      {"W:Wc3:B:B", "start"},
      {"W:Wc3,:B", "empty entry"},
      {"W:Wc33:B", "bad square"},
      {"", "start"},
      {"W:W c3:B", "bad square"},
  };
  for (auto [text, chyba] : spatne) {
    const CteniPozice c = precti_pozici(text);
    EXPECT_FALSE(c.pozice) << text;
    // A refusal has to carry its reason; an empty message would fail here.
    EXPECT_NE(c.chyba.find(chyba), std::string::npos) << text << ": " << c.chyba;
  }
}

}  // namespace
