#include "platform/quote.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A path keeps its file's name whole however long its folders are, and no byte of it reaches
// the terminal raw.
TEST(Quote, APathKeepsItsFileNameWholeAndEscaped) {
  const std::string deep = "/home/player/" + std::string(80, 'd') + "/saves";
  const std::string name = "a game kept with a long name of its own, " + std::string(30, 'n') + ".dat";
  struct Case {
    std::string path, shown;
  };
  const Case cases[] = {
      {"TARVIK.DAT", "\"TARVIK.DAT\""},
      {"/TARVIK.DAT", "\"/TARVIK.DAT\""},
      {"saves/TARVIK.DAT", "\"saves/TARVIK.DAT\""},
      {"dir\x1b]0;x\a/T\nDAT", "\"dir\\x1B]0;x\\x07/T\\x0ADAT\""},
      // The folder part gives way from its start at a separator; the name stays whole.
      {deep + "/" + name, "\".../saves/" + name + "\""},
      {"/" + std::string(100, 'e') + "/x.dat", "\"..." + std::string(60, 'e') + "/x.dat\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(quoted_path(c.path), c.shown);
  }
}

TEST(Quote, ATokenIsCutToItsFirstBytesAndItsLength) {
  EXPECT_EQ(quoted_token("c3-d4"), "\"c3-d4\"");
  EXPECT_EQ(quoted_token(std::string(41, 'a')), "\"" + std::string(40, 'a') + "...\" (41 bytes)");
  EXPECT_EQ(quoted_token("\x1b[2J"), "\"\\x1B[2J\"");
}

}  // namespace
